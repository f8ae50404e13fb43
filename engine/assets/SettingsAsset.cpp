/*
 * Builds settings objects in two steps: Create makes a blank object of the wanted type, and Read
 * fills it by running the type's own Serialize over the JSON.
 */
#include "engine/assets/SettingsAsset.h"

#include "engine/Debug.h"
#include "engine/JsonArchive.h"

namespace Engine {

bool SettingsAsset::Read(const nlohmann::json& object, const std::string& source,
                         std::string* error) {
    if (!object.is_object()) {
        if (error) *error = source + ": a settings asset is a JSON object of its fields";
        return false;
    }
    // Kept before Serialize runs, so an override can already use Fields(). Input that is not an
    // object leaves the earlier fields untouched.
    m_fields = object;
    // Settings assets refer to no scene objects.
    JsonReadArchive ar(
        object, [](const std::string&, const RefKind&) -> Object* { return nullptr; },
        [&source](const std::string& message) { Debug::LogError(source + ": " + message); });
    Serialize(ar);
    return true;
}

std::unique_ptr<SettingsAsset> SettingsAsset::Create(const TypeInfo& type) {
    if (&type == &SettingsAsset::StaticType()) return std::make_unique<SettingsAsset>();
    const auto* entry = TypeRegistry<SettingsAsset>::Instance().Find(type.fullName);
    // The name alone is not enough: the entry must be for this very TypeInfo.
    if (entry == nullptr || entry->type != &type) return nullptr;
    return entry->create();
}

}  // namespace Engine
