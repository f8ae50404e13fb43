#pragma once

#include <cstdint>
#include <string>

namespace Pellimorne::Framework::DataAnalyze {

// The ad kinds the analytics calls name.
enum class AdType : int32_t {
    banner = 0,
    native = 1,
    halfinterstitial = 2,
    fullscreen = 3,
    reward = 4
};

// The member name of the kind ("reward"); the number as text for a value without a name.
inline std::string AdTypeName(AdType type) {
    switch (type) {
        case AdType::banner:
            return "banner";
        case AdType::native:
            return "native";
        case AdType::halfinterstitial:
            return "halfinterstitial";
        case AdType::fullscreen:
            return "fullscreen";
        case AdType::reward:
            return "reward";
    }
    return std::to_string(static_cast<int32_t>(type));
}

// Where a payment came from.
enum class PaySourceType : int32_t {
    AppStore = 1,
    AliPay = 2,
    网银 = 3,
    财付通 = 4,
    移动 = 5,
    联通 = 6,
    电信 = 7,
    Paypal = 8,
    WechatPay = 9,
    Source10 = 10,
    Source11 = 11,
    Source12 = 12
};

}  // namespace Pellimorne::Framework::DataAnalyze
