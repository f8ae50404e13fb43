#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A read-only JSON document read in one pass over the bytes into one flat array of values, with
// texts pointing into the source where they need no unescaping. It reads templates and scenes
// several times faster than a tree of allocated values; it accepts what a strict JSON reader
// accepts (UTF-8 checked, a leading byte-order mark skipped) and refuses nesting deeper than
// kMaxDepth. The source bytes must outlive the document.
class JsonView {
public:
    static constexpr int kMaxDepth = 512;

    enum class Kind : uint8_t { Null, Bool, Integer, Float, String, Array, Object };

    // One value; containers are followed by their members, in order.
    struct Value {
        std::string_view key;  // the member name inside an object, else empty
        Kind kind = Kind::Null;
        uint32_t end = 0;    // index one past this value and everything inside it
        uint32_t count = 0;  // members of an array or object
        union {
            bool boolean;
            int64_t integer;
            double number;
        };
        std::string_view text;  // a string's text

        Value() : integer(0) {}
    };

    // A value in a document; cheap to copy. A default one is absent.
    class Ref {
    public:
        Ref() = default;
        Ref(const JsonView* doc, uint32_t index) : m_doc(doc), m_index(index) {}

        explicit operator bool() const { return m_doc != nullptr; }
        Kind kind() const { return v().kind; }
        bool is_null() const { return v().kind == Kind::Null; }
        bool is_boolean() const { return v().kind == Kind::Bool; }
        bool is_number_integer() const { return v().kind == Kind::Integer; }
        bool is_number() const { return v().kind == Kind::Integer || v().kind == Kind::Float; }
        bool is_string() const { return v().kind == Kind::String; }
        bool is_array() const { return v().kind == Kind::Array; }
        bool is_object() const { return v().kind == Kind::Object; }
        size_t size() const { return v().count; }

        bool boolean() const { return v().boolean; }
        int64_t integer() const { return v().integer; }
        double number() const {
            return v().kind == Kind::Integer ? static_cast<double>(v().integer) : v().number;
        }
        std::string_view text() const { return v().text; }
        std::string_view key() const { return v().key; }  // the member name, inside an object

        // The member of that name (the last one, when a name repeats); absent if none.
        Ref find(std::string_view name) const;
        // The i-th member of an array or object (walks the members before it).
        Ref at(size_t i) const;

        // Iterates the members of an array or object.
        class Iterator {
        public:
            Iterator(const JsonView* doc, uint32_t index) : m_doc(doc), m_index(index) {}
            Ref operator*() const { return Ref(m_doc, m_index); }
            Iterator& operator++() {
                m_index = m_doc->m_values[m_index].end;
                return *this;
            }
            bool operator!=(const Iterator& o) const { return m_index != o.m_index; }

        private:
            const JsonView* m_doc;
            uint32_t m_index;
        };
        Iterator begin() const { return Iterator(m_doc, m_index + 1); }
        Iterator end() const { return Iterator(m_doc, v().end); }

    private:
        const Value& v() const { return m_doc->m_values[m_index]; }
        const JsonView* m_doc = nullptr;
        uint32_t m_index = 0;
    };

    // Reads the text; false with the reason and its byte offset when it is not valid JSON ("syntax
    // error at byte N: ...") or nests too deep ("nested deeper than 512 levels at byte N").
    bool Parse(std::string_view text, std::string* error);

    Ref Root() const { return m_values.empty() ? Ref() : Ref(this, 0); }

private:
    friend class Reader;
    std::vector<Value> m_values;
    std::string m_unescaped;  // reserved to the source size, so views into it stay valid
};

}  // namespace Engine
