/*
 * Moves named fields between C++ values and JSON, with one archive reading and one writing through
 * the same set of calls. The reader keeps a stack of handles whose top is the value in which names
 * are looked up: a field is found, its kind is checked, and only then is the caller's variable
 * changed. The writer keeps a stack of pointers into the output tree and stores values at its top.
 * In both, a Begin call pushes the nested value and its End partner pops it, so the calls must
 * balance, and no End may follow a Begin that returned false.
 */
#include "engine/JsonArchive.h"

#include <cmath>
#include <limits>

namespace Engine {

using nlohmann::json;

namespace {
// A number a float field can hold; a larger one would read as infinity.
template <class Access, class Handle>
bool IsFloat(Handle h) {
    // The kind is tested first because Number throws on a json value that is not a number. NaN
    // fails the comparison, so only finite values in range pass: 1e38 does, 1e39 does not.
    return Access::Node(h).is_number() &&
           std::fabs(Access::Number(h)) <= std::numeric_limits<float>::max();
}
}  // namespace

// Gives an absent handle when the top value is not an object or has no such member. The callers
// then return without a message, which is how a missing field keeps its value.
template <class Doc>
auto BasicJsonReadArchive<Doc>::Field(std::string_view name) -> Handle {
    Handle top = m_stack.back();
    if (name.empty()) return top;  // an array element
    return Access::Member(top, name);
}

template <class Doc>
void BasicJsonReadArchive<Doc>::Mismatch(std::string_view name, const char* expected) {
    if (m_errors) m_errors("field '" + std::string(name) + "' should be " + expected);
}

template <class Doc>
void BasicJsonReadArchive<Doc>::Value(std::string_view name, bool& v) {
    Handle f = Field(name);
    if (!f) return;
    // Node returns a reference for a json tree but a Ref by value for a JsonView; auto&& binds to
    // either.
    auto&& n = Access::Node(f);
    if (n.is_boolean())
        v = Access::Bool(f);
    else if (n.is_number_integer())
        v = Access::Integer(f) != 0;
    else
        Mismatch(name, "true or false");
}

// The number is read in 64 bits so that its range can be checked before it is narrowed: 3000000000
// is reported and v stays as it was. A boolean reads as 1 or 0.
template <class Doc>
void BasicJsonReadArchive<Doc>::Value(std::string_view name, int32_t& v) {
    Handle f = Field(name);
    if (!f) return;
    auto&& n = Access::Node(f);
    if (n.is_number_integer()) {
        int64_t x = Access::Integer(f);
        if (x < INT32_MIN || x > INT32_MAX) return Mismatch(name, "a 32-bit integer");
        v = static_cast<int32_t>(x);
    } else if (n.is_boolean()) {
        v = Access::Bool(f) ? 1 : 0;
    } else {
        Mismatch(name, "an integer");
    }
}

template <class Doc>
void BasicJsonReadArchive<Doc>::Value(std::string_view name, int64_t& v) {
    Handle f = Field(name);
    if (!f) return;
    if (Access::Node(f).is_number_integer())
        v = Access::Integer(f);
    else
        Mismatch(name, "an integer");
}

template <class Doc>
void BasicJsonReadArchive<Doc>::Value(std::string_view name, float& v) {
    Handle f = Field(name);
    if (!f) return;
    if (IsFloat<Access>(f))
        v = Access::Float(f);
    else
        Mismatch(name, "a number");
}

template <class Doc>
void BasicJsonReadArchive<Doc>::Value(std::string_view name, double& v) {
    Handle f = Field(name);
    if (!f) return;
    if (Access::Node(f).is_number())
        v = Access::Number(f);
    else
        Mismatch(name, "a number");
}

// An explicit null empties the text, while a missing field leaves it alone.
template <class Doc>
void BasicJsonReadArchive<Doc>::Value(std::string_view name, std::string& v) {
    Handle f = Field(name);
    if (!f) return;
    auto&& n = Access::Node(f);
    if (n.is_string())
        v = Access::Text(f);
    else if (n.is_null())
        v.clear();
    else
        Mismatch(name, "a text");
}

// Accepts a list of minimum to n numbers and returns true only when out was filled. Slots beyond a
// shorter list keep what the caller put there, so callers preload out with their defaults.
template <class Doc>
bool BasicJsonReadArchive<Doc>::Floats(std::string_view name, float* out, size_t n,
                                       size_t minimum) {
    Handle f = Field(name);
    if (!f) return false;
    auto&& node = Access::Node(f);
    if (!node.is_array() || node.size() < minimum || node.size() > n) {
        Mismatch(name, "a list of numbers");
        return false;
    }
    // Every element is checked before the first is stored, so a bad one late in the list can't
    // leave out half written.
    bool numbers = true;
    Access::ForEach(f, [&](Handle e) { numbers = numbers && IsFloat<Access>(e); });
    if (!numbers) {
        Mismatch(name, "a list of numbers");
        return false;
    }
    size_t i = 0;
    Access::ForEach(f, [&](Handle e) { out[i++] = Access::Float(e); });
    return true;
}

template <class Doc>
void BasicJsonReadArchive<Doc>::Value(std::string_view name, Vector2& v) {
    float a[2] = {v.x, v.y};
    if (Floats(name, a, 2, 2)) v = {a[0], a[1]};
}

// Two numbers are enough: [1, 2] sets x and y, and z keeps its old value from the preloaded array.
template <class Doc>
void BasicJsonReadArchive<Doc>::Value(std::string_view name, Vector3& v) {
    float a[3] = {v.x, v.y, v.z};
    if (Floats(name, a, 3, 2)) v = {a[0], a[1], a[2]};
}

template <class Doc>
void BasicJsonReadArchive<Doc>::Value(std::string_view name, Vector4& v) {
    float a[4] = {v.x, v.y, v.z, v.w};
    if (Floats(name, a, 4, 4)) v = {a[0], a[1], a[2], a[3]};
}

template <class Doc>
void BasicJsonReadArchive<Doc>::Value(std::string_view name, Quaternion& v) {
    // Four numbers are a quaternion; three are Euler angles in degrees.
    Handle f = Field(name);
    // Only a list of exactly three is taken here, and the return keeps a bad element from being
    // reported twice. Everything else, an absent field included, falls through to the four-number
    // case.
    if (f && Access::Node(f).is_array() && Access::Node(f).size() == 3) {
        float e[3] = {0, 0, 0};
        if (Floats(name, e, 3, 3)) v = Quaternion::Euler(e[0], e[1], e[2]);
        return;
    }
    float a[4] = {v.x, v.y, v.z, v.w};
    if (Floats(name, a, 4, 4)) v = {a[0], a[1], a[2], a[3]};
}

template <class Doc>
void BasicJsonReadArchive<Doc>::Value(std::string_view name, Color& v) {
    Handle f = Field(name);
    if (!f) return;
    if (Access::Node(f).is_string()) {
        // "#RRGGBB" or "#RRGGBBAA".
        std::string s(Access::Text(f));
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        // With the length and the digits checked, stoul can't throw and its result fits in 32
        // bits.
        if ((s.size() == 6 || s.size() == 8) &&
            s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
            uint32_t x = static_cast<uint32_t>(std::stoul(s, nullptr, 16));
            // Six digits carry no alpha, so an opaque one is appended: "#FF8000" gives 0xFF8000,
            // which becomes 0xFF8000FF.
            if (s.size() == 6) x = (x << 8) | 0xFF;
            v = Color::FromRGBA32(x);
        } else {
            Mismatch(name, "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])");
        }
        return;
    }
    // Alpha starts at 1 rather than at v.a, so a list of three numbers gives an opaque colour
    // whatever v held before.
    float a[4] = {v.r, v.g, v.b, 1};
    if (Floats(name, a, 4, 3)) v = {a[0], a[1], a[2], a[3]};
}

template <class Doc>
void BasicJsonReadArchive<Doc>::Value(std::string_view name, Rect& v) {
    float a[4] = {v.x, v.y, v.width, v.height};
    if (Floats(name, a, 4, 4)) v = {a[0], a[1], a[2], a[3]};
}

// Builds the new list aside and moves it into v only when every element passed check, so a single
// bad element leaves v whole. The get function runs only on elements that check accepted.
template <class Doc>
template <class T, class Check, class Get>
void BasicJsonReadArchive<Doc>::List(std::string_view name, std::vector<T>& v, Check check, Get get,
                                     const char* expected) {
    Handle f = Field(name);
    if (!f) return;
    if (!Access::Node(f).is_array()) return Mismatch(name, expected);
    std::vector<T> out;
    out.reserve(Access::Node(f).size());
    bool ok = true;
    Access::ForEach(f, [&](Handle e) {
        // ForEach can't be left early, so after the first bad element the remaining ones are
        // skipped here.
        if (!ok) return;
        if (!check(e)) {
            ok = false;
            return;
        }
        out.push_back(get(e));
    });
    if (!ok) return Mismatch(name, expected);
    v = std::move(out);
}

template <class Doc>
void BasicJsonReadArchive<Doc>::Value(std::string_view name, std::vector<std::string>& v) {
    List(
        name, v, [](Handle e) { return Access::Node(e).is_string(); },
        [](Handle e) { return std::string(Access::Text(e)); }, "a list of texts");
}

// An element outside 32 bits is not reported as it is for a single int32_t: 4294967297 in the list
// reads as 1.
template <class Doc>
void BasicJsonReadArchive<Doc>::Value(std::string_view name, std::vector<int32_t>& v) {
    // Each element converts as nlohmann's get<int32_t> does: with wrap-around.
    List(
        name, v, [](Handle e) { return Access::Node(e).is_number_integer(); },
        [](Handle e) { return static_cast<int32_t>(Access::Integer(e)); }, "a list of integers");
}

template <class Doc>
void BasicJsonReadArchive<Doc>::Value(std::string_view name, std::vector<float>& v) {
    List(
        name, v, [](Handle e) { return IsFloat<Access>(e); },
        [](Handle e) { return Access::Float(e); }, "a list of numbers");
}

// Null clears the target and a wrong kind leaves it alone, but a path that resolves to nothing
// also sets it to nullptr, after a report. Without a resolver every path counts as not found.
template <class Doc>
void BasicJsonReadArchive<Doc>::Reference(std::string_view name, Object*& target,
                                          const RefKind& kind) {
    Handle f = Field(name);
    if (!f) return;
    if (Access::Node(f).is_null()) {
        target = nullptr;
        return;
    }
    if (!Access::Node(f).is_string()) return Mismatch(name, "a path to an object");
    std::string path(Access::Text(f));
    Object* found = m_resolver ? m_resolver(path, kind) : nullptr;
    if (found == nullptr && m_errors)
        m_errors("field '" + std::string(name) + "': nothing of the right kind at '" + path + "'");
    target = found;
}

// Follows the same rules as Reference, but looks the text up through the static AssetResolver
// instead of the archive's own resolver.
template <class Doc>
void BasicJsonReadArchive<Doc>::AssetReference(std::string_view name, std::shared_ptr<Asset>& asset,
                                               const TypeInfo& wanted) {
    Handle f = Field(name);
    if (!f) return;
    if (Access::Node(f).is_null()) {
        asset.reset();
        return;
    }
    if (!Access::Node(f).is_string()) return Mismatch(name, "an asset path");
    std::string reference(Access::Text(f));
    asset = AssetResolver::Find(reference, wanted);
    if (!asset && m_errors)
        m_errors("field '" + std::string(name) + "': no " + std::string(wanted.name) + " at '" +
                 reference + "'");
}

// Returns false and leaves both count and the stack untouched when the field is missing or not a
// list. On true the list itself is on top, ready for BeginElement.
template <class Doc>
bool BasicJsonReadArchive<Doc>::BeginArray(std::string_view name, size_t& count) {
    Handle f = Field(name);
    if (!f) return false;
    if (!Access::Node(f).is_array()) {
        Mismatch(name, "a list");
        return false;
    }
    count = Access::Node(f).size();
    m_stack.push_back(f);
    return true;
}

// Needs the list on top of the stack, and index must be below the count from BeginArray, since a
// const json array doesn't check it. Inside the element, an empty name means the element itself.
template <class Doc>
void BasicJsonReadArchive<Doc>::BeginElement(size_t index) {
    m_stack.push_back(Access::Element(m_stack.back(), index));
}

template <class Doc>
void BasicJsonReadArchive<Doc>::EndElement() {
    m_stack.pop_back();
}
template <class Doc>
void BasicJsonReadArchive<Doc>::EndArray() {
    m_stack.pop_back();
}

template <class Doc>
bool BasicJsonReadArchive<Doc>::BeginObject(std::string_view name) {
    Handle f = Field(name);
    if (!f) return false;
    if (!Access::Node(f).is_object()) {
        Mismatch(name, "an object");
        return false;
    }
    m_stack.push_back(f);
    return true;
}

template <class Doc>
void BasicJsonReadArchive<Doc>::EndObject() {
    m_stack.pop_back();
}

// The member templates are defined in this source file, so both document kinds are instantiated
// here for the header's extern declarations to link against.
template class BasicJsonReadArchive<json>;
template class BasicJsonReadArchive<JsonView>;

// Members already in an object are kept and overwritten by name; any other kind of value is
// replaced by an empty object.
JsonWriteArchive::JsonWriteArchive(json& out, PathOf pathOf) : m_pathOf(std::move(pathOf)) {
    if (!out.is_object()) out = json::object();
    m_stack.push_back(&out);
}

// An empty name replaces the top value itself, which is how a plain value takes the place of an
// array element.
void JsonWriteArchive::Put(std::string_view name, json value) {
    json* top = m_stack.back();
    if (name.empty())
        *top = std::move(value);
    else
        (*top)[std::string(name)] = std::move(value);
}

// Writes null both for no target and for a target without a path, so reading it back clears the
// reference instead of reporting an error.
void JsonWriteArchive::Reference(std::string_view name, Object*& target, const RefKind&) {
    if (target == nullptr) return Put(name, nullptr);
    std::string path = m_pathOf ? m_pathOf(target) : std::string();
    Put(name, path.empty() ? json(nullptr) : json(path));
}

void JsonWriteArchive::AssetReference(std::string_view name, std::shared_ptr<Asset>& asset,
                                      const TypeInfo&) {
    if (!asset) return Put(name, nullptr);
    std::string reference = AssetResolver::ReferenceOf(*asset);
    Put(name, reference.empty() ? json(nullptr) : json(reference));
}

// Creates all count elements up front. The pointers that BeginElement pushes therefore stay valid,
// as the array doesn't grow while they are in use. Each slot starts as an empty object, ready for
// named fields.
bool JsonWriteArchive::BeginArray(std::string_view name, size_t& count) {
    json* top = m_stack.back();
    json& arr = name.empty() ? *top : (*top)[std::string(name)];
    arr = json::array();
    for (size_t i = 0; i < count; ++i) arr.push_back(json::object());
    m_stack.push_back(&arr);
    return true;
}

void JsonWriteArchive::BeginElement(size_t index) {
    json* arr = m_stack.back();
    m_stack.push_back(&(*arr)[index]);
}

void JsonWriteArchive::EndElement() {
    m_stack.pop_back();
}
void JsonWriteArchive::EndArray() {
    m_stack.pop_back();
}

// An existing member of this name is replaced by an empty object, not merged into.
bool JsonWriteArchive::BeginObject(std::string_view name) {
    json* top = m_stack.back();
    json& obj = (*top)[std::string(name)];
    obj = json::object();
    m_stack.push_back(&obj);
    return true;
}

void JsonWriteArchive::EndObject() {
    m_stack.pop_back();
}

}  // namespace Engine
