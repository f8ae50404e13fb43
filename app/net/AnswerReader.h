#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Pellimorne::AppComponent {

// Strict mapping of a server answer onto a record: exact keys, unknown keys skipped, absent keys
// at zero; an int or long takes an integer in its range only, a float any finite number, a bool
// only true or false, a text a string (a null reads as empty), a record an object or null, a list
// an array of objects or null. Anything else fails the whole answer, and the caller's record is
// left as it was.
namespace AnswerReader {

// The deepest nesting an answer may have; deeper bodies are refused before they are parsed.
constexpr int kMaxDepth = 64;

// Parses a body: nullopt when it is not JSON (invalid UTF-8 included) or nests too deep.
std::optional<nlohmann::json> Parse(std::string_view body);

class Visitor;

template <class T>
bool ReadRecord(const nlohmann::json& value, T& out);

inline bool ReadValue(const nlohmann::json& v, int32_t& out) {
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())) return false;
        out = int32_t(v.get<uint64_t>());
        return true;
    }
    if (!v.is_number_integer()) return false;
    int64_t x = v.get<int64_t>();
    if (x < std::numeric_limits<int32_t>::min() || x > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    out = int32_t(x);
    return true;
}
inline bool ReadValue(const nlohmann::json& v, int64_t& out) {
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) return false;
        out = int64_t(v.get<uint64_t>());
        return true;
    }
    if (!v.is_number_integer()) return false;
    out = v.get<int64_t>();
    return true;
}
inline bool ReadValue(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    double x = v.get<double>();
    if (!(x >= -double(std::numeric_limits<float>::max()) &&
          x <= double(std::numeric_limits<float>::max()))) {
        return false;
    }
    out = float(x);
    return true;
}
inline bool ReadValue(const nlohmann::json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}
inline bool ReadValue(const nlohmann::json& v, std::string& out) {
    if (v.is_null()) {
        out.clear();
        return true;
    }
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}
template <class T>
bool ReadValue(const nlohmann::json& v, std::shared_ptr<T>& out) {
    if (v.is_null()) {
        out.reset();
        return true;
    }
    auto record = std::make_shared<T>();
    if (!ReadRecord(v, *record)) return false;
    out = std::move(record);
    return true;
}
template <class T>
bool ReadValue(const nlohmann::json& v, std::optional<std::vector<T>>& out) {
    if (v.is_null()) {
        out.reset();
        return true;
    }
    if (!v.is_array()) return false;
    std::vector<T> items(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        if (!ReadRecord(v[i], items[i])) return false;
    }
    out = std::move(items);
    return true;
}

// Reads the members a record declares (through its Visit) from an object.
class Visitor {
public:
    explicit Visitor(const nlohmann::json& object) : m_object(object) {}
    template <class M>
    void operator()(const char* key, M& member) {
        if (!m_ok) return;
        auto it = m_object.find(key);
        if (it == m_object.end()) return;
        m_ok = ReadValue(*it, member);
    }
    bool Ok() const { return m_ok; }

private:
    const nlohmann::json& m_object;
    bool m_ok = true;
};

// A record is read into a fresh copy and handed over only when every member fits.
template <class T>
bool ReadRecord(const nlohmann::json& value, T& out) {
    if (!value.is_object()) return false;
    T record{};
    Visitor visitor(value);
    record.Visit(visitor);
    if (!visitor.Ok()) return false;
    out = std::move(record);
    return true;
}

// An envelope whose data is a flag or a number: a missing data reads as false or 0, a null fails.
template <class T>
bool ReadPlainData(const nlohmann::json& root, T& out) {
    auto it = root.find("data");
    if (it == root.end()) {
        out = T{};
        return true;
    }
    return ReadValue(*it, out);
}

// Reads a whole answer body into an envelope record.
template <class T>
std::optional<T> FromJson(std::string_view body) {
    auto parsed = Parse(body);
    if (!parsed) return std::nullopt;
    T root{};
    if (!ReadRecord(*parsed, root)) return std::nullopt;
    return root;
}

}  // namespace AnswerReader

// Declares the members a record reads, in declaration order: NET_FIELDS(F(a), F(b)).
#define NET_FIELD(name) visitor(#name, name)
#define NET_FIELDS(...)      \
    template <class V>       \
    void Visit(V& visitor) { \
        (void)visitor;       \
        (__VA_ARGS__);       \
    }

}  // namespace Pellimorne::AppComponent
