/*
 * Turns one JSON row of the guide table into typed fields in two steps. FromJson copies the
 * columns as they stand, then Reset splits the raw texts into name lists, tip texts and offsets,
 * so Reset has to run after FromJson. Semicolons separate entries and commas separate the values
 * inside one. A tip with the wrong number of parts is logged and the row goes on, while a bad hand
 * entry or an unreadable number throws std::runtime_error out of Reset.
 */
#include "framework/content/GuideTableConfig.h"

#include <stdexcept>

#include "framework/core/Log.h"
#include "framework/core/UtilityNumber.h"

namespace Pellimorne::Framework::TableConfig {

namespace {

// Splits on the separator, keeping empty pieces.
std::vector<std::string> Split(const std::string& text, char separator) {
    // The result has at least one piece: "a;;b" gives "a", "", "b", "x;" gives "x", "", and an
    // empty text gives a single empty piece. Callers therefore test a column for empty before they
    // split it.
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Without the test for empty, a blank column would become a list holding one empty name. Commas
// are left alone, so "ClickEvent,Btn_Ok" stays one name.
GuideTableConfig::Names SplitNames(const std::string& raw) {
    if (raw.empty()) return std::nullopt;
    return Split(raw, ';');
}

// Throws instead of falling back to 0, so a mistyped number can't pass as a real coordinate;
// `field` serves only to name the column in the message.
float ParseFloat(const std::string& text, const char* field) {
    float value = 0;
    if (!Utility::Number::TryParseFloat(text, value))
        throw std::runtime_error(std::string(field) + ": '" + text + "' is not a number");
    return value;
}

}  // namespace

void GuideTableConfig::FromJson(const nlohmann::json& row) {
    ReadId(row);
    TableRowJson::Read(row, "NextGuide", m_NextGuide);
    TableRowJson::Read(row, "StartPoint", m_StartPoint);
    TableRowJson::Read(row, "EndPoint", m_EndPoint);
    TableRowJson::Read(row, "GuideWindowName", m_GuideWindowName);
    TableRowJson::Read(row, "GuideObjectName_Raw", m_GuideObjectName_Raw);
    TableRowJson::Read(row, "GuideItemName_Raw", m_GuideItemName_Raw);
    TableRowJson::Read(row, "MaskAlpha", m_MaskAlpha);
    TableRowJson::Read(row, "TipDefaultContent_Raw", m_TipDefaultContent_Raw);
    TableRowJson::Read(row, "TipCustomContent_Raw", m_TipCustomContent_Raw);
    TableRowJson::Read(row, "TipHandAnimContent_Raw", m_TipHandAnimContent_Raw);
    TableRowJson::Read(row, "CustomClickEventToNext_Raw", m_CustomClickEventToNext_Raw);
    TableRowJson::Read(row, "CustomEventSend_Raw", m_CustomEventSend_Raw);
    TableRowJson::Read(row, "CustomEventReceivedToNext_Raw", m_CustomEventReceivedToNext_Raw);
    TableRowJson::Read(row, "PreConditionFuncName", m_PreConditionFuncName);
    TableRowJson::Read(row, "PostConditionFuncName", m_PostConditionFuncName);
    TableRowJson::Read(row, "StartFuncName", m_StartFuncName);
    TableRowJson::Read(row, "EndFuncName", m_EndFuncName);
    TableRowJson::Read(row, "CallToNext", m_CallToNext);
    TableRowJson::Read(row, "ConditionToNextKey", m_ConditionToNextKey);
    TableRowJson::Read(row, "ClickWhateverToNext", m_ClickWhateverToNext);
    TableRowJson::Read(row, "ClickHighlightObjectToNext", m_ClickHighlightObjectToNext);
    TableRowJson::Read(row, "HasAudio", m_HasAudio);
}

void GuideTableConfig::Reset() {
    // These lists are assigned outright, so running Reset again replaces them and does not append.
    m_CustomClickEventToNext = SplitNames(m_CustomClickEventToNext_Raw);
    m_CustomEventReceivedToNext = SplitNames(m_CustomEventReceivedToNext_Raw);
    m_CustomEventSend = SplitNames(m_CustomEventSend_Raw);
    m_GuideObjectName = SplitNames(m_GuideObjectName_Raw);
    m_GuideItemName = SplitNames(m_GuideItemName_Raw);

    // A blank column is a valid "no default tip" and is not logged.
    if (m_TipDefaultContent_Raw.empty()) {
        m_TipDefaultContentPos = Engine::Vector3();
        m_TipDefaultContentTxt.clear();
    } else {
        auto parts = Split(m_TipDefaultContent_Raw, ',');
        // Exactly four parts are needed, so the tip text can't contain a comma: "1.5,2,0,Hi" gives
        // the position (1.5, 2, 0) and "Hi", while "1,2,0,Hi,there" has five parts and is logged.
        if (parts.size() == 4) {
            m_TipDefaultContentPos = Engine::Vector3(ParseFloat(parts[0], "TipDefaultContent_Raw"),
                                                     ParseFloat(parts[1], "TipDefaultContent_Raw"),
                                                     ParseFloat(parts[2], "TipDefaultContent_Raw"));
            m_TipDefaultContentTxt = parts[3];
        } else {
            Log::Error(
                "TipDefaultContent_Raw wrong, should using ','to split and have four values");
        }
    }

    m_TipCustomObjectName.clear();
    m_TipCustomContentTxt.clear();
    if (!m_TipCustomContent_Raw.empty()) {
        auto entries = Split(m_TipCustomContent_Raw, ';');
        // Both lists get their full length first, so index i stands for entry i in each even when
        // an entry is bad. "Txt_a,Hello;broken;Txt_b,World" gives three slots with the middle one
        // none in both lists.
        m_TipCustomObjectName.assign(entries.size(), std::nullopt);
        m_TipCustomContentTxt.assign(entries.size(), std::nullopt);
        for (size_t i = 0; i < entries.size(); ++i) {
            auto parts = Split(entries[i], ',');
            // A semicolon at the end adds an empty last entry, which has one part and so is logged
            // and left none.
            if (parts.size() == 2) {
                m_TipCustomObjectName[i] = parts[0];
                m_TipCustomContentTxt[i] = parts[1];
            } else {
                Log::Error(
                    "TipCustomContent_Raw wrong, should using ','to split and have 2 values");
            }
        }
    }

    m_TipHandAnimObjectName.clear();
    m_TipHandAnimTargetName.clear();
    m_TipHandAnimOffset.clear();
    if (!m_TipHandAnimContent_Raw.empty()) {
        auto entries = Split(m_TipHandAnimContent_Raw, ';');
        for (const auto& entry : entries) {
            auto parts = Split(entry, ',');
            // The third part has to be present but may be blank: "Hand,Btn_Go," splits into three
            // and passes, "Hand,Btn_Go" splits into two and throws.
            if (parts.size() < 3)
                throw std::runtime_error("TipHandAnimContent_Raw: the entry '" + entry +
                                         "' needs an object, a target and an offset");
            Engine::Vector3 offset;
            // A blank third part means no offset and leaves the vector at zero. Otherwise x, y and
            // z are parts 2, 3 and 4, so five parts are needed; parts after those are ignored.
            if (!parts[2].empty()) {
                if (parts.size() < 5)
                    throw std::runtime_error("TipHandAnimContent_Raw: the entry '" + entry +
                                             "' needs three offset values");
                offset = Engine::Vector3(ParseFloat(parts[2], "TipHandAnimContent_Raw"),
                                         ParseFloat(parts[3], "TipHandAnimContent_Raw"),
                                         ParseFloat(parts[4], "TipHandAnimContent_Raw"));
            }
            // Appended only after the whole entry has parsed, which keeps the three lists the same
            // length, with one index for one entry. When a later entry throws, the earlier ones
            // are already in the lists.
            m_TipHandAnimObjectName.push_back(parts[0]);
            m_TipHandAnimTargetName.push_back(parts[1]);
            m_TipHandAnimOffset.push_back(offset);
        }
    }
}

}  // namespace Pellimorne::Framework::TableConfig
