#pragma once

// Test helpers around Files: making writes fail on purpose, and finding left-over temporaries.

#include <sys/resource.h>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine::Testing {

// While it lives, no byte can be written to any file of this process (even as root, where
// permissions do not stop a write): the file-size limit is 0 and the signal it raises is ignored,
// so write() fails with EFBIG.
class FailingWrites {
public:
    FailingWrites() {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = m_old;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FailingWrites() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// The temporary files of atomic writes to path still lying beside it.
inline std::vector<std::string> TemporariesOf(const std::string& path) {
    std::vector<std::string> found;
    const std::filesystem::path p(path);
    const std::string prefix = p.filename().string() + ".tmp";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(p.parent_path(), ec))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(entry.path().string());
    return found;
}

}  // namespace Engine::Testing
