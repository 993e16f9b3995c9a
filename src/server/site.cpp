#include "server/site.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kivora::server {

namespace fs = std::filesystem;

bool serveSite(httplib::Server& server, const std::string& folder, std::string& error) {
  std::error_code ec;
  fs::path root = fs::canonical(folder, ec);
  if (ec || !fs::is_regular_file(root / "index.html") || !fs::is_regular_file(root / "leaderboard.html")) {
    error = "no built site in " + folder + " (index.html and leaderboard.html; scripts/web.sh builds it)";
    return false;
  }
  for (const auto& [extension, type] : {std::pair{"wasm", "application/wasm"}, std::pair{"js", "text/javascript"},
                                        std::pair{"data", "application/octet-stream"},
                                        std::pair{"webmanifest", "application/manifest+json"}})
    server.set_file_extension_and_mimetype_mapping(extension, type);
  // The library's mount point refuses any path that would climb out of the folder. The page looks for
  // siteServerHeader on its own file before it asks for the API, so a plain static site never sees a 404.
  if (!server.set_mount_point("/", root.string(), {{"Cache-Control", "no-cache"}, {siteServerHeader, "1"}})) {
    error = "cannot serve " + root.string();
    return false;
  }
  // The page is small and read once per visit; read again each time, so a rebuilt site is served at once.
  fs::path board = root / "leaderboard.html";
  server.Get("/leaderboard", [board](const httplib::Request&, httplib::Response& res) {
    std::ifstream in(board, std::ios::binary);
    std::string page;
    page.resize(1 << 20);
    in.read(page.data(), std::streamsize(page.size()));
    page.resize(std::size_t(in.gcount()));
    if (page.empty()) {
      res.status = 503;
      res.set_content("{\"error\": \"the leaderboard page is missing\"}", "application/json");
      return;
    }
    res.set_header("Cache-Control", "no-cache");
    res.set_content(page, "text/html; charset=utf-8");
  });
  return true;
}

}  // namespace kivora::server
