#pragma once

#include "app/shell/NetCacheData.h"
#include "framework/data/ObjectDataRecord.h"

namespace Pellimorne::App {

// The saved cache record, stored under "Pellimorne.App.NetCacheData".
class NetCacheDataController : public Framework::ObjectDataRecord<NetCacheData> {
    PELLI_TYPE(NetCacheDataController, "Pellimorne.App.NetCacheDataController")
public:
    void OnLoadDataFinish() override {}
    void OnTableDelayReadDone() {}
    // In memory; stored at the next save of the data records.
    void SetGoldAndMoney_Balance(int32_t gold, float money) {
        Data().gold_balance = gold;
        Data().money_balance = money;
    }
};

}  // namespace Pellimorne::App
