/*
 * Decides whether the player may enter the game, from the age, binding result and time in the
 * latest server answer. CheckYoungAge sends the query; its success step reads those fields, so
 * they must be filled in before it is called, and then it enters the game or opens the binding or
 * limit window. Binding leads back into CheckYoungAge, so the server's new answer decides.
 * Failures repeat the stored query up to a limit. The offline identity-number check stands apart
 * and uses none of this state.
 */
#include "app/shell/YoungAgeMgr.h"

#include <array>
#include <cctype>
#include <vector>

#include "app/shell/AppBoot.h"
#include "app/shell/AppHooks.h"
#include "app/shell/DataRecordComponent.h"
#include "app/shell/TimerComponent.h"
#include "engine/WallClock.h"
#include "framework/ui/FloatMessage.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIWindowBase.h"

namespace Pellimorne::App {

namespace {

using AppComponent::AppBoot;
using Framework::UI::UIManager;

constexpr const char* kLimitWindow = "YoungAgeLimitWindow";
constexpr const char* kBindWindow = "YoungAgeLimitBindIDCardWindow";
constexpr float kRetrySeconds = 1.0f;
constexpr int32_t kMaxFailures = 3;

void AfterScaled(float seconds, std::function<void()> action) {
    if (auto* timer = AppBoot::Timer()) {
        timer->Post2Scale(
            Framework::Timer::TimerCallback([action = std::move(action)](int32_t) { action(); }),
            seconds);
    }
}

// The cast matters because isdigit is undefined for negative char values, which the bytes of
// non-ASCII text can be. Empty input fails.
bool AllDigits(std::string_view s) {
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return !s.empty();
}

// Expects digits only. The callers check that first and pass at most four, so the value can't
// overflow.
int ToInt(std::string_view digits) {
    int v = 0;
    for (char c : digits) v = v * 10 + (c - '0');
    return v;
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool IsDate(int year, int month, int day) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes the table below.
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    // February ends on the 29th in 2024 and on the 28th in 2023; 2000 counts as a leap year and
    // 1900 does not.
    const int last = kDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
    return day <= last;
}

bool KnownRegion(std::string_view two) {
    // Two-digit codes with a one-character separator, read in steps of three: offset 0 is 11,
    // offset 3 is 22. A new code must keep that spacing, also where the two literals join.
    static constexpr std::string_view kRegions =
        "11x22x35x44x53x12x23x36x45x54x13x31x37x46x61x14x32x41x50x62x15x33x42x51x63x21x34x43x52x64"
        "x65x71x81x82x91";
    for (size_t i = 0; i + 2 <= kRegions.size(); i += 3)
        if (kRegions.substr(i, 2) == two) return true;
    return false;
}

// The check character of GB 11643 over the first 17 digits.
char CheckCharacter(std::string_view first17) {
    static constexpr std::array<int, 17> kWeights = {7, 9, 10, 5,  8, 4, 2, 1, 6,
                                                     3, 7, 9,  10, 5, 8, 4, 2};
    static constexpr std::string_view kCodes = "10X98765432";
    int sum = 0;
    // Needs 17 digits. The weights add up to 100, so the sum is at most 900. A remainder of 0
    // picks '1', 1 picks '0' and 2 picks 'X'.
    for (size_t i = 0; i < 17; ++i) sum += (first17[i] - '0') * kWeights[i];
    return kCodes[sum % 11];
}

// Needs exactly 18 characters, which the caller checks. Characters 0-1 are the region, 6-13 the
// birth date as year, month and day, and 17 the check character.
bool Valid18(std::string_view id) {
    const std::string_view body = id.substr(0, 17);
    if (!AllDigits(body) || body[0] == '0') return false;
    const char last = id[17];
    const bool lastIsX = last == 'x' || last == 'X';
    if (!lastIsX && !std::isdigit(static_cast<unsigned char>(last))) return false;
    if (!KnownRegion(id.substr(0, 2))) return false;
    if (!IsDate(ToInt(id.substr(6, 4)), ToInt(id.substr(10, 2)), ToInt(id.substr(12, 2))))
        return false;
    const char expected = CheckCharacter(body);
    // The table holds only a capital X, so a typed 'x' is compared as 'X'.
    return lastIsX ? expected == 'X' : expected == last;
}

// The 15-digit form has no check character, so only the region and the birth date can be tested.
bool Valid15(std::string_view id) {
    if (!AllDigits(id) || id[0] == '0') return false;
    if (!KnownRegion(id.substr(0, 2))) return false;
    // A two-digit year reads as 2000-2049 or 1950-1999, as the platform's calendar takes it.
    const int yy = ToInt(id.substr(6, 2));
    // For example, 49 becomes 2049 and 50 becomes 1950.
    const int year = yy < 50 ? 2000 + yy : 1900 + yy;
    return IsDate(year, ToInt(id.substr(8, 2)), ToInt(id.substr(10, 2)));
}

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

bool IsAsciiBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

std::string YoungAgeMgr::Trim(std::string_view text) {
    // ASCII white space and U+3000, the ideographic space a Chinese keyboard types.
    for (;;) {
        // One blank goes per pass, so mixed runs of both kinds are removed. Blanks inside the text
        // stay, and text made only of blanks ends up empty.
        if (!text.empty() && IsAsciiBlank(text.front())) {
            text.remove_prefix(1);
        } else if (text.starts_with(kIdeographicSpace)) {
            text.remove_prefix(kIdeographicSpace.size());
        } else {
            break;
        }
    }
    for (;;) {
        if (!text.empty() && IsAsciiBlank(text.back())) {
            // Dropping a single byte can't split a UTF-8 character, since the bytes of a
            // multi-byte character are never ASCII.
            text.remove_suffix(1);
        } else if (text.ends_with(kIdeographicSpace)) {
            text.remove_suffix(kIdeographicSpace.size());
        } else {
            break;
        }
    }
    return std::string(text);
}

bool YoungAgeMgr::IsIdCardValidOffline(std::string_view id) {
    const std::string trimmed = Trim(id);
    // The size counts bytes, so full-width digits, three bytes each in UTF-8, are not taken for
    // plain ones.
    if (trimmed.size() == 18) return Valid18(trimmed);
    if (trimmed.size() == 15) return Valid15(trimmed);
    return false;
}

bool YoungAgeMgr::CheckGameTimerCanEnter() const {
    // The rule is about Beijing time: a device in another zone, or a zone with summer time,
    // changes nothing.
    const Engine::WallClock::Fields local =
        Engine::WallClock::ToFields((m_currentTime + kChinaOffsetSeconds) * 1000);
    // Sunday is day 0, so this covers Friday to Sunday. On those days 20:59 still passes and 21:00
    // does not.
    const bool weekend = local.dayOfWeek == 5 || local.dayOfWeek == 6 || local.dayOfWeek == 0;
    return weekend && local.hour < 21;
}

void YoungAgeMgr::CheckYoungAge(Action enterGame) {
    // Kept as a member so that a failed query can be repeated with the same enterGame.
    _reCheckAge = Action([this, enterGame] {
        AppHooks::Net()->SendTask_YoungAgeLimit_GetRequest(
            [this, enterGame] { OnGetInfoSuccess(enterGame); }, [this] { OnGetInfoFaild(); });
    });
    _reCheckAge();
}

void YoungAgeMgr::OnGetInfoSuccess(Action enterGame) {
    // An answer ends the run of failures: a later check gets its retries again.
    _count = 0;
    if (m_age >= AgeLimit && m_result == kResultVerified) {
        EnterGame(enterGame);
        return;
    }
    if (m_result == kResultNotBound) {
        // Run by the binding window's done button: it asks the server again instead of assuming
        // the outcome.
        Action next([this, enterGame] { CheckYoungAge(enterGame); });
        UIManager::OpenUIWindow(kBindWindow, nullptr, {std::any(false), std::any(next)});
        return;
    }
    // Opened without an action, the limit window shows the refusal or the time notice, and neither
    // leads into the game.
    if (IsNotEnoughAge() || !CheckGameTimerCanEnter()) {
        UIManager::OpenUIWindow(kLimitWindow, nullptr, {});
        return;
    }
    // Passing an action is what makes the same window show the continue notice, whose button then
    // enters the game.
    Action enter([enterGame] { EnterGame(enterGame); });
    UIManager::OpenUIWindow(kLimitWindow, nullptr, {std::any(enter)});
}

void YoungAgeMgr::EnterGame(const Action& enterGame) {
    // The binding window opened at start does not close itself; once the player is let in it
    // has done its work.
    if (Framework::UI::UIWindowBase* bind = UIManager::GetUI(kBindWindow))
        UIManager::CloseUIWindow(bind, true, nullptr, {});
    if (enterGame) enterGame();
}

void YoungAgeMgr::OnGetInfoFaild() {
    ++_count;
    // The first and second failures in a row each schedule another query; the third shows the
    // toast and schedules nothing.
    if (_count >= kMaxFailures) {
        Framework::UI::FloatMessage::Show(kNoNetworkToast, 2);
        return;
    }
    AfterScaled(kRetrySeconds, [this] {
        if (_reCheckAge) _reCheckAge();
    });
}

void YoungAgeMgr::OnGameCheckInfo() {
    // Passes no failure step, so a failed query during play adds nothing to _count and starts no
    // retry here.
    AppHooks::Net()->SendTask_YoungAgeLimit_GetRequest([this] { OnGameGetInfoSuccess(); }, nullptr);
}

void YoungAgeMgr::OnGameGetInfoSuccess() {
    _count = 0;
    // A verified player of sufficient age sees nothing, and play goes on.
    if (m_age >= AgeLimit && m_result == kResultVerified) return;
    UIManager::OpenUIWindow(kLimitWindow, nullptr, {});
}

bool YoungAgeMgr::IsBindIdCard() const {
    auto* records = AppBoot::DataRecord();
    return records != nullptr && records->GetBool("ID_IS_BIND", false);
}

int32_t YoungAgeMgr::GetUserAge() const {
    auto* records = AppBoot::DataRecord();
    // -1 means the age is not known, whether the record or the whole component is absent.
    return records != nullptr ? records->GetInt("ID_AGE", -1) : -1;
}

}  // namespace Pellimorne::App
