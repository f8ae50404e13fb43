#pragma once

// Runs one test of the current test binary in a child process, for tests about what two running
// copies of the game do to each other. The child test reads its task from the environment and is
// skipped when it runs on its own.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace Engine::Testing {

class ChildTest {
public:
    // Starts the test named by filter ("Suite.Name") with extra environment entries ("K=V").
    // With talk, the child's stdin and stdout are pipes: Said() reads a line it wrote, Close()
    // ends its stdin.
    ChildTest(const std::string& filter, const std::vector<std::string>& env, bool talk = false) {
        std::vector<std::string> entries(env);
        for (char** e = environ; *e; ++e) entries.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : entries) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string self = "/proc/self/exe", flag = "--gtest_filter=" + filter;
        char* argv[] = {self.data(), flag.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        int in[2] = {-1, -1}, out[2] = {-1, -1};
        if (talk && ::pipe(in) == 0 && ::pipe(out) == 0) {
            posix_spawn_file_actions_adddup2(&actions, in[0], 0);
            posix_spawn_file_actions_adddup2(&actions, out[1], 1);
            posix_spawn_file_actions_addclose(&actions, in[1]);
            posix_spawn_file_actions_addclose(&actions, out[0]);
        }
        if (posix_spawn(&m_pid, self.c_str(), &actions, nullptr, argv, envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        if (in[0] >= 0) ::close(in[0]);
        if (out[1] >= 0) ::close(out[1]);
        m_toChild = in[1];
        m_fromChild = out[0];
    }
    ~ChildTest() {
        Close();
        Wait();
        if (m_fromChild >= 0) ::close(m_fromChild);
    }
    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }

    // The next line the child printed that starts with prefix (gtest's own lines are skipped);
    // empty when the child ended first.
    std::string Said(const std::string& prefix) {
        std::string line;
        char c;
        while (::read(m_fromChild, &c, 1) == 1) {
            if (c != '\n') {
                line += c;
                continue;
            }
            if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
            line.clear();
        }
        return {};
    }
    void Close() {
        if (m_toChild >= 0) ::close(m_toChild);
        m_toChild = -1;
    }
    // The child's exit code (-1 when it did not end normally).
    int Wait() {
        if (m_pid > 0) {
            int status = 0;
            if (::waitpid(m_pid, &status, 0) == m_pid)
                m_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            m_pid = 0;
        }
        return m_code;
    }
    // True once the child has ended, without waiting.
    bool Ended() {
        if (m_pid <= 0) return true;
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) != m_pid) return false;
        m_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        m_pid = 0;
        return true;
    }

private:
    pid_t m_pid = -1;
    int m_toChild = -1, m_fromChild = -1;
    int m_code = -1;
};

// The value of a child test's task variable, or empty outside a child.
inline std::string ChildTask(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace Engine::Testing
