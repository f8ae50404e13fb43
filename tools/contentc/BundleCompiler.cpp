/*
 * Packs the project's content files into bundle archives and writes the manifest that tells which
 * bundle and folder each asset is in. Run works in stages: it collects files from the content
 * folders, gives each a bundle, checks and compacts the JSON ones while noting references between
 * bundles, then writes archives and manifest and copies the result. The stages share maps keyed by
 * project path, and their sorted order fixes the index numbers in the manifest. Errors are
 * gathered so one run can report many, and nothing is written until the checks have passed.
 */
#include "tools/contentc/BundleCompiler.h"

#include <zlib.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include <openssl/evp.h>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/assets/AssetBundleFormat.h"
#include "engine/assets/AssetDecoder.h"
#include "engine/assets/ImageDecoder.h"
#include "framework/content/Versions.h"

namespace Contentc {

namespace fs = std::filesystem;
using Engine::AssetDecoder;

namespace {

constexpr std::string_view kFolderBundle = "FolderBundle/";
constexpr std::string_view kFileBundle = "FileBundle/";
constexpr std::string_view kResources = "Assets/Resources/";

// The part of a project path after the root and its slash. Empty means the path lies outside the
// root, and callers use that as the test.
std::string Below(const std::string& projectPath) {
    std::string root = std::string(BundleCompiler::kRoot) + "/";
    return projectPath.compare(0, root.size(), root) == 0 ? projectPath.substr(root.size())
                                                          : std::string();
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "FolderBundle/UI/Main Window" -> "folderbundle_ui_main_window".
std::string NameFrom(const std::string& key) {
    // Each byte is handled alone, as unsigned char because isalnum and tolower are undefined for
    // negative values. Different keys can give the same name ("UI/Main Window" and
    // "UI/Main-Window" both become "ui_main_window"), which Run has to catch.
    std::string name;
    for (unsigned char c : key) name += std::isalnum(c) ? char(std::tolower(c)) : '_';
    return name;
}

// What decides a file's bundle: its folder, or the file itself below "FileBundle/".
std::string GroupOf(const std::string& projectPath) {
    std::string below = Below(projectPath);
    // Empty for a path outside the root, and also for a file directly in it, since FolderOf finds
    // no slash there. Run reports both as lying in no bundle folder.
    if (below.empty()) return {};
    if (below.compare(0, kFileBundle.size(), kFileBundle) == 0) {
        // Only the extension is cut, so "FileBundle/Fonts/a.ttf" gives "FileBundle/Fonts/a". Files
        // that differ only in their extension therefore share one bundle.
        std::string ext = AssetDecoder::ExtensionOf(below);
        return below.substr(0, below.size() - ext.size());
    }
    return FolderOf(below);
}

// The types that Run parses, compacts and searches for references. A plain ".json" file is not
// among them: it is packed as written and its references are not followed.
bool IsJsonFile(const std::string& ext) {
    return ext == ".prefab" || ext == ".scene" || ext == ".asset" || ext == ".meta";
}

std::string Crc32Hex(const std::string& bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    char text[9];
    // The mask keeps 32 bits where uLong is wider. Zero padding gives eight digits every time, so
    // 0xa1b becomes "00000a1b", and the ninth char holds the terminator.
    std::snprintf(text, sizeof text, "%08lx", crc & 0xFFFFFFFFUL);
    return text;
}

std::string Md5Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    char two[3];
    for (unsigned int i = 0; i < length; ++i) {
        // Two digits per byte, so 0x0a gives "0a" and the 16 bytes of MD5 give 32 characters.
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

// Every text value of a JSON document that names an asset ("Assets/...").
void CollectReferences(const nlohmann::json& value, std::set<std::string>& out) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if (s.compare(0, 7, "Assets/") == 0) out.insert(s);
    } else if (value.is_structured()) {
        // Iterating an object yields its values, so keys that look like asset paths are not
        // collected. The set drops repeated references.
        for (const auto& item : value) CollectReferences(item, out);
    }
}

bool CopyFolder(const fs::path& from, const fs::path& to, std::vector<std::string>& errors) {
    std::error_code ec;
    // The old copy has to go first: files of an earlier build would stay behind otherwise, and
    // fs::copy without an overwrite option reports an error for a file that already exists.
    fs::remove_all(to, ec);
    fs::create_directories(to.parent_path(), ec);
    fs::copy(from, to, fs::copy_options::recursive, ec);
    if (ec) errors.push_back(to.string() + ": cannot be written (" + ec.message() + ")");
    return !ec;
}

}  // namespace

// Empty when the path belongs to no bundle. This does not notice two groups sharing a name; only
// Run does. For a ".meta" file, pass the path of its image instead.
std::string BundleCompiler::BundleNameFor(const std::string& projectPath) {
    std::string group = GroupOf(projectPath);
    return group.empty() ? std::string() : NameFrom(group);
}

std::string BundleCompiler::EntryTypeFor(const std::string& projectPath) {
    std::string ext = AssetDecoder::ExtensionOf(projectPath);
    if (ext == ".prefab") return "Template";
    if (ext == ".scene") return "Scene";
    if (ext == ".asset") return "Settings";
    if (ext == ".meta") return "ImageMeta";
    if (Engine::ImageDecoder::IsImageExtension(ext)) return "Image";
    if (ext == ".ttf" || ext == ".otf" || ext == ".ttc") return "Font";
    if (ext == ".wav" || ext == ".ogg" || ext == ".mp3") return "Audio";
    if (ext == ".txt" || ext == ".json" || ext == ".jsonl" || ext == ".csv" || ext == ".xml")
        return "Text";
    return "Binary";
}

bool BundleCompiler::Run(const Options& options, std::vector<std::string>& errors) {
    // The caller's list may already hold errors, so success means that it has not grown, not that
    // it is empty.
    const size_t errorsBefore = errors.size();
    // project path -> file on disk; a later content folder wins.
    std::map<std::string, fs::path> files;
    for (const std::string& dir : options.contentDirs) {
        fs::path root = fs::path(dir) / kRoot;
        std::error_code ec;
        // A content folder without the root is skipped without an error.
        if (!fs::is_directory(root, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (!name.empty() && name.front() == '.') {
                // Skipping the entry alone would still walk into a hidden folder, so descending
                // has to be turned off too.
                if (it->is_directory()) it.disable_recursion_pending();
                continue;
            }
            if (!it->is_regular_file()) continue;
            std::string project =
                std::string(kRoot) + "/" + fs::relative(it->path(), root).generic_string();
            std::string why;
            if (!Engine::AssetBundleFormat::IsSafeEntryPath(project, &why)) {
                errors.push_back(it->path().string() + ": cannot go into a bundle: " + why);
                continue;
            }
            files[project] = it->path();
        }
        // A failure while walking ends the loop above through ec and is reported here, so a partly
        // read folder can't pass as complete.
        if (ec) errors.push_back(root.string() + ": " + ec.message());
    }

    // Which bundle each file goes into, and what each bundle depends on.
    std::map<std::string, std::string> bundleOf;     // project path -> bundle name
    std::map<std::string, std::string> groupOfName;  // bundle name -> its folder or file
    std::map<std::string, std::set<std::string>> children;
    std::map<std::string, std::string> bytesOf;
    for (const auto& [project, file] : files) {
        std::string bundle;
        if (AssetDecoder::ExtensionOf(project) == ".meta") {
            // Cuts the five characters of ".meta": "icon.png.meta" belongs to "icon.png".
            std::string image = project.substr(0, project.size() - 5);
            if (!files.count(image) ||
                !Engine::ImageDecoder::IsImageExtension(AssetDecoder::ExtensionOf(image))) {
                errors.push_back(file.string() + ": a sprite list without its image");
                continue;
            }
            // The name comes from the image so both land in the same bundle. Below "FileBundle/"
            // the sprite list's own path would give "a.png" as the group, while the image's gives
            // "a".
            bundle = BundleNameFor(image);
        } else {
            std::string group = GroupOf(project);
            if (group.empty()) {
                errors.push_back(file.string() + ": lies in no bundle folder");
                continue;
            }
            bundle = NameFrom(group);
            // emplace keeps an existing entry, so the first group in path order holds the name and
            // any other group that maps to it is an error.
            auto [it, added] = groupOfName.emplace(bundle, group);
            if (!added && it->second != group) {
                errors.push_back(file.string() + ": its bundle name \"" + bundle +
                                 "\" is also the name of \"" + it->second + "\"; rename one");
                continue;
            }
        }
        std::string why;
        std::optional<std::string> bytes = Engine::Files::ReadAll(file.string(), &why);
        if (!bytes) {
            errors.push_back(file.string() + ": " + why);
            continue;
        }
        bundleOf[project] = bundle;
        bytesOf[project] = std::move(*bytes);
    }
    for (const auto& [project, bundle] : bundleOf) {
        if (!IsJsonFile(AssetDecoder::ExtensionOf(project))) continue;
        // path::string() returns a temporary here, and binding it to a const reference keeps it
        // alive for the rest of this loop pass.
        const std::string& file = files[project].string();
        nlohmann::json doc;
        try {
            doc = nlohmann::json::parse(bytesOf[project]);
        } catch (const nlohmann::json::exception& e) {
            // Syntax errors, and numbers no double holds (1e400).
            errors.push_back(file + ": not valid JSON (" + e.what() + ")");
            continue;
        }
        // Packed without the sources' layout: the game parses these at every load, and white
        // space is a good part of a pretty-printed template.
        try {
            // The library's default object type sorts keys and keeps the last value of a
            // duplicated key, so the packed text can differ from the source in more than white
            // space.
            bytesOf[project] = doc.dump();
        } catch (const nlohmann::json::exception&) {
            // Text that is no valid UTF-8 is kept as written; the game's reader reports it.
        }
        std::set<std::string> references;
        CollectReferences(doc, references);
        for (const std::string& reference : references) {
            // A reference may name a part inside a file after '#'; only the path before it is
            // looked up. Without a '#', find returns npos and the whole text is kept.
            std::string path = reference.substr(0, reference.find('#'));
            if (!Below(path).empty()) {
                auto target = bundleOf.find(path);
                if (target == bundleOf.end()) {
                    // A file that was found but got no bundle has already been reported in the
                    // loop above, so only a missing one is reported here.
                    if (!files.count(path))
                        errors.push_back(file + ": refers to \"" + reference +
                                         "\", which does not exist");
                    continue;
                }
                // Only direct dependencies on other bundles are recorded; a bundle never lists
                // itself.
                if (target->second != bundle) children[bundle].insert(target->second);
            } else if (path.compare(0, kResources.size(), kResources) == 0) {
                bool found = false;
                for (const std::string& dir : options.contentDirs)
                    found = found || fs::exists(fs::path(dir) / path);
                if (!found)
                    errors.push_back(file + ": refers to \"" + reference +
                                     "\", which does not exist");
            }
        }
    }
    // Up to here nothing on disk has changed, so a failed check leaves the previous output as it
    // was.
    if (errors.size() != errorsBefore) return false;

    // The bundles, in name order, each with its files in path order.
    std::map<std::string, std::vector<std::string>> contents;
    for (const auto& [project, bundle] : bundleOf) contents[bundle].push_back(project);
    std::map<std::string, int32_t> indexOf;
    // Since C++17 the right side of an assignment is evaluated first, so size() is read before the
    // new key goes in: the first bundle gets 0, the second 1. Archives are added to the manifest
    // in this same order, so index and position agree.
    for (const auto& [bundle, list] : contents)
        indexOf[bundle] = static_cast<int32_t>(indexOf.size());

    vaxo::Versions manifest;
    manifest.ver = options.version;
    std::map<std::string, int32_t> dirIndex;
    // The zeros only reserve the keys. The loop after this one numbers the folders in sorted
    // order, so each index is the folder's position in manifest.dirs.
    for (const auto& [project, bundle] : bundleOf)
        if (AssetDecoder::ExtensionOf(project) != ".meta") dirIndex[FolderOf(project)] = 0;
    for (auto& [dir, index] : dirIndex) {
        index = static_cast<int32_t>(manifest.dirs.size());
        manifest.dirs.push_back(dir);
    }
    for (const auto& [project, bundle] : bundleOf) {
        // Sprite lists are packed into their image's bundle but get no manifest entry of their
        // own.
        if (AssetDecoder::ExtensionOf(project) == ".meta") continue;
        manifest.assets.push_back(
            {FileNameOf(project), indexOf[bundle], dirIndex[FolderOf(project)]});
    }

    const fs::path bundlesDir = fs::path(options.outDir) / "Bundles";
    std::error_code ec;
    // Bundles of content that has since been removed or renamed would otherwise remain and be
    // copied along.
    fs::remove_all(bundlesDir, ec);
    for (const auto& [bundle, list] : contents) {
        std::vector<Engine::AssetBundleFormat::Input> inputs;
        for (const std::string& project : list)
            inputs.push_back({project, EntryTypeFor(project), bytesOf[project]});
        std::string archive, why;
        if (!Engine::AssetBundleFormat::Write(inputs, archive, &why)) {
            errors.push_back(bundle + ": " + why);
            continue;
        }
        auto ref = std::make_shared<vaxo::BundleRef>();
        ref->name = bundle;
        ref->len = static_cast<int64_t>(archive.size());
        // Checksum, hash and length are all taken from the finished archive, the same bytes that
        // are written to disk below.
        ref->crc = Crc32Hex(archive);
        ref->hash = Md5Hex(archive);
        ref->SetLocation(1);
        ref->SetId(indexOf[bundle]);
        for (const std::string& child : children[bundle]) ref->children.push_back(indexOf[child]);
        manifest.bundles.push_back(ref);
        if (!Engine::Files::WriteAllAtomic((bundlesDir / bundle).string(), archive, &why))
            errors.push_back((bundlesDir / bundle).string() + ": " + why);
    }
    std::string why;
    if (!manifest.Save((bundlesDir / "versions.bundle").string(), &why))
        errors.push_back((bundlesDir / "versions.bundle").string() + ": " + why);
    // The copies below are made only from a build in which every archive and the manifest were
    // written.
    if (errors.size() != errorsBefore) return false;

    CopyFolder(bundlesDir, fs::path(options.outDir) / "Linux", errors);
    if (!options.streamingDir.empty())
        CopyFolder(bundlesDir, fs::path(options.streamingDir) / "Bundles", errors);
    return errors.size() == errorsBefore;
}

}  // namespace Contentc
