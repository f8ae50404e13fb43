/*
 * Looks up and reads content files from two sources: a list of search folders, tried in order, and
 * a package that is a plain folder here. A relative path is checked part by part, then joined to
 * each search folder and, when none has the file, to the package folder. OnSingletonInit fills
 * both sources, so it must run before any lookup. Entry paths, as GetFileInInner builds them, are
 * turned back into package files by OpenStreamInZip, which serves them from memory.
 */
#include "framework/data/FileManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Files.h"
#include "framework/core/Log.h"
#include "framework/data/FilePath.h"

namespace Pellimorne::Framework {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kEntryMark = "!/assets/";

// A relative path that stays inside the folder it is joined to.
bool IsSafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    // Whole parts are compared, so a name like "a..b" passes, while "UI/../x" is refused even
    // though it would end up inside the folder.
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

bool CheckedRelative(std::string_view path) {
    if (IsSafeRelative(path)) return true;
    Log::Error("FileManager: refused the path '" + std::string(path) +
               "': it must stay inside the content folders");
    return false;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a signed char holds for the bytes of
    // non-ASCII names; hence the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<FileManager::Bytes> ReadBytes(const std::string& path) {
    auto text = Engine::Files::ReadAll(path);
    if (!text) return std::nullopt;
    return FileManager::Bytes(text->begin(), text->end());
}

}  // namespace

void FileManager::OnSingletonInit() {
    // Goes in first, so downloaded content wins over the folders that AddSearchPath appends later.
    m_SearchDirList.push_back(FilePath::PersistentDataPath4Res());
    InitStreamingAssetPath();
}

void FileManager::InitStreamingAssetPath() {
    m_StreamingAssetsPath = FilePath::StreamingAssetsPath();
}

void FileManager::AddSearchPath(std::string dir) {
    m_SearchDirList.push_back(std::move(dir));
}

std::string FileManager::PackageFolder() const {
    // Cuts the trailing "/" so that GetFileInInner can append "/!/assets/" without doubling it. A
    // lone "/" is kept, since cutting it would leave an empty path.
    std::string folder = m_StreamingAssetsPath;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string FileManager::FindFilePathInExteral(std::string_view file) const {
    if (!CheckedRelative(file)) return {};
    for (const std::string& dir : m_SearchDirList) {
        std::string path = Engine::Files::Combine(dir, file);
        if (IsFile(path)) return path;
    }
    return {};
}

bool FileManager::FileExists(std::string_view fileRelativePath) const {
    if (!FindFilePathInExteral(fileRelativePath).empty()) return true;
    // Checked without a log, since the search above has already logged a refused path.
    if (!IsSafeRelative(fileRelativePath)) return false;
    // Letter case ignored: each part of the path matched against the folder's entries.
    fs::path here = PackageFolder();
    for (const auto& part : fs::path(fileRelativePath)) {
        const std::string wanted = Lower(part.string());
        std::error_code ec;
        bool found = false;
        for (const auto& entry : fs::directory_iterator(here, ec)) {
            if (Lower(entry.path().filename().string()) == wanted) {
                // The entry's real spelling replaces the wanted one for the next round:
                // "ui/main.BUNDLE" steps to "UI", then to "UI/Main.bundle".
                here = entry.path();
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return IsFile(here.string());
}

bool FileManager::FindResInAppInternal(std::string_view fileRelativePath) const {
    return CheckedRelative(fileRelativePath) &&
           IsFile(Engine::Files::Combine(PackageFolder(), fileRelativePath));
}

std::optional<std::string> FileManager::FindFilePath(std::string_view file) const {
    std::string external = FindFilePathInExteral(file);
    if (!external.empty()) return external;
    return FindFilePathInternal(file);
}

std::optional<std::string> FileManager::FindFilePathInternal(std::string_view file) const {
    if (!CheckedRelative(file)) return std::nullopt;
    // Plain joining works because FilePath::StreamingAssetsPath ends in "/".
    std::string path = m_StreamingAssetsPath + std::string(file);
    if (IsFile(path)) return path;
    return std::nullopt;
}

std::optional<FileManager::Bytes> FileManager::ReadSync(std::string_view fileRelativePath) const {
    // A search-folder file that is found but cannot be read gives nullopt; the package copy is not
    // tried then.
    if (!FindFilePathInExteral(fileRelativePath).empty()) return ReadSyncExtenal(fileRelativePath);
    return ReadDataInAndriodApk(fileRelativePath);
}

std::optional<FileManager::Bytes> FileManager::ReadSyncExtenal(
    std::string_view fileRelativePath) const {
    std::string path = FindFilePathInExteral(fileRelativePath);
    if (path.empty()) return std::nullopt;
    return ReadBytes(path);
}

std::optional<FileManager::Bytes> FileManager::ReadSyncInternal(
    std::string_view fileRelativePath) const {
    return ReadDataInAndriodApk(fileRelativePath);
}

std::optional<FileManager::Bytes> FileManager::ReadSyncByAbsoluteFilePath(
    const std::string& absoluteFilePath) const {
    if (!IsFile(absoluteFilePath)) return std::nullopt;
    return ReadBytes(absoluteFilePath);
}

std::optional<FileManager::Bytes> FileManager::ReadFile(const std::string& path) const {
    return ReadBytes(path);
}

std::optional<FileManager::Bytes> FileManager::ReadDataInAndriodApk(
    std::string_view fileRelativePath) const {
    if (!Engine::Files::IsDirectory(PackageFolder())) {
        Log::Error("can't open apk");
        return std::nullopt;
    }
    // Stays empty for a refused, a missing and an unreadable entry alike, so the one log below
    // covers these three cases.
    std::optional<Bytes> bytes;
    if (FindResInAppInternal(fileRelativePath))
        bytes = ReadBytes(Engine::Files::Combine(PackageFolder(), fileRelativePath));
    if (!bytes) Log::Error("Can't Find File " + std::string(fileRelativePath));
    return bytes;
}

std::unique_ptr<std::istream> FileManager::OpenReadStream(const std::string& absFilePath) const {
    if (absFilePath.empty()) return nullptr;
    // Tested before IsFile, because the mark is no real folder and the path would not be found on
    // disk as written.
    if (absFilePath.find(kEntryMark) != std::string::npos) return OpenStreamInZip(absFilePath);
    if (!IsFile(absFilePath)) return nullptr;
    auto in = std::make_unique<std::ifstream>(absFilePath, std::ios::binary);
    if (!*in) return nullptr;
    return in;
}

std::unique_ptr<std::istream> FileManager::OpenStreamInZip(const std::string& absPath) const {
    const size_t mark = absPath.find(kEntryMark);
    std::optional<Bytes> bytes;
    if (mark != std::string::npos) {
        // Only the text after the mark counts: "/g/Streaming/!/assets/UI/Main.bundle" gives
        // "UI/Main.bundle", looked up in the current package folder whatever stands before the
        // mark. Without the npos check, npos + 9 would wrap round to 8.
        const std::string_view entry = std::string_view(absPath).substr(mark + kEntryMark.size());
        if (IsSafeRelative(entry) && FindResInAppInternal(entry))
            bytes = ReadBytes(Engine::Files::Combine(PackageFolder(), entry));
    }
    if (!bytes) {
        Log::Error("Can't Find File " + absPath);
        return nullptr;
    }
    return std::make_unique<std::istringstream>(std::string(bytes->begin(), bytes->end()));
}

void FileManager::GetFileInInner(std::string_view fileName,
                                 std::vector<std::string>& outResult) const {
    const fs::path root = PackageFolder();
    std::error_code ec;
    std::vector<std::string> found;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string relative = fs::relative(it->path(), root, ec).generic_string();
        // The length test comes first because the subtraction is unsigned and would wrap for a
        // path shorter than fileName. The match is a plain suffix one: "Main.bundle" also finds
        // "UI/OldMain.bundle", and an empty fileName finds every file.
        if (relative.size() >= fileName.size() &&
            relative.compare(relative.size() - fileName.size(), fileName.size(), fileName) == 0)
            found.push_back(root.string() + "/!/assets/" + relative);
    }
    // The order of an archive's index, not of the folder listing.
    std::sort(found.begin(), found.end());
    // Appended after what the caller's list already holds; only the new entries are sorted.
    outResult.insert(outResult.end(), found.begin(), found.end());
}

}  // namespace Pellimorne::Framework
