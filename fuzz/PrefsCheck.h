#pragma once

// What the preferences-file fuzz target checks on every input. A replay test runs the same check
// over the seed corpus and every crashing input kept under fuzz/crashes/.

#include <optional>
#include <string>
#include <string_view>

#include "framework/data/FileBasedPrefsSaveFileModel.h"
#include "fuzz/Require.h"

namespace FuzzChecks {

// A preferences file either fails with a reason or reads into a model whose text reads back to
// the same text.
inline void Prefs(std::string_view bytes) {
    using Pellimorne::Framework::FileBasedPrefsSaveFileModel;
    std::string error;
    std::optional<FileBasedPrefsSaveFileModel> model =
        FileBasedPrefsSaveFileModel::FromJson(bytes, &error);
    if (!model) {
        Require(!error.empty());
        return;
    }
    const std::string text = model->ToJson();
    std::string again;
    std::optional<FileBasedPrefsSaveFileModel> reread =
        FileBasedPrefsSaveFileModel::FromJson(text, &again);
    Require(reread.has_value());
    Require(reread->ToJson() == text);
}

}  // namespace FuzzChecks
