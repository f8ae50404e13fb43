/*
 * Reads and writes the bundle archive: a header with magic and version, an index of entries, then
 * the bytes of all files one after another. ReadIndex checks every entry before it hands out the
 * index, and EntryBytes relies on those checks when it slices the data. Write applies the same
 * path and type rules, so both directions accept the same names. Offsets count from the start of
 * the data, not from the start of the file.
 */
#include "engine/assets/AssetBundleFormat.h"

#include <unordered_set>

#include "engine/assets/BinaryReader.h"
#include "engine/assets/BinaryWriter.h"

namespace Engine {

namespace {
// Three strings of at least one byte each and two 64-bit integers.
constexpr size_t kMinEntrySize = 3 + 8 + 8;
constexpr size_t kMaxPathLength = 1024;

std::string_view LastPart(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
}  // namespace

// Accepts only relative paths with "/" between non-empty parts, and reports the first rule broken.
bool AssetBundleFormat::IsSafeEntryPath(std::string_view path, std::string* why) {
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (path.empty()) return fail("the path is empty");
    if (path.size() > kMaxPathLength) return fail("the path is too long");
    if (path.front() == '/') return fail("the path is absolute");
    if (path.size() >= 2 && path[1] == ':') return fail("the path is absolute");
    // Looks for two dots anywhere, so a name such as "a..b.png" is refused too.
    if (path.find("..") != std::string_view::npos) return fail("the path contains \"..\"");
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 names, do not turn negative and count as
    // control characters.
    for (unsigned char c : path) {
        if (c == '\\') return fail("the path contains a backslash");
        if (c < 0x20 || c == 0x7F) return fail("the path contains a control character");
    }
    size_t start = 0;
    // The "<=" catches a trailing slash: in "a/" the second part starts at 2, equal to the size,
    // and is found to be empty. For "a" the start moves to 2, past the size of 1, and the loop
    // ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty()) return fail("the path has an empty part");
        if (part == ".") return fail("the path has a \".\" part");
        start = end + 1;
    }
    return true;
}

// One to 32 ASCII letters or digits, compared by range so that the locale has no influence.
bool AssetBundleFormat::IsValidType(std::string_view type) {
    if (type.empty() || type.size() > 32) return false;
    for (unsigned char c : type)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

bool AssetBundleFormat::ReadIndex(std::string_view file, Index& index, std::string* error) {
    index = Index{};
    try {
        BinaryReader r(file);
        if (file.size() < kMagic.size() || file.substr(0, kMagic.size()) != kMagic)
            r.Fail("not a bundle (no \"BKAB\" header)");
        r.ReadBytes(kMagic.size());
        uint32_t version = r.ReadUInt32();
        if (version != kVersion)
            r.Fail("bundle format version " + std::to_string(version) + " is not supported");
        int32_t count = r.ReadCount(kMinEntrySize, "entries");
        std::vector<AssetBundleEntry> entries;
        entries.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            AssetBundleEntry e;
            e.path = r.ReadString();
            e.fileName = r.ReadString();
            e.type = r.ReadString();
            e.offset = r.ReadInt64();
            e.length = r.ReadInt64();
            entries.push_back(std::move(e));
        }
        // The data begins right after the last index record, so this position is known only once
        // all entries have been read.
        index.dataStart = r.Position();
        const uint64_t dataSize = r.Remaining();
        // Holds views of the paths in entries, which therefore must not be changed during the
        // loop.
        std::unordered_set<std::string_view> seen;
        for (size_t i = 0; i < entries.size(); ++i) {
            const AssetBundleEntry& e = entries[i];
            std::string where = "entry " + std::to_string(i);
            std::string why;
            // Until its path has passed the check, an entry is named in messages by number only.
            if (!IsSafeEntryPath(e.path, &why)) throw BinaryReadError(where + ": " + why);
            where += " \"" + e.path + "\"";
            if (e.fileName != LastPart(e.path))
                throw BinaryReadError(where + ": its file name \"" + e.fileName +
                                      "\" does not match its path");
            if (!IsValidType(e.type)) throw BinaryReadError(where + ": its type is not valid");
            // Compares the length with what is left after the offset instead of adding the two,
            // which could overflow. With 100 bytes of data, offset 90 and length 20 fail because
            // 20 is more than 10, while an empty entry at offset 100 passes.
            if (e.offset < 0 || e.length < 0 || static_cast<uint64_t>(e.offset) > dataSize ||
                static_cast<uint64_t>(e.length) > dataSize - static_cast<uint64_t>(e.offset))
                throw BinaryReadError(where + ": its bytes (offset " + std::to_string(e.offset) +
                                      ", length " + std::to_string(e.length) +
                                      ") lie outside the " + std::to_string(dataSize) +
                                      " bytes of data");
            if (!seen.insert(e.path).second)
                throw BinaryReadError(where + ": the path occurs twice");
        }
        index.entries = std::move(entries);
        return true;
    } catch (const BinaryReadError& e) {
        // Clears dataStart as well, which was set before the entries were checked, so a failed
        // read leaves an empty index.
        index = Index{};
        if (error) *error = e.what();
        return false;
    }
}

// Does no range check of its own: file must be the bytes the index was read from. With dataStart
// 60, offset 10 and length 5 it returns bytes 70 to 74, as a view that lives as long as file.
std::string_view AssetBundleFormat::EntryBytes(std::string_view file, const Index& index,
                                               const AssetBundleEntry& entry) {
    return file.substr(index.dataStart + static_cast<size_t>(entry.offset),
                       static_cast<size_t>(entry.length));
}

bool AssetBundleFormat::Write(const std::vector<Input>& inputs, std::string& out,
                              std::string* error) {
    // All inputs are checked before the first byte is written, so out keeps its old content when
    // one is refused.
    std::unordered_set<std::string_view> seen;
    for (const Input& in : inputs) {
        std::string why;
        if (!IsSafeEntryPath(in.path, &why)) {
            if (error) *error = "\"" + in.path + "\": " + why;
            return false;
        }
        if (!IsValidType(in.type)) {
            if (error) *error = "\"" + in.path + "\": the type \"" + in.type + "\" is not valid";
            return false;
        }
        if (!seen.insert(in.path).second) {
            if (error) *error = "\"" + in.path + "\" is listed twice";
            return false;
        }
    }
    BinaryWriter w;
    w.WriteBytes(kMagic);
    w.WriteUInt32(kVersion);
    w.WriteInt32(static_cast<int32_t>(inputs.size()));
    int64_t offset = 0;
    for (const Input& in : inputs) {
        w.WriteString(in.path);
        // Derived from the path because ReadIndex rejects an entry whose file name differs from
        // the last part of its path.
        w.WriteString(LastPart(in.path));
        w.WriteString(in.type);
        // The running sum of the sizes before it: files of 5 and 3 bytes get offsets 0 and 5.
        w.WriteInt64(offset);
        w.WriteInt64(static_cast<int64_t>(in.bytes.size()));
        offset += static_cast<int64_t>(in.bytes.size());
    }
    // Must follow the same order as the index loop, or the offsets would point at other files'
    // bytes.
    for (const Input& in : inputs) w.WriteBytes(in.bytes);
    out = w.Take();
    return true;
}

}  // namespace Engine
