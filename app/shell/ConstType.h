/*
 * Gives each constant-table key a number that doubles as its index in the lookup array, and a
 * matching name for text lookups.
 */
#pragma once

#include <cstdint>

#include "app/shell/EnumNames.h"

namespace Pellimorne::App {

// The rows of the constant table, by the Key of each row.
enum class ConstType : int32_t {
    Float_RemoveBlockDuration = 0,
    Int_GoCouneMin = 1,
    Int_GoCouneMax = 2,
    Int_BlockTypeCount = 3,
    Float_TipTime = 4,
    Int_BlocksRow = 5,
    Int_BlockCol = 6,
    Int_OverTarget = 7,
    Int_ExchangeRefreshProp = 8,
    Int_ExchangeRemoveProp = 9,
    Int_ExchangeReplaceProp = 10,
    S_RemovePropTip = 11,
    S_ReplacePropTip = 12,
};

// Values run from 0 to 12 without gaps, hence 13 names in the same order; a new member needs both.
inline constexpr EnumNames<ConstType, 13> kConstTypeNames{
    {"Float_RemoveBlockDuration", "Int_GoCouneMin", "Int_GoCouneMax", "Int_BlockTypeCount",
     "Float_TipTime", "Int_BlocksRow", "Int_BlockCol", "Int_OverTarget", "Int_ExchangeRefreshProp",
     "Int_ExchangeRemoveProp", "Int_ExchangeReplaceProp", "S_RemovePropTip", "S_ReplacePropTip"}};

}  // namespace Pellimorne::App
