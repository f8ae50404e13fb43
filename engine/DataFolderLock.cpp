#include "engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "engine/Application.h"
#include "engine/Files.h"

namespace Engine {

namespace {
// Process-wide on purpose: the lock belongs to the running process and outlives any restart of
// the engine inside it.
int s_lockFd = -1;
}  // namespace

bool DataFolderLock::Acquire(std::string* error) {
    if (s_lockFd >= 0) return true;
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    const std::string folder = Application::PersistentDataPath();
    const std::string path = Files::Combine(folder, kFileName);
    // Close-on-exec, so that a browser started from the game does not keep the folder locked.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail("cannot lock the data folder '" + folder + "': " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        char holder[32] = {};
        const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
        ::close(fd);
        if (code != EWOULDBLOCK)
            return fail("cannot lock the data folder '" + folder + "': " + std::strerror(code));
        std::string who = "another copy of the game";
        if (n > 0) who += " (process " + std::string(holder, strnlen(holder, size_t(n))) + ")";
        return fail("the data folder '" + folder + "' is in use by " + who +
                    "; this copy stops without touching it.");
    }
    // The holder's process id, for the message a second copy shows.
    const std::string pid = std::to_string(::getpid());
    const bool noted =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == ssize_t(pid.size());
    (void)noted;  // the id only serves that message; the lock holds without it
    s_lockFd = fd;
    return true;
}

bool DataFolderLock::IsHeld() {
    return s_lockFd >= 0;
}

void DataFolderLock::Release() {
    if (s_lockFd < 0) return;
    ::close(s_lockFd);
    s_lockFd = -1;
}

}  // namespace Engine
