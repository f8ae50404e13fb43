#include "engine/JsonArchive.h"

#include <cmath>
#include <limits>

namespace Engine {

using nlohmann::json;

JsonReadArchive::JsonReadArchive(const json& object, Resolver resolver, ErrorSink errors)
    : m_resolver(std::move(resolver)), m_errors(std::move(errors)) {
    m_stack.push_back(&object);
}

const json* JsonReadArchive::Field(std::string_view name) {
    const json* top = m_stack.back();
    if (name.empty()) return top;  // an array element
    if (!top->is_object()) return nullptr;
    auto it = top->find(name);
    return it == top->end() ? nullptr : &*it;
}

namespace {
// A number a float holds: beyond its range it would become an infinity, which no field means and
// which a template cannot even write back.
bool IsFloat(const nlohmann::json& e) {
    return e.is_number() && std::fabs(e.get<double>()) <= std::numeric_limits<float>::max();
}
}  // namespace

void JsonReadArchive::Mismatch(std::string_view name, const char* expected) {
    if (m_errors) m_errors("field '" + std::string(name) + "' should be " + expected);
}

void JsonReadArchive::Value(std::string_view name, bool& v) {
    const json* f = Field(name);
    if (!f) return;
    if (f->is_boolean())
        v = f->get<bool>();
    else if (f->is_number_integer())
        v = f->get<int64_t>() != 0;
    else
        Mismatch(name, "true or false");
}

void JsonReadArchive::Value(std::string_view name, int32_t& v) {
    const json* f = Field(name);
    if (!f) return;
    if (f->is_number_integer()) {
        int64_t x = f->get<int64_t>();
        if (x < INT32_MIN || x > INT32_MAX) return Mismatch(name, "a 32-bit integer");
        v = static_cast<int32_t>(x);
    } else if (f->is_boolean()) {
        v = f->get<bool>() ? 1 : 0;
    } else {
        Mismatch(name, "an integer");
    }
}

void JsonReadArchive::Value(std::string_view name, int64_t& v) {
    const json* f = Field(name);
    if (!f) return;
    if (f->is_number_integer())
        v = f->get<int64_t>();
    else
        Mismatch(name, "an integer");
}

void JsonReadArchive::Value(std::string_view name, float& v) {
    const json* f = Field(name);
    if (!f) return;
    if (IsFloat(*f))
        v = f->get<float>();
    else
        Mismatch(name, "a number");
}

void JsonReadArchive::Value(std::string_view name, double& v) {
    const json* f = Field(name);
    if (!f) return;
    if (f->is_number())
        v = f->get<double>();
    else
        Mismatch(name, "a number");
}

void JsonReadArchive::Value(std::string_view name, std::string& v) {
    const json* f = Field(name);
    if (!f) return;
    if (f->is_string())
        v = f->get<std::string>();
    else if (f->is_null())
        v.clear();
    else
        Mismatch(name, "a text");
}

bool JsonReadArchive::Floats(std::string_view name, float* out, size_t n, size_t minimum) {
    const json* f = Field(name);
    if (!f) return false;
    if (!f->is_array() || f->size() < minimum || f->size() > n) {
        Mismatch(name, "a list of numbers");
        return false;
    }
    for (size_t i = 0; i < f->size(); ++i) {
        if (!IsFloat((*f)[i])) {
            Mismatch(name, "a list of numbers");
            return false;
        }
    }
    for (size_t i = 0; i < f->size(); ++i) out[i] = (*f)[i].get<float>();
    return true;
}

void JsonReadArchive::Value(std::string_view name, Vector2& v) {
    float a[2] = {v.x, v.y};
    if (Floats(name, a, 2, 2)) v = {a[0], a[1]};
}

void JsonReadArchive::Value(std::string_view name, Vector3& v) {
    float a[3] = {v.x, v.y, v.z};
    if (Floats(name, a, 3, 2)) v = {a[0], a[1], a[2]};
}

void JsonReadArchive::Value(std::string_view name, Vector4& v) {
    float a[4] = {v.x, v.y, v.z, v.w};
    if (Floats(name, a, 4, 4)) v = {a[0], a[1], a[2], a[3]};
}

void JsonReadArchive::Value(std::string_view name, Quaternion& v) {
    // Four numbers are a quaternion; three are Euler angles in degrees.
    const json* f = Field(name);
    if (f && f->is_array() && f->size() == 3) {
        float e[3] = {0, 0, 0};
        if (Floats(name, e, 3, 3)) v = Quaternion::Euler(e[0], e[1], e[2]);
        return;
    }
    float a[4] = {v.x, v.y, v.z, v.w};
    if (Floats(name, a, 4, 4)) v = {a[0], a[1], a[2], a[3]};
}

void JsonReadArchive::Value(std::string_view name, Color& v) {
    const json* f = Field(name);
    if (!f) return;
    if (f->is_string()) {
        // "#RRGGBB" or "#RRGGBBAA".
        std::string s = f->get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if ((s.size() == 6 || s.size() == 8) &&
            s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
            uint32_t x = static_cast<uint32_t>(std::stoul(s, nullptr, 16));
            if (s.size() == 6) x = (x << 8) | 0xFF;
            v = Color::FromRGBA32(x);
        } else {
            Mismatch(name, "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])");
        }
        return;
    }
    float a[4] = {v.r, v.g, v.b, 1};
    if (Floats(name, a, 4, 3)) v = {a[0], a[1], a[2], a[3]};
}

void JsonReadArchive::Value(std::string_view name, Rect& v) {
    float a[4] = {v.x, v.y, v.width, v.height};
    if (Floats(name, a, 4, 4)) v = {a[0], a[1], a[2], a[3]};
}

template <class T, class Check>
static void ReadList(const json* f, std::vector<T>& v, Check check,
                     const std::function<void()>& mismatch) {
    if (!f) return;
    if (!f->is_array()) return mismatch();
    std::vector<T> out;
    out.reserve(f->size());
    for (const auto& e : *f) {
        if (!check(e)) return mismatch();
        out.push_back(e.get<T>());
    }
    v = std::move(out);
}

void JsonReadArchive::Value(std::string_view name, std::vector<std::string>& v) {
    ReadList(
        Field(name), v, [](const json& e) { return e.is_string(); },
        [&] { Mismatch(name, "a list of texts"); });
}

void JsonReadArchive::Value(std::string_view name, std::vector<int32_t>& v) {
    ReadList(
        Field(name), v, [](const json& e) { return e.is_number_integer(); },
        [&] { Mismatch(name, "a list of integers"); });
}

void JsonReadArchive::Value(std::string_view name, std::vector<float>& v) {
    ReadList(
        Field(name), v, [](const json& e) { return IsFloat(e); },
        [&] { Mismatch(name, "a list of numbers"); });
}

void JsonReadArchive::Reference(std::string_view name, Object*& target, const RefKind& kind) {
    const json* f = Field(name);
    if (!f) return;
    if (f->is_null()) {
        target = nullptr;
        return;
    }
    if (!f->is_string()) return Mismatch(name, "a path to an object");
    std::string path = f->get<std::string>();
    Object* found = m_resolver ? m_resolver(path, kind) : nullptr;
    if (found == nullptr && m_errors)
        m_errors("field '" + std::string(name) + "': nothing of the right kind at '" + path + "'");
    target = found;
}

void JsonReadArchive::AssetReference(std::string_view name, std::shared_ptr<Asset>& asset,
                                     const TypeInfo& wanted) {
    const json* f = Field(name);
    if (!f) return;
    if (f->is_null()) {
        asset.reset();
        return;
    }
    if (!f->is_string()) return Mismatch(name, "an asset path");
    std::string reference = f->get<std::string>();
    asset = AssetResolver::Find(reference, wanted);
    if (!asset && m_errors)
        m_errors("field '" + std::string(name) + "': no " + std::string(wanted.name) + " at '" +
                 reference + "'");
}

bool JsonReadArchive::BeginArray(std::string_view name, size_t& count) {
    const json* f = Field(name);
    if (!f) return false;
    if (!f->is_array()) {
        Mismatch(name, "a list");
        return false;
    }
    count = f->size();
    m_stack.push_back(f);
    return true;
}

void JsonReadArchive::BeginElement(size_t index) {
    const json* arr = m_stack.back();
    m_stack.push_back(&(*arr)[index]);
}

void JsonReadArchive::EndElement() {
    m_stack.pop_back();
}
void JsonReadArchive::EndArray() {
    m_stack.pop_back();
}

bool JsonReadArchive::BeginObject(std::string_view name) {
    const json* f = Field(name);
    if (!f) return false;
    if (!f->is_object()) {
        Mismatch(name, "an object");
        return false;
    }
    m_stack.push_back(f);
    return true;
}

void JsonReadArchive::EndObject() {
    m_stack.pop_back();
}

JsonWriteArchive::JsonWriteArchive(json& out, PathOf pathOf) : m_pathOf(std::move(pathOf)) {
    if (!out.is_object()) out = json::object();
    m_stack.push_back(&out);
}

void JsonWriteArchive::Put(std::string_view name, json value) {
    json* top = m_stack.back();
    if (name.empty())
        *top = std::move(value);
    else
        (*top)[std::string(name)] = std::move(value);
}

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
