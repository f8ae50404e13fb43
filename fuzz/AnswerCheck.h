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
    for (bool read : {user.has_value(), login.has_value(), flag.has_value(), list.has_value()}) {
        if (read) Require(parsed.has_value() && parsed->is_object());
    }
    if (user && parsed->contains("status")) Require((*parsed)["status"] == user->status);
}

}  // namespace FuzzChecks
