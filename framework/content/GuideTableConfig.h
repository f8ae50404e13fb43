#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "framework/content/ATableConfig.h"
#include "framework/content/TableRowJson.h"

namespace Pellimorne::Framework::TableConfig {

// One step of a tutorial guide. The raw fields come from the table text; Reset derives the lists
// and vectors that the guide system reads.
class GuideTableConfig : public ATableConfig {
    PELLI_TYPE(GuideTableConfig, "Pellimorne.Framework.TableConfig.GuideTableConfig")
public:
    // A list whose raw text is empty is none (nullopt), not an empty list.
    using Names = std::optional<std::vector<std::string>>;
    // A custom tip entry that is not "object,text" leaves its index none.
    using OptionalNames = std::vector<std::optional<std::string>>;

    void Reset() override;
    void FromJson(const nlohmann::json& row);

    PELLI_TABLE_PROPERTY(int32_t, NextGuide, 0)
    PELLI_TABLE_PROPERTY(bool, StartPoint, false)
    PELLI_TABLE_PROPERTY(bool, EndPoint, false)
    PELLI_TABLE_PROPERTY(std::string, GuideWindowName, {})
    PELLI_TABLE_PROPERTY(std::string, GuideObjectName_Raw, {})
    PELLI_TABLE_PROPERTY(std::string, GuideItemName_Raw, {})
    PELLI_TABLE_PROPERTY(float, MaskAlpha, 0)
    PELLI_TABLE_PROPERTY(std::string, TipDefaultContent_Raw, {})
    PELLI_TABLE_PROPERTY(std::string, TipCustomContent_Raw, {})
    PELLI_TABLE_PROPERTY(std::string, TipHandAnimContent_Raw, {})
    PELLI_TABLE_PROPERTY(std::string, CustomClickEventToNext_Raw, {})
    PELLI_TABLE_PROPERTY(std::string, CustomEventSend_Raw, {})
    PELLI_TABLE_PROPERTY(std::string, CustomEventReceivedToNext_Raw, {})
    PELLI_TABLE_PROPERTY(std::string, PreConditionFuncName, {})
    PELLI_TABLE_PROPERTY(std::string, PostConditionFuncName, {})
    PELLI_TABLE_PROPERTY(std::string, StartFuncName, {})
    PELLI_TABLE_PROPERTY(std::string, EndFuncName, {})
    PELLI_TABLE_PROPERTY(bool, CallToNext, false)
    PELLI_TABLE_PROPERTY(bool, ConditionToNextKey, false)
    PELLI_TABLE_PROPERTY(bool, ClickWhateverToNext, false)
    PELLI_TABLE_PROPERTY(bool, ClickHighlightObjectToNext, false)
    PELLI_TABLE_PROPERTY(bool, HasAudio, false)

    // Derived by Reset.
    PELLI_TABLE_PROPERTY(Names, GuideObjectName, std::nullopt)
    PELLI_TABLE_PROPERTY(Names, GuideItemName, std::nullopt)
    PELLI_TABLE_PROPERTY(Names, CustomClickEventToNext, std::nullopt)
    PELLI_TABLE_PROPERTY(Names, CustomEventSend, std::nullopt)
    PELLI_TABLE_PROPERTY(Names, CustomEventReceivedToNext, std::nullopt)
    PELLI_TABLE_PROPERTY(Engine::Vector3, TipDefaultContentPos, {})
    PELLI_TABLE_PROPERTY(std::string, TipDefaultContentTxt, {})
    PELLI_TABLE_PROPERTY(OptionalNames, TipCustomObjectName, {})
    PELLI_TABLE_PROPERTY(OptionalNames, TipCustomContentTxt, {})
    PELLI_TABLE_PROPERTY(std::vector<std::string>, TipHandAnimObjectName, {})
    PELLI_TABLE_PROPERTY(std::vector<std::string>, TipHandAnimTargetName, {})
    PELLI_TABLE_PROPERTY(std::vector<Engine::Vector3>, TipHandAnimOffset, {})
};

}  // namespace Pellimorne::Framework::TableConfig
