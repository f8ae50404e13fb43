#pragma once

// What the web-page fuzz target checks on every input: the web view's reading of a page (HTML
// from a web site) and of a message a page sends. A replay test runs the same check over the seed
// corpus and every crashing input kept under fuzz/crashes/.

#include <string>
#include <string_view>

#include "engine/native/WebPage.h"
#include "fuzz/Require.h"

namespace FuzzChecks {

// Any bytes give a bounded summary of non-empty paragraphs, and a message whose raw text is the
// input.
inline void WebPage(std::string_view bytes) {
    constexpr size_t kLimit = 300;
    const Engine::WebPageSummary s = Engine::WebPage::Summarize(bytes, kLimit);
    size_t total = 0;
    for (const std::string& p : s.paragraphs) {
        Require(!p.empty());
        Require(p.front() != ' ' && p.back() != ' ');
        total += p.size();
    }
    Require(total <= kLimit);
    Require(s.title.size() <= 200);
    const Engine::WebPageMessage m = Engine::WebPage::ParseMessage(bytes);
    Require(m.raw == bytes);
    for (const auto& [key, value] : m.args) Require(!key.empty());
    const std::string encoded = Engine::WebPage::PercentEncode(bytes);
    Require(Engine::WebPage::PercentDecode(encoded) == bytes);
}

}  // namespace FuzzChecks
