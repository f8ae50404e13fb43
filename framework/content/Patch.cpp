/*
 * Reads and writes a patch as its name, a 32-bit count and that many 32-bit indices, an order both
 * directions must share.
 */
#include "framework/content/Patch.h"

#include "framework/content/ManifestText.h"

namespace vaxo {

void Patch::Deserialize(Engine::BinaryReader& reader) {
    name = reader.ReadString();
    int32_t count = reader.ReadCount(4, "patch files");
    files.resize(static_cast<size_t>(count));
    for (int32_t& file : files) file = reader.ReadInt32();
}

void Patch::Serialize(Engine::BinaryWriter& writer) const {
    writer.WriteString(name);
    writer.WriteInt32(static_cast<int32_t>(files.size()));
    for (int32_t file : files) writer.WriteInt32(file);
}

std::string Patch::ToString() const {
    // A patch "a" with files 1 and 2 gives "name=a, files=1,2".
    return "name=" + name + ", files=" + JoinIndices(files);
}

}  // namespace vaxo
