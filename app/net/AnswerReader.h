#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace Pellimorne::AppComponent {

// Strict mapping of a server answer onto a record: exact keys, unknown keys skipped, absent keys
// at zero; an int or long takes an integer in its range only, a float any finite number, a bool
// only true or false, a text a string (a null reads as empty), a record an object or null, a list
// an array of objects or null. Members that hold money are checked as amounts as well (below).
// Anything else fails the whole answer, and the caller's record is left as it was.
namespace AnswerReader {

// The deepest nesting an answer may have; deeper bodies are refused before they are parsed.
constexpr int kMaxDepth = 64;

// Parses a body: nullopt when it is not JSON (invalid UTF-8 included) or nests too deep.
std::optional<nlohmann::json> Parse(std::string_view body);

// ---- amounts ----
// Money in an answer must be a balance the game can hold: a number, not negative, and at most
// the bound of its unit. Server units (gold, coupons, the 0.00001-yuan units of a cash reward;
// 100000 gold make a yuan) are bounded at 1e9, which is 10 000 yuan; texts in yuan at 10 000.
// No withdrawal product comes near either. An amount text is a plain decimal ("120", "0.30"); an
// empty text means none. An amount that fails refuses the whole answer, so the store keeps the
// last good one and the windows go on showing it.
enum class Unit { Units, Yuan };
constexpr int64_t kMaxAmountUnits = 1'000'000'000;
constexpr double kMaxAmountYuan = 10'000;

// What is wrong with an amount ("negative", "not a number", "beyond the bound"), or nullopt.
std::optional<std::string> AmountFault(int64_t value, Unit unit);
std::optional<std::string> AmountFault(double value, Unit unit);
std::optional<std::string> AmountFault(const std::string& text, Unit unit);
inline std::optional<std::string> AmountFault(int32_t value, Unit unit) {
    return AmountFault(int64_t(value), unit);
}
inline std::optional<std::string> AmountFault(float value, Unit unit) {
    return AmountFault(double(value), unit);
}
// The fault of a JSON value that did not read into an amount member.
std::string UnreadAmountFault(const nlohmann::json& value, Unit unit);

// Why the last read of this thread failed: the member's path in the answer
// ("data.coin_brief.gold_balance", "data.task_list[2].reward") and what was wrong with it. No
// value is kept, so nothing of an answer reaches a log through it.
struct Refusal {
    std::string path;
    std::string reason;
    bool empty() const { return path.empty() && reason.empty(); }
    // "data.coin_brief.gold_balance: negative"
    std::string Describe() const;
};
Refusal& LastRefusal();
// Starts a read of a whole answer: forgets the last refusal.
inline void BeginRead() {
    LastRefusal() = Refusal{};
}
// Called as a failure travels out of the members: the innermost reason stays, the path grows.
void NoteReason(const std::string& reason);
void NoteMember(const char* key);
void NoteIndex(size_t index);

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
        if (!ReadRecord(v[i], items[i])) {
            NoteIndex(i);
            return false;
        }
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
        if (!m_ok) {
            NoteReason("of the wrong type");
            NoteMember(key);
        }
    }
    // A member that holds money: read as any member, then checked as an amount of its unit.
    template <class M>
    void operator()(const char* key, M& member, Unit unit) {
        if (!m_ok) return;
        auto it = m_object.find(key);
        if (it == m_object.end()) return;
        M value{};
        if (!ReadValue(*it, value)) {
            // A text amount given something else is of the wrong type; a number member's fault
            // says what kind of number it was.
            NoteReason(std::is_same_v<M, std::string> ? std::string("of the wrong type")
                                                      : UnreadAmountFault(*it, unit));
        } else if (auto fault = AmountFault(value, unit)) {
            NoteReason(*fault);
        } else {
            member = std::move(value);
            return;
        }
        m_ok = false;
        NoteMember(key);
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
    BeginRead();
    auto parsed = Parse(body);
    if (!parsed) {
        NoteReason("not JSON");
        return std::nullopt;
    }
    T root{};
    if (!ReadRecord(*parsed, root)) return std::nullopt;
    return root;
}

}  // namespace AnswerReader

// Declares the members a record reads, in declaration order: NET_FIELDS(F(a), F(b)).
#define NET_FIELD(name) visitor(#name, name)
// A member that holds money, in the server's units or in yuan (see AnswerReader's amounts).
#define NET_UNITS(name) visitor(#name, name, ::Pellimorne::AppComponent::AnswerReader::Unit::Units)
#define NET_YUAN(name) visitor(#name, name, ::Pellimorne::AppComponent::AnswerReader::Unit::Yuan)
#define NET_FIELDS(...)      \
    template <class V>       \
    void Visit(V& visitor) { \
        (void)visitor;       \
        (__VA_ARGS__);       \
    }

}  // namespace Pellimorne::AppComponent
