#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Archive.h"
#include "engine/Asset.h"
#include "engine/TypeInfo.h"

namespace Engine {

// A settings asset (.asset): a JSON object of its fields. A typed settings class derives from
// this, lists its fields in Serialize and is registered with Register<T>(), so that loading the
// file as that type fills an object of it; loaded as SettingsAsset itself it keeps only the JSON.
class SettingsAsset : public Asset {
    PELLI_TYPE(SettingsAsset, "Engine.SettingsAsset")
public:
    virtual void Serialize(Archive&) {}

    // The object as read from the file.
    const nlohmann::json& Fields() const { return m_fields; }

    // Fills the fields from a JSON object; false (with the reason) when it is not one. A field of
    // the wrong kind keeps its value and is reported through the error log.
    bool Read(const nlohmann::json& object, const std::string& source, std::string* error);

    template <class T>
    static void Register() {
        TypeRegistry<SettingsAsset>::Instance().Register<T>();
    }
    // A blank object of a registered settings type (or of SettingsAsset itself); null otherwise.
    static std::unique_ptr<SettingsAsset> Create(const TypeInfo& type);

private:
    nlohmann::json m_fields = nlohmann::json::object();
};

}  // namespace Engine
