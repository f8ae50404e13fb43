#pragma once

// What the server-answer fuzz target checks on every input. A replay test runs the same check
// over the seed corpus and every crashing input kept under fuzz/crashes/.

#include <string_view>

#include "app/net/AnswerRecords.h"
#include "fuzz/Require.h"

namespace FuzzChecks {

// An answer body either fails whole or reads into records; it never throws, and a body that
// reads is a JSON object whose status is the record's.
inline void Answer(std::string_view bytes) {
    using namespace Pellimorne::AppComponent;
    auto parsed = AnswerReader::Parse(bytes);
    auto user = AnswerReader::FromJson<NetRecords::UserInfoRoot>(bytes);
    auto login = AnswerReader::FromJson<NetRecords::LoginVisitorRoot>(bytes);
    auto flag = AnswerReader::FromJson<NetRecords::WithdrawOrderRoot>(bytes);
    auto list = AnswerReader::FromJson<NetRecords::PromotionAppsListRoot>(bytes);
    // The records of the task, play and withdrawal families: nested lists of tasks and rewards,
    // mixed text and number members.
    auto crit = AnswerReader::FromJson<NetRecords::TaskLucky_critRoot>(bytes);
    auto pick = AnswerReader::FromJson<NetRecords::Task_DailyPickRoot>(bytes);
    auto play = AnswerReader::FromJson<NetRecords::GamePlayStartRoot>(bytes);
    auto rank = AnswerReader::FromJson<NetRecords::GameRankUserRoot>(bytes);
    auto products = AnswerReader::FromJson<NetRecords::WithdrawProductsRoot>(bytes);
    auto dividend = AnswerReader::FromJson<NetRecords::Task_UserFriendDividendRoot>(bytes);
    auto number = AnswerReader::FromJson<NetRecords::ContributionDegreeWithdrawRoot>(bytes);
    for (bool read : {user.has_value(), login.has_value(), flag.has_value(), list.has_value(),
                      crit.has_value(), pick.has_value(), play.has_value(), rank.has_value(),
                      products.has_value(), dividend.has_value(), number.has_value()}) {
        if (read) Require(parsed.has_value() && parsed->is_object());
    }
    if (products && products->data) Require((*parsed)["data"].is_array());
    if (user && parsed->contains("status")) Require((*parsed)["status"] == user->status);
}

}  // namespace FuzzChecks
