/*
 * Reads and writes one manifest asset as name, bundle index, folder index; the fields carry no
 * tags, so both directions must keep the same order.
 */
#include "framework/content/AssetRef.h"

namespace vaxo {

void AssetRef::Deserialize(Engine::BinaryReader& reader) {
    name = reader.ReadString();
    bundle = reader.ReadInt32();
    dir = reader.ReadInt32();
}

void AssetRef::Serialize(Engine::BinaryWriter& writer) const {
    writer.WriteString(name);
    writer.WriteInt32(bundle);
    writer.WriteInt32(dir);
}

std::string AssetRef::ToString() const {
    return "name=" + name + ", bundle=" + std::to_string(bundle) + ", dir=" + std::to_string(dir);
}

}  // namespace vaxo
