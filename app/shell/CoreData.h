#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "framework/data/IObjectDataRecord.h"

namespace Pellimorne::App {

// The core record: the privacy consent and two stored money fields.
class CoreData : public Framework::IObjectDataRecord {
    PELLI_TYPE(CoreData, "Pellimorne.App.CoreData")
public:
    void InitializeData() override {
        _isPrivacyAgree = false;
        playerMoney = 100;
        playerMoneyConsume = 0;
    }
    void OnLoadDataFinish() override {}

    bool _isPrivacyAgree = false;
    int32_t playerMoney = 0;
    int32_t playerMoneyConsume = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CoreData, _isPrivacyAgree, playerMoney, playerMoneyConsume)

}  // namespace Pellimorne::App
