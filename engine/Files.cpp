/*
 * Wraps POSIX and std::filesystem calls so that file errors come back as return values (nullopt,
 * false, -1 or an empty string) instead of exceptions. Reading and writing loop over partial
 * transfers and retry when a signal interrupts them. Where a caller passes an error string it is
 * filled only on failure and otherwise left as it was. Writing builds a complete temporary file
 * beside the target and renames it as the last step.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Engine {

namespace fs = std::filesystem;

std::optional<std::string> Files::ReadAll(const std::string& path, std::string* error,
                                          int64_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return std::nullopt;
    }
    // Zeroed so that a failed fstat leaves a size of 0: the early limit check then passes and the
    // loop below enforces the limit alone.
    struct stat st {};
    // Opening a folder for reading succeeds and only read() would fail, so it is caught here with
    // a plainer reason.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (error) *error = "it is a folder";
        return std::nullopt;
    }
    auto tooLarge = [&](int64_t size) {
        ::close(fd);
        if (error)
            *error = "it is larger than the " + std::to_string(maxBytes) + " bytes allowed (" +
                     std::to_string(size) + " bytes)";
        return std::nullopt;
    };
    // Refuses before reading anything. A negative limit means none, and a file of exactly maxBytes
    // passes.
    if (maxBytes >= 0 && st.st_size > maxBytes) return tooLarge(st.st_size);
    std::string data;
    // The size is only a hint for the allocation. Some files, such as those in /proc, report 0 and
    // still have content, so the loop reads until read() returns 0.
    if (st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (error) *error = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<size_t>(n));
        // A file that grows while it is read is held to the same limit.
        if (maxBytes >= 0 && static_cast<int64_t>(data.size()) > maxBytes)
            return tooLarge(static_cast<int64_t>(data.size()));
    }
    ::close(fd);
    return data;
}

bool Files::WriteAllAtomic(const std::string& path, std::string_view data, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // In the target's own folder, because rename() is atomic only within one file system. mkostemp
    // overwrites the X's in place, so tmp then holds the real name.
    std::string tmp = path + ".tmp.XXXXXX";
    // mkostemp creates the file for its owner alone; the mode is widened next, since the renamed
    // file keeps the temporary's mode and not that of the file it replaces.
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return fail("cannot create '" + tmp + "': " + std::strerror(errno));
    ::fchmod(fd, 0644);
    size_t written = 0;
    // write() may take fewer bytes than asked: if 60 of 100 go out, the next call passes the
    // remaining 40. Empty data skips the loop and gives an empty file.
    while (written < data.size()) {
        ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Copied first, because close() and unlink() may change errno.
            std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail("cannot write '" + tmp + "': " + why);
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return fail("cannot finish '" + tmp + "': " + why);
    }
    // Swaps the name in one step, so a reader opens either the old file or the new one. It comes
    // after the sync so that a crash does not leave the name on data that never reached the disk.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return fail("cannot replace '" + path + "': " + why);
    }
    return true;
}

std::string Files::KeepAsBad(const std::string& path) {
    std::string bad = path + ".bad";
    ::unlink(bad.c_str());
    if (::rename(path.c_str(), bad.c_str()) != 0) return {};
    return bad;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Asked afresh because create_directories returns false for a folder that already existed.
    // True here means the folder is there, whoever made it.
    return fs::is_directory(path, ec);
}

bool Files::Remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

int64_t Files::Size(const std::string& path) {
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(n);
}

// A leading slash in b does not make it replace a, unlike fs::path's operator/: "x/" and "/y" give
// "x/y".
std::string Files::Combine(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    std::string out(a);
    if (out.back() != '/') out += '/';
    while (!b.empty() && b.front() == '/') b.remove_prefix(1);
    out += b;
    return out;
}

std::string Files::ExecutableDirectory() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return ".";
    return exe.parent_path().string();
}

}  // namespace Engine
