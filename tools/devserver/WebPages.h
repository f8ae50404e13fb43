#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace Blokora::DevServer {

// The game's web pages under "/blkr/": the agreements, the service and account pages, the
// leaderboards, the withdrawal record and the lottery, as small static HTML pages. Any other
// name under "/blkr/" gets a plain page titled with it (the invite and promotion links).
void AddWebPages(httplib::Server& http);

// The page of a known name ("yinsi.html"); nullopt for any other.
std::optional<std::string> KnownWebPage(std::string_view name);

}  // namespace Blokora::DevServer
