#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Pellimorne::Framework {

// The app's standard folders, each computed on first use and kept; the persistent sub-folders
// are created then when missing.
class FilePath {
public:
    // The engine's persistent data folder + "/".
    static const std::string& PersistentDataPath();
    // The engine's streaming-assets folder + "/".
    static const std::string& StreamingAssetsPath();
    // Downloaded bundles: PersistentDataPath + "Bundles" (no trailing "/").
    static const std::string& PersistentDataPath4Res();
    // PersistentDataPath + "Cache/": the preferences file lives here.
    static const std::string& PersistentDataPath4Recorder();
    static const std::string& PersistentDownloadCachePath();
    // PersistentDataPath + "Photos\". The backslash is part of the folder's name on this
    // platform; the saved share posters are found there, so it stays.
    static const std::string& PersistentDataPath4Photo();
    static const std::string& PersistentDataPath4Log();

    // PersistentDataPath + subFolder, created when missing (not cached).
    static std::string GetPersistentPath(std::string_view subFolder);
    // The downloaded copy under PersistentDataPath4Res when it exists, else the streaming one.
    static std::string GetResPathInPersistentOrStream(std::string_view relativePath);
    // dir cut before its last "/" floor times; "" once no "/" is left.
    static std::string GetParentDir(std::string_view dir, int floor);
    // Every file (or folder) named exactly fileName in dirName and below it, depth first.
    static void GetFileInFolder(const std::string& dirName, std::string_view fileName,
                                std::vector<std::string>& outResult);
    static void GetFolderInFolder(const std::string& dirName, std::string_view fileName,
                                  std::vector<std::string>& outResult);
};

}  // namespace Pellimorne::Framework
