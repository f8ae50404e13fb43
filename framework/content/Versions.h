#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/BinaryReader.h"
#include "engine/assets/BinaryWriter.h"
#include "framework/content/AssetRef.h"
#include "framework/content/BundleRef.h"
#include "framework/content/Patch.h"

namespace vaxo {

// The version manifest ("versions.bundle"): the content version, the folders of the assets'
// project paths, the active bundle variants, every asset with its bundle, every bundle with its
// size, checksum and dependencies, and the named patches. Little-endian binary, strings with a
// 7-bit length prefix, no header.
class Versions {
public:
    std::string ver = "0.0.0";
    std::vector<std::string> dirs;
    std::vector<std::string> activeVariants;
    std::vector<AssetRef> assets;
    std::vector<std::shared_ptr<BundleRef>> bundles;
    std::vector<std::shared_ptr<Patch>> patches;

    // Set before reading: every bundle read then gets location 1.
    bool outside() const { return m_outside; }
    void SetOutside(bool outside) { m_outside = outside; }

    // Reads the manifest; throws Engine::BinaryReadError when the data is truncated or
    // malformed: a negative or impossible count, a folder, child or patch index outside its
    // list, a negative size, a bundle name that is not a plain file name or a CRC that is not
    // eight hexadecimal digits. Nothing is allocated beyond what the data can fill.
    void Deserialize(Engine::BinaryReader& reader);
    void Serialize(Engine::BinaryWriter& writer) const;
    // Reads a whole manifest file's bytes; on failure the manifest is left empty and false
    // returned with the reason.
    bool TryRead(std::string_view bytes, std::string* error);
    // Writes the whole manifest to `path` (a new file replaces the old one); false with the
    // reason on failure.
    bool Save(const std::string& path, std::string* error = nullptr) const;

    // The bundle of that name (the later of two namesakes), or null.
    std::shared_ptr<BundleRef> GetBundle(const std::string& name) const;
    // A bundle of the same name that Equals this one is listed.
    bool Contains(const BundleRef& bundle) const;
    // The bundles a patch lists, in its order, duplicates kept; empty for an unknown patch.
    std::vector<std::shared_ptr<BundleRef>> GetFiles(const std::string& patchName) const;
    // The bundles shipped inside the app (location 1), in manifest order.
    std::vector<std::shared_ptr<BundleRef>> GetFilesInBuild() const;

    std::string ToString() const;

private:
    bool m_outside = false;
    std::unordered_map<std::string, std::shared_ptr<BundleRef>> _bundles;
    std::unordered_map<std::string, std::shared_ptr<Patch>> _patches;
};

}  // namespace vaxo
