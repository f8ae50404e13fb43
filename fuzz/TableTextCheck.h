#pragma once

// What the table-text fuzz target checks on every input: the reader of a table's lines, each line
// read into the framework's own row types (guide steps, language texts). A replay test runs the
// same check over the seed corpus and every crashing input kept under fuzz/crashes/.

#include <exception>
#include <string>
#include <string_view>

#include "framework/content/GuideTableConfig.h"
#include "framework/content/LanguageTableConfig.h"
#include "framework/content/TableRowJson.h"
#include "framework/content/TableText.h"
#include "fuzz/Require.h"

namespace FuzzChecks {

// Every line either reads into a row or fails with an exception; no line makes the reader do
// anything else. The lines handed out are the text's own, trimmed and never empty.
inline void TableText(std::string_view bytes) {
    using namespace Pellimorne::Framework::TableConfig;
    size_t lines = 0;
    TableText::ForEachLine(bytes, [&](std::string_view trimmed, std::string_view raw) {
        ++lines;
        Require(!trimmed.empty() && raw.find(trimmed) != std::string_view::npos);
        Require(trimmed.data() >= bytes.data() &&
                trimmed.data() + trimmed.size() <= bytes.data() + bytes.size());
        try {
            const nlohmann::json row = TableRowJson::ParseObject(trimmed);
            Require(row.is_object());
            GuideTableConfig guide;
            guide.FromJson(row);
            guide.Reset();
            LanguageTableConfig language;
            language.FromJson(row);
            language.Reset();
        } catch (const std::exception&) {
            // A bad line: the loader logs it and reads the next table.
        }
    });
    Require(lines <= bytes.size());
    // A stored text shorter than its marker header is refused, a longer one loses only that.
    if (auto payload = TableText::Deframe("GuideTableConfig", bytes))
        Require(payload->size() < bytes.size());
}

}  // namespace FuzzChecks
