/*
 * Caches an input event's key on first use and converts the event to and from JSON.
 */
#include "framework/ui/IInputEventBase.h"

#include <nlohmann/json.hpp>

void IInputEventBase::Reset() {
    m_eventKey.clear();
    m_hasKey = false;
}

std::string IInputEventBase::GetEventKey() {
    return std::string(GetTypeInfo().fullName);
}

std::string IInputEventBase::Serialize() {
    nlohmann::json j = nlohmann::json::object();
    j["m_t"] = m_t;
    j["m_eventKey"] = m_eventKey;
    return j.dump();
}

bool IInputEventBase::Analysis(const std::string& data) {
    // Parsing without exceptions turns malformed text into a discarded value, which fails the
    // object test and leaves the event unchanged.
    nlohmann::json j = nlohmann::json::parse(data, nullptr, false);
    if (!j.is_object()) return false;
    if (auto it = j.find("m_t"); it != j.end() && it->is_string()) m_t = it->get<std::string>();
    // The stored key is not read back; EventKey computes it afresh.
    Reset();
    return true;
}

const std::string& IInputEventBase::EventKey() {
    if (!m_hasKey) {
        m_eventKey = GetEventKey();
        m_hasKey = true;
    }
    return m_eventKey;
}
