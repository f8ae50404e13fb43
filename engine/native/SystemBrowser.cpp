/*
 * Checks an address and hands it to the desktop's browser through a child process, without waiting
 * for it. OpenURL runs IsOpenable first, so neither xdg-open nor a test's launcher ever gets a
 * refused address. The launcher and the list of child processes live for the whole run.
 */
#include "engine/native/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <vector>

#include "engine/Debug.h"

extern char** environ;

namespace Engine {

namespace {

SystemBrowser::Launcher& CustomLauncher() {
    static SystemBrowser::Launcher& launcher = *new SystemBrowser::Launcher();
    return launcher;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Browsers started earlier that have ended are reaped on the next open, so none stays a zombie
// for long and the game never waits for one.
std::vector<pid_t>& Children() {
    static std::vector<pid_t>& children = *new std::vector<pid_t>();
    return children;
}

bool LaunchXdgOpen(const std::string& url) {
    auto& children = Children();
    // With WNOHANG, waitpid gives 0 while the child still runs; its pid (ended) or -1 (error)
    // drops it from the list.
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    // argv needs writable strings, so both are local copies.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // Success means only that the process started, not that a page was shown.
    children.push_back(pid);
    return true;
}

}  // namespace

bool SystemBrowser::IsOpenable(const std::string& url) {
    std::string rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest[0] == '/') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool SystemBrowser::OpenURL(const std::string& url) {
    if (!IsOpenable(url)) {
        Debug::LogWarning("not opened (only http and https addresses open here): " + url);
        return false;
    }
    const bool opened = CustomLauncher() ? CustomLauncher()(url) : LaunchXdgOpen(url);
    if (!opened) Debug::LogWarning("the browser could not be started for " + url);
    return opened;
}

void SystemBrowser::SetLauncherForTest(Launcher launcher) {
    CustomLauncher() = std::move(launcher);
}

}  // namespace Engine
