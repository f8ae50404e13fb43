#pragma once

#include "app/play/AAssetTableConfig.h"

namespace Pellimorne::App {

// The pooled effect played when a tile of a kind is cleared.
class BoomTableConfig : public AAssetTableConfig {
    PELLI_TYPE(BoomTableConfig, "Pellimorne.App.BoomTableConfig")
};

}  // namespace Pellimorne::App
