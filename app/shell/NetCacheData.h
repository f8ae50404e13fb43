#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/data/IObjectDataRecord.h"

namespace Pellimorne::App {

// The saved cache of the player's balances and invite code (nothing fills it yet). Texts never
// set are stored as null.
class NetCacheData : public Framework::IObjectDataRecord {
    PELLI_TYPE(NetCacheData, "Pellimorne.App.NetCacheData")
public:
    void InitializeData() override {}
    void OnLoadDataFinish() override {}

    float money_balance = 0;
    int32_t gold_balance = 0;
    std::optional<std::string> invite_code;
    std::optional<std::string> invite_link;
};

inline void to_json(nlohmann::json& j, const NetCacheData& d) {
    auto text = [](const std::optional<std::string>& s) {
        return s ? nlohmann::json(*s) : nlohmann::json(nullptr);
    };
    j = nlohmann::json{{"money_balance", d.money_balance},
                       {"gold_balance", d.gold_balance},
                       {"invite_code", text(d.invite_code)},
                       {"invite_link", text(d.invite_link)}};
}

// Throws on a member of the wrong kind, so the store keeps the unreadable text aside.
inline void from_json(const nlohmann::json& j, NetCacheData& d) {
    auto text = [&j](const char* key) -> std::optional<std::string> {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return std::nullopt;
        return it->get<std::string>();
    };
    d.money_balance = j.value("money_balance", 0.0f);
    if (j.contains("gold_balance") && !j["gold_balance"].is_number_integer()) {
        throw nlohmann::json::type_error::create(302, "gold_balance is not an integer", &j);
    }
    d.gold_balance = j.value("gold_balance", 0);
    d.invite_code = text("invite_code");
    d.invite_link = text("invite_link");
}

}  // namespace Pellimorne::App
