// The HTTP API, JSON in and out:
//   POST /api/runs                 a run's bytes -> {"id", "status"}
//   GET  /api/runs/ID              pending | verified with its entries | rejected with the reason
//   GET  /api/runs/ID/file         a verified run's bytes, to watch it
//   GET  /api/leaderboard?players=1|2&set=1|2&offset=N&limit=N
//   GET  /api/health
#pragma once

#include <cstddef>
#include <string>

namespace httplib {
class Server;
}

namespace kivora::server {

class StorePool;

struct ApiConfig {
  std::size_t maxRunBytes = 0;                        // larger bodies are refused before they are read
  double requestsPerSecond = 50, requestBurst = 200;  // per client address
  double submitsPerMinute = 30, submitBurst = 10;     // per client address
  int timeoutSeconds = 10;                            // to read a request or write an answer
  int threads = 16;
  int boardCacheMilliseconds = 1000;  // how old a leaderboard answer may be; 0: always asked anew
};

// Serves the API from `pool` on `server` (routes, limits, timeouts, error answers).
void serveApi(httplib::Server& server, StorePool& pool, const ApiConfig& config);

// The run's identity: identical bytes are one run.
std::string sha256Hex(const std::string& bytes);

}  // namespace kivora::server
