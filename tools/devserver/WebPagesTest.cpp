// The devserver's web pages: every page the game opens is there with its title, whatever its
// query, and a name it does not know gets a plain page that cannot carry markup.
#include "tools/devserver/WebPages.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <httplib.h>

#include "tools/devserver/DevServer.h"

namespace Blokora::DevServer {
namespace {

namespace fs = std::filesystem;

// Goes through a real server and client, so the route, the query handling and the rendering are
// tested together.
TEST(WebPages, EveryPageTheGameOpensIsServedWithItsTitle) {
    const fs::path dir = fs::temp_directory_path() / ("web-pages-" + std::to_string(::getpid()));
    // The data lies in a subdirectory, so removing the parent at the end takes everything along.
    Server server(Options{(dir / "data").string(), "00000000", "secret", "", ""});
    const int port = server.Start(0);
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    // The last four rows carry queries, which must not become part of the page name.
    const std::pair<const char*, const char*> pages[] = {
        {"/blkr/yinsi.html", "隐私政策"},
        {"/blkr/yonghu.html", "用户协议"},
        {"/blkr/jiesuan.html", "结算协议"},
        {"/blkr/yunzhanghu.html", "经济合作伙伴协议"},
        {"/blkr/kefu.html", "联系客服"},
        {"/blkr/zhuxiao.html", "注销账号"},
        {"/blkr/ranktime.html?open_uid=a%26b&app_key=1&env=prod&ver=7&language=cn", "时长排行"},
        {"/blkr/rank.html?open_uid=&app_key=1&env=prod&ver=7&language=cn", "排行榜"},
        {"/blkr/record.html?open_uid=u&app_key=1", "提现记录"},
        {"/blkr/choujiang.html?open_uid=u&app_key=1", "幸运抽奖"},
    };
    for (const auto& [path, title] : pages) {
        auto res = client.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 200) << path;
        EXPECT_NE(res->get_header_value("Content-Type").find("text/html"), std::string::npos);
        // Looking for the whole title element demands the exact title; the same words in a heading
        // or paragraph would not do.
        EXPECT_NE(res->body.find(std::string("<title>") + title + "</title>"), std::string::npos)
            << path;
        EXPECT_NE(res->body.find("<p>"), std::string::npos) << path << " has text";
    }

    // The server decodes %3C and %3E into angle brackets before the handler runs. Each bracket
    // then turns into an underscore, which gives "invite_script_".
    auto other = client.Get("/blkr/invite%3Cscript%3E");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 200);
    EXPECT_EQ(other->body.find("<script"), std::string::npos);
    EXPECT_NE(other->body.find("invite_script_"), std::string::npos);
    // The server stops before its data directory is removed.
    server.Stop();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace Blokora::DevServer
