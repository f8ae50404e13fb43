/*
 * Compares bundle records of the manifest and moves them to and from its binary form. Deserialize
 * and Serialize must handle the same fields in the same order, as no field names are written; a
 * field added to one has to be added to the other.
 */
#include "framework/content/BundleRef.h"

#include <algorithm>
#include <cctype>

#include "framework/content/ManifestText.h"

namespace vaxo {

namespace {
// Four bytes per child index.
constexpr size_t kChildSize = 4;

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // Comparing the sizes first keeps std::equal from reading past the end of b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative char values, hence the cast.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

bool BundleRef::Equals(const BundleRef& other) const {
    // hash and children do not take part, so records that differ just there count as equal.
    return name == other.name && len == other.len && m_location == other.m_location &&
           SameIgnoringCase(crc, other.crc);
}

bool BundleRef::EqualsWithContent(const BundleRef& other) const {
    // The name is not compared, so a renamed file with the same contents matches.
    return len == other.len && SameIgnoringCase(crc, other.crc);
}

void BundleRef::Deserialize(Engine::BinaryReader& reader) {
    m_location = reader.ReadByte();
    len = reader.ReadInt64();
    name = reader.ReadString();
    hash = reader.ReadString();
    crc = reader.ReadString();
    int32_t count = reader.ReadCount(kChildSize, "bundle children");
    children.resize(static_cast<size_t>(count));
    for (int32_t& child : children) child = reader.ReadInt32();
}

void BundleRef::Serialize(Engine::BinaryWriter& writer) const {
    writer.WriteByte(m_location);
    writer.WriteInt64(len);
    writer.WriteString(name);
    writer.WriteString(hash);
    writer.WriteString(crc);
    writer.WriteInt32(static_cast<int32_t>(children.size()));
    for (int32_t child : children) writer.WriteInt32(child);
}

std::string BundleRef::ToString() const {
    return "id=" + std::to_string(m_id) + ", name=" + name + ", len=" + std::to_string(len) +
           ", location=" + std::to_string(m_location) + ", hash=" + hash + ", crc=" + crc +
           ", children=" + JoinIndices(children);
}

}  // namespace vaxo
