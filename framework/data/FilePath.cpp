/*
 * Builds the app's folder paths from the engine's two base folders and searches folder trees by
 * name. Each persistent path sits in its own static Folder, which recomputes it, and for
 * sub-folders creates it if missing, when the engine's root has changed since the last call. The
 * searches share one recursive Search that appends to the caller's list, so results can be
 * gathered over several calls.
 */
#include "framework/data/FilePath.h"

#include <algorithm>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Files.h"

namespace Pellimorne::Framework {

namespace fs = std::filesystem;

namespace {

std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

std::string Created(std::string path) {
    if (!Engine::Files::IsDirectory(path)) Engine::Files::CreateDirectories(path);
    return path;
}

// Entries of one folder in name order, so that searches give the same answer on every run.
std::vector<fs::directory_entry> SortedEntries(const std::string& dir) {
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    // A missing or unreadable folder sets ec, which ends the loop, so a search there finds nothing
    // instead of throwing.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path() < b.path(); });
    return entries;
}

void Search(const std::string& dir, std::string_view name, bool folders,
            std::vector<std::string>& out) {
    auto entries = SortedEntries(dir);
    std::vector<std::string> subfolders;
    for (const auto& entry : entries) {
        std::error_code ec;
        // A link to a folder does not count as a folder and is not entered, so a link pointing
        // back up the tree cannot make the search recurse without end.
        bool isDir = entry.is_directory(ec) && !entry.is_symlink(ec);
        if (entry.path().filename() == name && isDir == folders) out.push_back(entry.path());
        if (isDir) subfolders.push_back(entry.path());
    }
    // The folder's own matches come before those below it. Folders marked "System" would be
    // skipped; no folder carries that mark here.
    for (const auto& sub : subfolders) Search(sub, name, folders, out);
}

// A folder computed once per persistent root; a new root (another data folder, a test's) gives
// new folders.
struct Folder {
    std::string value, root;
    template <class Make>
    const std::string& Get(Make make) {
        std::string current = Engine::Application::PersistentDataPath();
        // An empty value means not computed yet. While the root stays the same, make is not called
        // again, so a folder deleted in between is not created anew.
        if (value.empty() || root != current) {
            root = std::move(current);
            value = make();
        }
        return value;
    }
};

}  // namespace

const std::string& FilePath::PersistentDataPath() {
    static Folder folder;
    return folder.Get([] { return WithSlash(Engine::Application::PersistentDataPath()); });
}

const std::string& FilePath::StreamingAssetsPath() {
    // Unlike the persistent paths, this one is fixed at the first call, so the engine's folder
    // must be set before that.
    static const std::string path = WithSlash(Engine::Application::StreamingAssetsPath());
    return path;
}

const std::string& FilePath::PersistentDataPath4Res() {
    static Folder folder;
    return folder.Get([] { return Created(PersistentDataPath() + "Bundles"); });
}

const std::string& FilePath::PersistentDataPath4Recorder() {
    static Folder folder;
    return folder.Get([] { return Created(PersistentDataPath() + "Cache/"); });
}

const std::string& FilePath::PersistentDownloadCachePath() {
    static Folder folder;
    return folder.Get([] { return Created(PersistentDataPath() + "Download/"); });
}

const std::string& FilePath::PersistentDataPath4Photo() {
    static Folder folder;
    return folder.Get([] { return Created(PersistentDataPath() + "Photos\\"); });
}

const std::string& FilePath::PersistentDataPath4Log() {
    static Folder folder;
    return folder.Get([] { return Created(PersistentDataPath() + "Log/"); });
}

std::string FilePath::GetPersistentPath(std::string_view subFolder) {
    // Runs on every call, so here a deleted folder does come back.
    return Created(PersistentDataPath() + std::string(subFolder));
}

std::string FilePath::GetResPathInPersistentOrStream(std::string_view relativePath) {
    // "Bundles" has no trailing "/", so relativePath must bring its own: "/a/x.bundle" gives
    // "Bundles/a/x.bundle". The streaming path then holds a double "/", which file systems read as
    // one.
    std::string downloaded = PersistentDataPath4Res() + std::string(relativePath);
    if (Engine::Files::Exists(downloaded) && !Engine::Files::IsDirectory(downloaded))
        return downloaded;
    return StreamingAssetsPath() + std::string(relativePath);
}

std::string FilePath::GetParentDir(std::string_view dir, int floor) {
    // For "a/b/c" and floor 2, the rounds leave "a/b" and then "a"; with floor 5 the third round
    // finds no "/" and gives "". A floor of zero or less returns dir unchanged.
    for (int i = 0; i < floor; ++i) {
        size_t slash = dir.rfind('/');
        if (slash == std::string_view::npos) return {};
        dir = dir.substr(0, slash);
    }
    return std::string(dir);
}

void FilePath::GetFileInFolder(const std::string& dirName, std::string_view fileName,
                               std::vector<std::string>& outResult) {
    Search(dirName, fileName, false, outResult);
}

void FilePath::GetFolderInFolder(const std::string& dirName, std::string_view fileName,
                                 std::vector<std::string>& outResult) {
    Search(dirName, fileName, true, outResult);
}

}  // namespace Pellimorne::Framework
