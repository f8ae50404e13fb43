/*
 * Serves a fixed set of small HTML pages from memory. A GET under "/blkr/" takes the rest of the
 * path as a page name, looks it up in the table and renders the title and paragraphs through one
 * template that escapes both. A name outside the table still gets a page, titled with the name
 * reduced to letters, digits and underscores. KnownWebPage offers the same lookup without HTTP.
 */
#include "tools/devserver/WebPages.h"

#include <cctype>
#include <vector>

#include <httplib.h>

namespace Blokora::DevServer {

namespace {

struct Page {
    const char* name;
    const char* title;
    std::vector<const char*> paragraphs;
};

// Built at the first call and only read afterwards, so request threads can share it. The entries
// point at string literals, which live as long as the program. Neighbouring literals without a
// comma between them form one paragraph.
const std::vector<Page>& Pages() {
    static const std::vector<Page> pages = {
        {"yinsi.html",
         "隐私政策",
         {"我们非常重视你的个人信息和隐私保护。本政策说明我们在你使用本游戏时如何收集、使用和保护你"
          "的信息。",
          "一、我们收集的信息：设备标识、游戏进度与奖励记录，仅用于为你提供游戏服务和保障账户安全"
          "。",
          "二、信息的使用：我们不会将你的个人信息出售给任何第三方；提现所需的实名信息仅用于依法核验"
          "身份。",
          "三、你的权利：你可以随时查询、更正你的信息，或申请注销账号。",
          "如对本政策有任何疑问，请通过游戏内的客服与我们联系。"}},
        {"yonghu.html",
         "用户协议",
         {"欢迎你使用本游戏。请在使用前仔细阅读本协议，使用本游戏即表示你同意本协议的全部内容。",
          "一、账号：你应妥善保管自己的账号，不得出借、转让或用于任何违法用途。",
          "二、奖励与提现：游戏内的奖励以服务器记录为准，提现需完成实名认证并满足相应条件。",
          "三、行为规范：禁止使用外挂、脚本等破坏游戏公平的手段，违者将被取消奖励。",
          "四、未成年人保护：未满18周岁的用户应在监护人的同意和指导下使用本游戏。"}},
        {"jiesuan.html",
         "结算协议",
         {"本协议说明游戏奖励的结算方式。",
          "奖励金额以游戏内显示为准，每次提现在审核通过后结算到你绑定的账户。",
          "如结算过程中出现异常，我们将在核实后为你补发或退回。"}},
        {"yunzhanghu.html",
         "经济合作伙伴协议",
         {"为完成奖励的发放，我们与持牌的结算服务合作伙伴合作。",
          "你申请提现时，合作伙伴将依法核验你的身份并代为发放款项。",
          "合作伙伴仅在完成结算所需的范围内处理你的信息。"}},
        {"kefu.html",
         "联系客服",
         {"遇到问题？我们随时为你服务。", "客服工作时间：每天 9:00 - 21:00。",
          "请在反馈中写明你的游戏账号和遇到的问题，我们会尽快回复。"}},
        {"zhuxiao.html",
         "注销账号",
         {"注销账号后，你的游戏进度、奖励和提现记录将被清除且无法恢复。",
          "申请提交后，我们将在15个工作日内完成处理。"}},
        {"ranktime.html",
         "时长排行",
         {"今日游戏时长排行榜", "每天零点更新排名，坚持闯关即可上榜。", "第1名 闯关达人 326分钟",
          "第2名 消消乐迷 298分钟", "第3名 方块高手 251分钟"}},
        {"rank.html",
         "排行榜",
         {"本周闯关排行榜", "第1名 闯关达人 第812关", "第2名 消消乐迷 第766关",
          "第3名 方块高手 第705关"}},
        {"record.html", "提现记录", {"这里记录你每一次的提现申请和到账情况。", "暂无提现记录。"}},
        {"choujiang.html",
         "幸运抽奖",
         {"每天都有免费抽奖机会，好运等你来拿！", "抽奖活动暂未开放，敬请期待。"}},
    };
    return pages;
}

// Working byte by byte is fine for UTF-8, since the bytes of a multi-byte character never equal
// these ASCII signs. Apostrophes stay as they are, so the result suits element text and
// double-quoted attributes, not single-quoted ones.
std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The title is used twice, for the tab and the heading. With no paragraphs the page is just its
// heading.
std::string Html(std::string_view title, const std::vector<const char*>& paragraphs) {
    std::string html =
        "<!doctype html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\"><title>" +
        Escape(title) +
        "</title><style>body{font-family:sans-serif;margin:24px;color:#4a4266}"
        "h1{color:#2e2350;font-size:22px}p{line-height:1.6}</style></head>\n<body><h1>" +
        Escape(title) + "</h1>\n";
    for (const char* p : paragraphs) html += "<p>" + Escape(p) + "</p>\n";
    html += "</body></html>\n";
    return html;
}

}  // namespace

// The match is exact and case-sensitive, and the HTML is built anew for each call.
std::optional<std::string> KnownWebPage(std::string_view name) {
    for (const Page& page : Pages())
        if (name == page.name) return Html(page.title, page.paragraphs);
    return std::nullopt;
}

void AddWebPages(httplib::Server& http) {
    // httplib matches the path after splitting off the query and decoding percent signs, so the
    // name can hold any character. It is empty for "/blkr/" itself.
    http.Get(R"(/blkr/([^?]*))", [](const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        if (auto page = KnownWebPage(name)) {
            res.set_content(*page, "text/html; charset=utf-8");
            return;
        }
        std::string safe;
        // Dots are replaced too: "a.html" becomes "a_html". The cast is needed because isalnum is
        // undefined for negative char values, which UTF-8 bytes can be.
        for (char c : name) safe += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        res.set_content(Html(safe, {}), "text/html; charset=utf-8");
    });
}

}  // namespace Blokora::DevServer
