/*
 * Reads, checks, writes and queries the manifest of assets, bundles and patches. Records refer to
 * each other by position: a bundle's dependencies and a patch's files are indices into bundles, so
 * the order of that list must not change. The maps _bundles and _patches are built while reading
 * and answer lookups by name, sharing their objects with the lists. TryRead wraps Deserialize and
 * turns its read errors into a false result; Save writes what Serialize produces.
 */
#include "framework/content/Versions.h"

#include <cctype>

#include "engine/Files.h"

namespace vaxo {

namespace {

// The smallest record of each list: a string is at least its one-byte prefix.
constexpr size_t kMinString = 1;
// Comes to 1 + 4 + 4 = 9 bytes. This and the sums below (16 for a bundle, 5 for a patch) follow
// the stored layout, so they have to change together with the records' own reading and writing.
constexpr size_t kMinAsset = kMinString + 4 + 4;
constexpr size_t kMinBundle = 1 + 8 + 3 * kMinString + 4;
constexpr size_t kMinPatch = kMinString + 4;

// A bundle name becomes a file name under the update folder: no folders, no way out of it.
bool IsPlainFileName(const std::string& name) {
    // "." and ".." hold no separator and would pass the loop below, yet they name folders.
    if (name.empty() || name == "." || name == "..") return false;
    // Read as unsigned char so that bytes above 0x7F, as in UTF-8 names, are not negative and do
    // not fall under the control character test.
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    return true;
}

// Accepts digits in either case; eight of them are the four bytes of a CRC-32.
bool IsCrcText(const std::string& crc) {
    if (crc.size() != 8) return false;
    for (unsigned char c : crc)
        if (!std::isxdigit(c)) return false;
    return true;
}

void ReadStrings(Engine::BinaryReader& reader, std::vector<std::string>& out, const char* what) {
    int32_t count = reader.ReadCount(kMinString, what);
    // Cleared because the same object may be read into again; without it the new entries would
    // follow the old ones.
    out.clear();
    out.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) out.push_back(reader.ReadString());
}

void WriteStrings(Engine::BinaryWriter& writer, const std::vector<std::string>& list) {
    writer.WriteInt32(static_cast<int32_t>(list.size()));
    for (const auto& s : list) writer.WriteString(s);
}

template <class List>
std::string Join(const List& list, const char* separator) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += separator;
        // if constexpr compiles just the branch that fits the element type: strings have no
        // ToString, and AssetRef is held by value. The last branch serves the lists of shared
        // pointers.
        if constexpr (std::is_same_v<typename List::value_type, std::string>)
            out += list[i];
        else if constexpr (std::is_same_v<typename List::value_type, AssetRef>)
            out += list[i].ToString();
        else
            out += list[i]->ToString();
    }
    return out;
}

// For a size of 3, the indices 0 to 2 pass and -1 and 3 fail; for an empty list every index fails.
bool InRange(int32_t index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
}

}  // namespace

// The fields must be read in exactly the order Serialize writes them. A BinaryReadError thrown
// midway leaves the object partly filled, which TryRead cleans up and a direct caller has to
// handle.
void Versions::Deserialize(Engine::BinaryReader& reader) {
    ver = reader.ReadString();
    ReadStrings(reader, dirs, "folders");
    ReadStrings(reader, activeVariants, "active variants");

    int32_t assetCount = reader.ReadCount(kMinAsset, "assets");
    assets.clear();
    assets.reserve(static_cast<size_t>(assetCount));
    for (int32_t i = 0; i < assetCount; ++i) {
        AssetRef asset;
        asset.Deserialize(reader);
        assets.push_back(std::move(asset));
    }

    int32_t bundleCount = reader.ReadCount(kMinBundle, "bundles");
    bundles.clear();
    _bundles.clear();
    bundles.reserve(static_cast<size_t>(bundleCount));
    for (int32_t i = 0; i < bundleCount; ++i) {
        auto bundle = std::make_shared<BundleRef>();
        bundle->Deserialize(reader);
        // The id is the position in the list, taken before the push, so the first bundle gets 0.
        // Dependency and patch indices count the same way.
        bundle->SetId(static_cast<int32_t>(bundles.size()));
        // Location 1 is what GetFilesInBuild looks for. m_outside therefore has to be set before
        // reading, as changing it later does not touch bundles already read.
        if (m_outside) bundle->SetLocation(1);
        bundles.push_back(bundle);
        // With two bundles of one name, both stay in the list but the map keeps the later one, so
        // GetBundle returns that. The patch map below works the same way.
        _bundles[bundle->name] = bundle;
    }

    int32_t patchCount = reader.ReadCount(kMinPatch, "patches");
    patches.clear();
    _patches.clear();
    patches.reserve(static_cast<size_t>(patchCount));
    for (int32_t i = 0; i < patchCount; ++i) {
        auto patch = std::make_shared<Patch>();
        patch->Deserialize(reader);
        patches.push_back(patch);
        _patches[patch->name] = patch;
    }

    // Indices and names are used to index lists and to name files: check them all here, so
    // that no user of the manifest meets a bad one. An asset's bundle index outside the list is
    // allowed: it means the asset lies in no bundle.
    for (size_t i = 0; i < assets.size(); ++i)
        if (!InRange(assets[i].dir, dirs.size()))
            throw Engine::BinaryReadError("asset " + std::to_string(i) + " \"" + assets[i].name +
                                          "\": its folder index " + std::to_string(assets[i].dir) +
                                          " is outside the " + std::to_string(dirs.size()) +
                                          " folders");
    // These checks wait until the whole list is read because a bundle may depend on one that
    // stands further down.
    for (const auto& b : bundles) {
        std::string where = "bundle " + std::to_string(b->id());
        if (!IsPlainFileName(b->name))
            throw Engine::BinaryReadError(where + ": the name \"" + b->name +
                                          "\" is not a plain file name");
        where += " \"" + b->name + "\"";
        if (b->len < 0)
            throw Engine::BinaryReadError(where + ": negative size " + std::to_string(b->len));
        if (!IsCrcText(b->crc))
            throw Engine::BinaryReadError(where + ": the CRC \"" + b->crc +
                                          "\" is not eight hexadecimal digits");
        for (int32_t child : b->children)
            if (!InRange(child, bundles.size()))
                throw Engine::BinaryReadError(where + ": its dependency index " +
                                              std::to_string(child) + " is outside the " +
                                              std::to_string(bundles.size()) + " bundles");
    }
    for (const auto& p : patches)
        for (int32_t file : p->files)
            if (!InRange(file, bundles.size()))
                throw Engine::BinaryReadError("patch \"" + p->name + "\": its file index " +
                                              std::to_string(file) + " is outside the " +
                                              std::to_string(bundles.size()) + " bundles");
}

// The name maps are not written, since Deserialize rebuilds them from the lists. Any change to the
// order here needs the same change there.
void Versions::Serialize(Engine::BinaryWriter& writer) const {
    writer.WriteString(ver);
    WriteStrings(writer, dirs);
    WriteStrings(writer, activeVariants);
    writer.WriteInt32(static_cast<int32_t>(assets.size()));
    for (const auto& a : assets) a.Serialize(writer);
    writer.WriteInt32(static_cast<int32_t>(bundles.size()));
    for (const auto& b : bundles) b->Serialize(writer);
    writer.WriteInt32(static_cast<int32_t>(patches.size()));
    for (const auto& p : patches) p->Serialize(writer);
}

bool Versions::TryRead(std::string_view bytes, std::string* error) {
    Engine::BinaryReader reader(bytes);
    try {
        Deserialize(reader);
        return true;
    } catch (const Engine::BinaryReadError& e) {
        // A failed read leaves an empty manifest, not a half-filled one. m_outside is carried over
        // the reset because it is a setting made before reading and not part of the data, so a
        // second TryRead behaves like the first.
        bool outside = m_outside;
        *this = Versions();
        m_outside = outside;
        // The caller may pass null when the reason does not matter.
        if (error) *error = e.what();
        return false;
    }
}

bool Versions::Save(const std::string& path, std::string* error) const {
    Engine::BinaryWriter writer;
    // The whole manifest is built in memory first, so an exception while serializing leaves the
    // file at path untouched.
    Serialize(writer);
    return Engine::Files::WriteAllAtomic(path, writer.Bytes(), error);
}

// Returns null for an unknown name. The object is the one in the list, not a copy, so changes made
// through it show up there too.
std::shared_ptr<BundleRef> Versions::GetBundle(const std::string& name) const {
    auto it = _bundles.find(name);
    return it == _bundles.end() ? nullptr : it->second;
}

bool Versions::Contains(const BundleRef& bundle) const {
    auto found = GetBundle(bundle.name);
    // A bundle of the same name is not enough; it must also pass BundleRef::Equals.
    return found && found->Equals(bundle);
}

std::vector<std::shared_ptr<BundleRef>> Versions::GetFiles(const std::string& patchName) const {
    std::vector<std::shared_ptr<BundleRef>> out;
    auto it = _patches.find(patchName);
    // An unknown patch gives an empty list, which looks the same as a patch without files.
    if (it == _patches.end()) return out;
    // A bad index is skipped here, whereas Deserialize throws. The result keeps the patch's own
    // order, and an index listed twice yields its bundle twice.
    for (int32_t file : it->second->files)
        if (InRange(file, bundles.size())) out.push_back(bundles[static_cast<size_t>(file)]);
    return out;
}

std::vector<std::shared_ptr<BundleRef>> Versions::GetFilesInBuild() const {
    std::vector<std::shared_ptr<BundleRef>> out;
    for (const auto& b : bundles)
        if (b->location() == 1) out.push_back(b);
    return out;
}

// Builds a readable dump; reading and writing the manifest do not use it. The headings appear even
// when their lists are empty, and variants are joined by commas while the other lists take one
// line per entry.
std::string Versions::ToString() const {
    return "ver:\n" + ver + "\n" + "activeVariants:\n" + Join(activeVariants, ",") + "\n" +
           "dirs:\n" + Join(dirs, "\n") + "\n" + "assets:\n" + Join(assets, "\n") + "\n" +
           "bundles:\n" + Join(bundles, "\n") + "\n" + "patches:\n" + Join(patches, "\n") + "\n";
}

}  // namespace vaxo
