/*
 * Builds the text keys that match UI events to their listeners, and turns the events into JSON and
 * back.
 */
#include "framework/ui/InputUIEventBase.h"

#include <nlohmann/json.hpp>

std::string InputUIEventBase::BuildEventKey(std::string_view UIName, std::string_view ComponentName,
                                            std::string_view pram, InputUIEventType type) {
    std::string key;
    std::string_view typeName = InputUIEventTypeName(type);
    key.reserve(UIName.size() + ComponentName.size() + pram.size() + typeName.size() + 3);
    key.append(UIName).append(".").append(ComponentName).append(".").append(pram).append(".");
    key.append(typeName);
    return key;
}

// Uses KeyType, not m_type, so a subclass can fix the kind in its key.
std::string InputUIEventBase::GetEventKey() {
    return BuildEventKey(m_name, m_compName, m_pram, KeyType());
}

std::string InputUIEventBase::Serialize() {
    nlohmann::json j = nlohmann::json::object();
    j["m_t"] = m_t;
    j["m_eventKey"] = m_eventKey;
    j["m_name"] = m_name;
    j["m_compName"] = m_compName;
    j["m_type"] = static_cast<int32_t>(m_type);
    j["m_pram"] = m_pram;
    return j.dump();
}

// Parsing without exceptions turns bad JSON into a non-object, which returns false with the event
// unchanged. Missing or wrongly typed fields keep their values. The stored m_eventKey is not read
// back.
bool InputUIEventBase::Analysis(const std::string& data) {
    nlohmann::json j = nlohmann::json::parse(data, nullptr, false);
    if (!j.is_object()) return false;
    auto text = [&j](const char* name, std::string& out) {
        if (auto it = j.find(name); it != j.end() && it->is_string()) out = it->get<std::string>();
    };
    text("m_t", m_t);
    text("m_name", m_name);
    text("m_compName", m_compName);
    text("m_pram", m_pram);
    if (auto it = j.find("m_type"); it != j.end() && it->is_number_integer()) {
        int32_t v = it->get<int32_t>();
        if (v >= 0 && v <= static_cast<int32_t>(InputUIEventType::EndDrag))
            m_type = static_cast<InputUIEventType>(v);
    }
    Reset();
    return true;
}
