/*
 * Checks ID numbers, works out birth dates and ages, and keeps a masked binding of name and number
 * in a device's JSON record. BirthDate expects a plain number, which DecipherIdNumber yields from
 * the field as sent; BindRealName then stores the birth date it is handed without checking it
 * again. RealName reads back either of two record shapes, and HasRealName and RealNameRecord both
 * go through it, so they agree on who is bound. Days are taken in UTC+8, whatever zone the host
 * runs in.
 */
#include "tools/devserver/Identity.h"

#include <ctime>

#include "framework/data/Encrypt.h"
#include "tools/devserver/DevServer.h"

namespace Blokora::DevServer {

using nlohmann::json;

namespace {

constexpr int64_t kZoneOffsetSeconds = 8 * 3600;

// Shifts the clock by eight hours and reads the result as UTC: 16:00 UTC on 1 January is already 2
// January here. tm_year counts from 1900 and tm_mon from 0, so callers add 1900 and 1.
std::tm LocalDay(int64_t nowMs) {
    std::time_t t = static_cast<std::time_t>(nowMs / 1000 + kZoneOffsetSeconds);
    std::tm day{};
    gmtime_r(&t, &day);
    return day;
}

// Does no bounds check; the caller must have tested the length first, as BirthDate does.
bool AllDigits(const std::string& text, size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// The month is tested before it indexes kDays. 29 February passes for 2000 but not for 1900.
bool RealDate(int year, int month, int day) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1900 || month < 1 || month > 12 || day < 1) return false;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

}  // namespace

std::optional<std::string> BirthDate(const std::string& id, int64_t nowMs) {
    std::string birth;
    if (id.size() == 18) {
        if (!AllDigits(id, 0, 17)) return std::nullopt;
        static const int kWeights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
        static const char kCheck[] = "10X98765432";
        int sum = 0;
        // The weighted sum modulo 11 picks the check character: a sum of 200 leaves 2, and
        // kCheck[2] is X.
        for (int i = 0; i < 17; ++i) sum += (id[i] - '0') * kWeights[i];
        char given = id[17] == 'x' ? 'X' : id[17];
        if (given != kCheck[sum % 11]) return std::nullopt;
        birth = id.substr(6, 8);
    } else if (id.size() == 15) {
        if (!AllDigits(id, 0, 15)) return std::nullopt;
        // The short form has a two-digit year and no check character, so 900101 is read as
        // 19900101.
        birth = "19" + id.substr(6, 6);
    } else {
        return std::nullopt;
    }
    int year = std::stoi(birth.substr(0, 4)), month = std::stoi(birth.substr(4, 2)),
        day = std::stoi(birth.substr(6, 2));
    if (!RealDate(year, month, day)) return std::nullopt;
    std::tm today = LocalDay(nowMs);
    // As YYYYMMDD numbers, dates compare in calendar order; a birth date of today still passes,
    // tomorrow's does not.
    int todayNumber = (today.tm_year + 1900) * 10000 + (today.tm_mon + 1) * 100 + today.tm_mday;
    if (std::stoi(birth) > todayNumber) return std::nullopt;
    return birth;
}

int AgeOn(const std::string& birth, int64_t nowMs) {
    if (birth.size() != 8) return 0;
    std::tm today = LocalDay(nowMs);
    int year = std::stoi(birth.substr(0, 4)), monthDay = std::stoi(birth.substr(4, 4));
    int age = today.tm_year + 1900 - year;
    // One year less until the birthday comes: 614 is below 615 on the day before 15 June. Someone
    // born on 29 February turns a year older on 1 March in common years.
    if ((today.tm_mon + 1) * 100 + today.tm_mday < monthDay) --age;
    return age < 0 ? 0 : age;
}

std::optional<std::string> DecipherIdNumber(const Options& options, const std::string& idNo) {
    // With no body key configured the field is taken as the plain number.
    if (options.postBodyKey.empty()) return idNo;
    return Pellimorne::Framework::Encrypt::DESDeCode(idNo, options.postBodyKey);
}

std::string MaskName(const std::string& name) {
    if (name.empty()) return name;
    // Keep the first UTF-8 character whole.
    size_t first = 1;
    // Bytes of the form 10xxxxxx continue a character, so a three-byte Chinese character moves
    // `first` from 1 to 3.
    while (first < name.size() && (static_cast<unsigned char>(name[first]) & 0xC0) == 0x80) {
        ++first;
    }
    return name.substr(0, first) + "*";
}

std::string MaskIdNumber(const std::string& id) {
    // The check character is written upper case whichever way it came.
    std::string number = id;
    if (!number.empty() && number.back() == 'x') number.back() = 'X';
    // Three leading and four trailing characters stay visible, so seven or fewer would show in
    // full; they are starred out instead.
    if (number.size() < 8) return std::string(number.size(), '*');
    return number.substr(0, 3) + std::string(number.size() - 7, '*') +
           number.substr(number.size() - 4);
}

// Replaces an earlier binding. It has no access to the dirty flag, so the handler that calls it
// must set that.
void BindRealName(json& device, const std::string& name, const std::string& idNumber,
                  const std::string& birth) {
    device["real_name"] =
        json{{"name", MaskName(name)}, {"id_card", MaskIdNumber(idNumber)}, {"birth", birth}};
}

std::optional<json> RealName(const json& device) {
    auto it = device.find("real_name");
    if (it != device.end() && it->is_object()) return *it;
    // The anti-addiction binding's own record: {real_name, id_no, birth (a number)}.
    it = device.find("id_card");
    if (it != device.end() && it->is_object()) {
        const json& card = *it;
        std::string birth = card.contains("birth") && card["birth"].is_number_integer()
                                ? std::to_string(card["birth"].get<int64_t>())
                                : card.value("birth", "");
        // These fields are masked on reading, so callers get the same shape as from "real_name".
        return json{{"name", MaskName(card.value("real_name", ""))},
                    {"id_card", MaskIdNumber(card.value("id_no", ""))},
                    {"birth", birth}};
    }
    return std::nullopt;
}

bool HasRealName(const json& device) {
    return RealName(device).has_value();
}

json RealNameRecord(const json& device, int64_t nowMs) {
    auto named = RealName(device);
    return json{{"age", named ? AgeOn(named->value("birth", ""), nowMs) : 0},
                {"current_time", nowMs / 1000},
                {"name", named ? named->value("name", "") : ""},
                {"result", named ? 1 : 0}};
}

}  // namespace Blokora::DevServer
