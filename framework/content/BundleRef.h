#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/BinaryReader.h"
#include "engine/assets/BinaryWriter.h"

namespace vaxo {

// One bundle file of the version manifest.
class BundleRef {
public:
    std::string name;               // the bundle's file name
    std::vector<int32_t> children;  // indices of the bundles it depends on
    int64_t len = 0;                // the file's size in bytes
    std::string hash;               // a content hash kept for reference
    std::string crc;                // CRC-32 of the file, eight hexadecimal digits

    // Its position in the manifest's bundles, given while reading; not stored.
    int32_t id() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    // 1 marks a bundle shipped inside the app; other values are carried unchanged.
    uint8_t location() const { return m_location; }
    void SetLocation(uint8_t location) { m_location = location; }

    // Same name, size, location and CRC (letter case aside).
    bool Equals(const BundleRef& other) const;
    // Same size and CRC (letter case aside).
    bool EqualsWithContent(const BundleRef& other) const;

    void Deserialize(Engine::BinaryReader& reader);
    void Serialize(Engine::BinaryWriter& writer) const;
    std::string ToString() const;

private:
    int32_t m_id = 0;
    uint8_t m_location = 0;
};

}  // namespace vaxo
