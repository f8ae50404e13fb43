#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Singleton.h"

namespace Pellimorne::Framework {

// Finds content files by relative path: first in the search folders (the downloaded content),
// then in the installed package. On this platform the package's "assets" are the streaming-assets
// folder beside the game, so package entries ("assets/" + path) are files of that folder; entry
// paths of the form "<package>/!/assets/<path>" name them.
//
// A relative path that is absolute or climbs out with ".." is refused (logged): content lists
// name the files, and they may not reach outside the game's folders.
class FileManager : public Singleton<FileManager> {
public:
    using Bytes = std::vector<uint8_t>;

    void OnSingletonInit() override;
    void InitStreamingAssetPath();
    void AddSearchPath(std::string dir);
    const std::vector<std::string>& SearchDirs() const { return m_SearchDirList; }

    // The first search-folder file of that relative path, else "".
    std::string FindFilePathInExteral(std::string_view file) const;
    // A search-folder file, else a package entry (letter case ignored).
    bool FileExists(std::string_view fileRelativePath) const;
    // A package entry of exactly that path.
    bool FindResInAppInternal(std::string_view fileRelativePath) const;
    std::optional<std::string> FindFilePath(std::string_view file) const;
    std::optional<std::string> FindFilePathInternal(std::string_view file) const;

    std::optional<Bytes> ReadSync(std::string_view fileRelativePath) const;
    std::optional<Bytes> ReadSyncExtenal(std::string_view fileRelativePath) const;
    std::optional<Bytes> ReadSyncInternal(std::string_view fileRelativePath) const;
    std::optional<Bytes> ReadSyncByAbsoluteFilePath(const std::string& absoluteFilePath) const;
    std::optional<Bytes> ReadFile(const std::string& path) const;
    // The package entry "assets/" + path; logged errors "can't open apk" (no package) and
    // "Can't Find File <path>".
    std::optional<Bytes> ReadDataInAndriodApk(std::string_view fileRelativePath) const;

    // A package entry path ("…!/assets/…") opens that entry, any other path the file; null when
    // there is none.
    std::unique_ptr<std::istream> OpenReadStream(const std::string& absFilePath) const;
    std::unique_ptr<std::istream> OpenStreamInZip(const std::string& absPath) const;
    // Every package entry whose name ends with fileName, as "<package>/!/assets/<path>".
    void GetFileInInner(std::string_view fileName, std::vector<std::string>& outResult) const;

private:
    std::string PackageFolder() const;

    std::vector<std::string> m_SearchDirList;
    std::string m_StreamingAssetsPath;
};

}  // namespace Pellimorne::Framework
