// The web site beside the API, from one origin: the game's page (which then
// offers to send its hiscores here) and the leaderboard page.
#pragma once

#include <string>

namespace httplib {
class Server;
}

namespace kivora::server {

// Sent with every file of the site: the page's sign that a Kivora server answers beside it.
inline constexpr const char* siteServerHeader = "X-Kivora-Server";

// Serves the files of `folder` (the built site: index.html and the rest) at /,
// and /leaderboard; false with `error` naming the cause when the folder holds no site.
bool serveSite(httplib::Server& server, const std::string& folder, std::string& error);

}  // namespace kivora::server
