/*
 * Declares the archives that carry named fields to and from JSON. The reading one is a template
 * that touches its document only through JsonAccess, so the same field rules serve a nlohmann tree
 * and a JsonView. The writing one builds nlohmann trees, and its Value overloads all end in Put.
 * Neither owns its document: their stacks hold handles or pointers into it, so it must outlive the
 * archive and must not be restructured by others in the meantime.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Archive.h"
#include "engine/JsonView.h"

namespace Engine {

// How the read archive reaches into a document: a handle to a value (`Handle`, false when
// absent), its kind, its contents and its members.
template <class Doc>
struct JsonAccess;

// A handle is a plain pointer into the tree, null when absent. The getters throw nlohmann's type
// error on a value of the wrong kind, so callers check Node(h) first.
template <>
struct JsonAccess<nlohmann::json> {
    using Handle = const nlohmann::json*;
    static Handle Of(const nlohmann::json& value) { return &value; }
    static const nlohmann::json& Node(Handle h) { return *h; }
    static Handle Member(Handle h, std::string_view name) {
        // Looking up a name in a value that is not an object counts as absent rather than as an
        // error.
        if (!h->is_object()) return nullptr;
        auto it = h->find(name);
        return it == h->end() ? nullptr : &*it;
    }
    // The index is not checked: it must be below the array's size.
    static Handle Element(Handle h, size_t i) { return &(*h)[i]; }
    static bool Bool(Handle h) { return h->get<bool>(); }
    static int64_t Integer(Handle h) { return h->get<int64_t>(); }
    static double Number(Handle h) { return h->get<double>(); }
    static float Float(Handle h) { return h->get<float>(); }
    // The view points at the string stored in the tree, so it lasts only as long as that value is
    // unchanged. Taking it by reference avoids a copy.
    static std::string_view Text(Handle h) { return h->get_ref<const std::string&>(); }
    template <class Fn>
    static void ForEach(Handle h, Fn&& fn) {
        for (const auto& e : *h) fn(&e);
    }
};

// A handle is a Ref, itself the node, passed by value. An absent one tests false, as the null
// pointer does for a json tree.
template <>
struct JsonAccess<JsonView> {
    using Handle = JsonView::Ref;
    static Handle Of(JsonView::Ref value) { return value; }
    static JsonView::Ref Node(Handle h) { return h; }
    static Handle Member(Handle h, std::string_view name) { return h.find(name); }
    // Ref::at walks from the first element on each call, so ForEach is the cheaper way through a
    // long list.
    static Handle Element(Handle h, size_t i) { return h.at(i); }
    static bool Bool(Handle h) { return h.boolean(); }
    static int64_t Integer(Handle h) { return h.integer(); }
    static double Number(Handle h) { return h.number(); }
    // Converting a double beyond float range is undefined, so the archive checks the range before
    // it calls this.
    static float Float(Handle h) { return static_cast<float>(h.number()); }
    static std::string_view Text(Handle h) { return h.text(); }
    template <class Fn>
    static void ForEach(Handle h, Fn&& fn) {
        for (JsonView::Ref e : h) fn(e);
    }
};

// Reads a component's fields from a JSON object, of a tree of values or of a JsonView. Missing
// fields keep their values; a field of the wrong kind is reported once through the error callback
// and keeps its value too.
template <class Doc>
class BasicJsonReadArchive : public Archive {
public:
    using Access = JsonAccess<Doc>;
    using Handle = typename Access::Handle;
    using Resolver = std::function<Object*(const std::string& path, const RefKind& kind)>;
    using ErrorSink = std::function<void(const std::string& message)>;

    // The object becomes the bottom of the stack, where the outermost names are looked up. Either
    // callback may be empty: without a resolver no reference is found, and without an error sink
    // mismatches pass silently.
    template <class Value>
    BasicJsonReadArchive(const Value& object, Resolver resolver, ErrorSink errors)
        : m_resolver(std::move(resolver)), m_errors(std::move(errors)) {
        m_stack.push_back(Access::Of(object));
    }

    bool IsReading() const override { return true; }
    void Value(std::string_view name, bool& v) override;
    void Value(std::string_view name, int32_t& v) override;
    void Value(std::string_view name, int64_t& v) override;
    void Value(std::string_view name, float& v) override;
    void Value(std::string_view name, double& v) override;
    void Value(std::string_view name, std::string& v) override;
    void Value(std::string_view name, Vector2& v) override;
    void Value(std::string_view name, Vector3& v) override;
    void Value(std::string_view name, Vector4& v) override;
    void Value(std::string_view name, Quaternion& v) override;
    void Value(std::string_view name, Color& v) override;
    void Value(std::string_view name, Rect& v) override;
    void Value(std::string_view name, std::vector<std::string>& v) override;
    void Value(std::string_view name, std::vector<int32_t>& v) override;
    void Value(std::string_view name, std::vector<float>& v) override;
    void Reference(std::string_view name, Object*& target, const RefKind& kind) override;
    void AssetReference(std::string_view name, std::shared_ptr<Asset>& asset,
                        const TypeInfo& wanted) override;
    bool BeginArray(std::string_view name, size_t& count) override;
    void BeginElement(size_t index) override;
    void EndElement() override;
    void EndArray() override;
    bool BeginObject(std::string_view name) override;
    void EndObject() override;
    using Archive::Value;

private:
    // Every reading method starts here; an empty name stands for the value on top of the stack.
    Handle Field(std::string_view name);
    void Mismatch(std::string_view name, const char* expected);
    // Shared by the vector, quaternion, colour and rectangle overloads; n is the capacity of out
    // as well as the longest list accepted.
    bool Floats(std::string_view name, float* out, size_t n, size_t minimum);
    template <class T, class Check, class Get>
    void List(std::string_view name, std::vector<T>& v, Check check, Get get, const char* expected);

    // The value being read is last. The root stays at the bottom as long as Begin and End calls
    // balance, so back() is always valid.
    std::vector<Handle> m_stack;
    Resolver m_resolver;
    ErrorSink m_errors;
};

// Keeps each including source file from instantiating the class again; the definitions are
// compiled once, in the archive's own source file.
extern template class BasicJsonReadArchive<nlohmann::json>;
extern template class BasicJsonReadArchive<JsonView>;
using JsonReadArchive = BasicJsonReadArchive<nlohmann::json>;
using JsonViewReadArchive = BasicJsonReadArchive<JsonView>;

// Writes a component's fields into a JSON object.
class JsonWriteArchive : public Archive {
public:
    using PathOf = std::function<std::string(Object* target)>;

    // Writes straight into out, which must outlive the archive. An empty pathOf is allowed and
    // makes every object reference null.
    JsonWriteArchive(nlohmann::json& out, PathOf pathOf);

    bool IsReading() const override { return false; }
    void Value(std::string_view name, bool& v) override { Put(name, v); }
    void Value(std::string_view name, int32_t& v) override { Put(name, v); }
    void Value(std::string_view name, int64_t& v) override { Put(name, v); }
    void Value(std::string_view name, float& v) override { Put(name, v); }
    void Value(std::string_view name, double& v) override { Put(name, v); }
    void Value(std::string_view name, std::string& v) override { Put(name, v); }
    void Value(std::string_view name, Vector2& v) override {
        Put(name, nlohmann::json::array({v.x, v.y}));
    }
    void Value(std::string_view name, Vector3& v) override {
        Put(name, nlohmann::json::array({v.x, v.y, v.z}));
    }
    void Value(std::string_view name, Vector4& v) override {
        Put(name, nlohmann::json::array({v.x, v.y, v.z, v.w}));
    }
    // Written as four components, never as Euler angles, so the reader takes its four-number
    // branch and no angle conversion is involved.
    void Value(std::string_view name, Quaternion& v) override {
        Put(name, nlohmann::json::array({v.x, v.y, v.z, v.w}));
    }
    // Written as a list with alpha included, so the reader's default alpha doesn't come into play.
    void Value(std::string_view name, Color& v) override {
        Put(name, nlohmann::json::array({v.r, v.g, v.b, v.a}));
    }
    void Value(std::string_view name, Rect& v) override {
        Put(name, nlohmann::json::array({v.x, v.y, v.width, v.height}));
    }
    void Value(std::string_view name, std::vector<std::string>& v) override { Put(name, v); }
    void Value(std::string_view name, std::vector<int32_t>& v) override { Put(name, v); }
    void Value(std::string_view name, std::vector<float>& v) override { Put(name, v); }
    void Reference(std::string_view name, Object*& target, const RefKind& kind) override;
    void AssetReference(std::string_view name, std::shared_ptr<Asset>& asset,
                        const TypeInfo& wanted) override;
    // Here count is an input, the number of elements to create, whereas the reading archive sets
    // it.
    bool BeginArray(std::string_view name, size_t& count) override;
    void BeginElement(size_t index) override;
    void EndElement() override;
    void EndArray() override;
    bool BeginObject(std::string_view name) override;
    void EndObject() override;
    using Archive::Value;

private:
    void Put(std::string_view name, nlohmann::json value);
    // Points into the caller's tree, with the value being written last. An array or object must
    // not be replaced while a pointer to something inside it is still on the stack.
    std::vector<nlohmann::json*> m_stack;
    PathOf m_pathOf;
};

}  // namespace Engine
