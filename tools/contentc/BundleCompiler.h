#pragma once

#include <string>
#include <vector>

namespace Contentc {

// Packs the content under "Assets/Res/AssetBundle/" into bundles and writes the version
// manifest that lists them:
// - below "FolderBundle/" every folder with files is one bundle; below "FileBundle/" every file
//   is a bundle of its own; the name is the lower-case path below the bundle root with "/" (and
//   anything but letters and digits) as "_": "folderbundle_ui_mainwindow";
// - an image's sidecar "<image>.meta" (its sprites) travels in the image's bundle;
// - asset references in templates, scenes and settings ("Assets/Res/AssetBundle/...") make the
//   referring bundle depend on the bundle that holds the target; a reference to nothing fails;
// - every bundle is marked as shipped with the game (location 1).
// Output: "<out>/Bundles/" (the bundles and "versions.bundle"), the same under "<out>/Linux/"
// (what a content server serves for this platform) and, when given, "<streaming>/Bundles/"
// beside the game.
class BundleCompiler {
public:
    struct Options {
        // Folders holding "Assets/..."; a later one adds files to (or replaces files of) the
        // earlier ones, so generated content can join the sources.
        std::vector<std::string> contentDirs;
        std::string outDir;
        std::string streamingDir;  // empty: no copy beside the game
        std::string version = "1.0.0";
    };

    static constexpr const char* kRoot = "Assets/Res/AssetBundle";

    // False with every problem found in `errors` (each naming its file).
    static bool Run(const Options& options, std::vector<std::string>& errors);

    // The bundle a project path below kRoot goes into ("" for paths outside it).
    static std::string BundleNameFor(const std::string& projectPath);
    // The entry type of a file by its extension ("Template", "Image", ...).
    static std::string EntryTypeFor(const std::string& projectPath);
};

}  // namespace Contentc
