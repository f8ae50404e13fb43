#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Archive.h"

namespace Engine {

// Reads a component's fields from a JSON object. Missing fields keep their values; a field of the
// wrong kind is reported once through the error callback and keeps its value too.
class JsonReadArchive : public Archive {
public:
    using Resolver = std::function<Object*(const std::string& path, const RefKind& kind)>;
    using ErrorSink = std::function<void(const std::string& message)>;

    JsonReadArchive(const nlohmann::json& object, Resolver resolver, ErrorSink errors);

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
    const nlohmann::json* Field(std::string_view name);
    void Mismatch(std::string_view name, const char* expected);
    bool Floats(std::string_view name, float* out, size_t n, size_t minimum);

    std::vector<const nlohmann::json*> m_stack;
    Resolver m_resolver;
    ErrorSink m_errors;
};

// Writes a component's fields into a JSON object.
class JsonWriteArchive : public Archive {
public:
    using PathOf = std::function<std::string(Object* target)>;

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
    void Value(std::string_view name, Quaternion& v) override {
        Put(name, nlohmann::json::array({v.x, v.y, v.z, v.w}));
    }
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
    bool BeginArray(std::string_view name, size_t& count) override;
    void BeginElement(size_t index) override;
    void EndElement() override;
    void EndArray() override;
    bool BeginObject(std::string_view name) override;
    void EndObject() override;
    using Archive::Value;

private:
    void Put(std::string_view name, nlohmann::json value);
    std::vector<nlohmann::json*> m_stack;
    PathOf m_pathOf;
};

}  // namespace Engine
