#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One file inside a bundle.
struct AssetBundleEntry {
    std::string path;      // project path, "Assets/Res/AssetBundle/FolderBundle/UI/X/X.prefab"
    std::string fileName;  // the last part of the path, "X.prefab"
    std::string type;      // what the bytes hold: "Template", "Scene", "Image", "ImageMeta", ...
    int64_t offset = 0;    // from the start of the data area
    int64_t length = 0;
};

// Our bundle archive:
//   "BKAB"             4 bytes
//   format version     uint32, 1
//   entry count        int32
//   entries            path, file name, type (7-bit length-prefixed UTF-8), offset, length (int64)
//   data area          the entries' bytes
// All integers little-endian. The reader trusts nothing in the index: every entry must lie inside
// the data area, paths must be relative project paths without "..", names must match their paths
// and no path may occur twice.
class AssetBundleFormat {
public:
    static constexpr std::string_view kMagic = "BKAB";
    static constexpr uint32_t kVersion = 1;

    struct Index {
        std::vector<AssetBundleEntry> entries;
        size_t dataStart = 0;  // where the data area begins in the file
    };

    // Reads and checks the index of a whole bundle file; false with the reason when it is bad.
    static bool ReadIndex(std::string_view file, Index& index, std::string* error);

    // The bytes of an entry of a checked index.
    static std::string_view EntryBytes(std::string_view file, const Index& index,
                                       const AssetBundleEntry& entry);

    struct Input {
        std::string path;
        std::string type;
        std::string bytes;
    };
    // A bundle of the inputs in their order; false with the reason when a path or type would not
    // pass the reader's checks.
    static bool Write(const std::vector<Input>& inputs, std::string& out, std::string* error);

    // A project path that may name an entry: relative, '/'-separated, no empty, "." or ".."
    // parts, no backslash, drive letter or control character.
    static bool IsSafeEntryPath(std::string_view path, std::string* why);
    static bool IsValidType(std::string_view type);
};

}  // namespace Engine
