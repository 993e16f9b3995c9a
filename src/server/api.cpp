/*
 * Serves the hiscore HTTP API on a cpp-httplib server, with JSON for every answer, errors
 * included. Each request first passes a per-address rate limit, and submitted runs pass a second,
 * stricter one; bodies are decoded before anything is stored. Every database call goes through
 * withStore, which leases a pooled connection and turns a StoreError into a 503. Leaderboard pages
 * are cached by their four parameters. The handlers capture `pool` and `config` by reference, so
 * both must outlive the server.
 */
#include "server/api.h"

#include <httplib.h>
#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>

#include "replay/recording_file.h"
#include "server/page_cache.h"
#include "server/rate_limit.h"
#include "server/store_pool.h"

namespace kivora::server {

using nlohmann::json;

namespace {

void answer(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

void refuse(httplib::Response& res, int status, const std::string& why) { answer(res, status, {{"error", why}}); }

json entryJson(const Entry& e) {
  return {{"name", e.name},
          {"score", e.score},
          {"players", e.players},
          {"pictureSet", e.pictureSet},
          {"timeOfDay", e.timeOfDay}};
}

json statusJson(const RunStatus& s) {
  // Fields grow with the state: a rejected run adds its reason, a verified one its entries, frame
  // count, digest and download path, and any decided run its decision time.
  json body = {{"id", s.id}, {"status", stateName(s.state)}, {"submittedAt", s.submittedAt}, {"attempts", s.attempts}};
  if (s.state == RunState::rejected) body["reason"] = s.reason;
  if (s.state == RunState::verified) {
    body["entries"] = json::array();
    for (const Entry& e : s.entries) body["entries"].push_back(entryJson(e));
    body["frames"] = s.frames;
    body["digest"] = s.digest;
    body["file"] = "/api/runs/" + std::to_string(s.id) + "/file";
  }
  if (s.state != RunState::pending) body["decidedAt"] = s.decidedAt;
  return body;
}

// A whole decimal number in [low, high]; false for anything else (signs, blanks, overflow).
bool parseNumber(const std::string& text, std::int64_t low, std::int64_t high, std::int64_t& value) {
  // At most 18 digits, so the value fits in int64; from_chars skips no blanks and must reach the
  // end, so "12x" and " 12" fail, and "-3" with low 1 fails the range.
  if (text.empty() || text.size() > 18) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high && text[0] != '+';
}

// Runs `work` on a pooled connection; a failing database is a 503 naming the cause.
template <typename Work>
void withStore(StorePool& pool, httplib::Response& res, Work work) {
  // A StoreError from take() also reaches the outer catch; any other exception goes on to the
  // server's exception handler and becomes a 500.
  try {
    StorePool::Lease store = pool.take();
    try {
      work(store);
    } catch (const StoreError&) {
      // The lease is marked broken before the error travels on to the 503 below.
      store.broken();
      throw;
    }
  } catch (const StoreError& e) {
    refuse(res, 503, std::string("database unavailable: ") + e.what());
  }
}

struct Query {
  std::int64_t players = 1, set = 1, offset = 0, limit = 20;
};

// The leaderboard's parameters, each checked; the first wrong one is named.
bool readQuery(const httplib::Request& req, Query& q, std::string& why) {
  // Each accepted name with its range and the Query field it fills; parameters not given keep
  // Query's defaults (1, 1, 0, 20).
  struct Param {
    const char* name;
    std::int64_t* value;
    std::int64_t low, high;
  } params[] = {{"players", &q.players, 1, 2},
                {"set", &q.set, 1, 2},
                {"offset", &q.offset, 0, 1000000000},
                {"limit", &q.limit, 1, 100}};
  for (const auto& [key, text] : req.params) {
    const Param* known = nullptr;
    for (const Param& p : params)
      if (key == p.name) known = &p;
    if (!known) {
      why = "unknown parameter '" + key + "' (players, set, offset, limit)";
      return false;
    }
    // The parameters are a multimap, so "?limit=5&limit=6" counts twice and is refused just as
    // "?limit=0" is, both with "parameter 'limit' must be one whole number from 1 to 100".
    if (req.params.count(key) > 1 || !parseNumber(text, known->low, known->high, *known->value)) {
      why = "parameter '" + key + "' must be one whole number from " + std::to_string(known->low) + " to " +
            std::to_string(known->high);
      return false;
    }
  }
  return true;
}

}  // namespace

// Each of SHA-256's 32 bytes becomes two lowercase hex digits from its high and low four bits
// (0xa7 gives "a7"), 64 characters in all.
std::string sha256Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
  static const char hex[] = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < size; ++i) text += {hex[digest[i] >> 4], hex[digest[i] & 15]};
  return text;
}

void serveApi(httplib::Server& server, StorePool& pool, const ApiConfig& config) {
  // The limiters live in shared_ptrs captured by the handlers, so they outlive this function and
  // keep counting across requests.
  auto requests = std::make_shared<RateLimit>(config.requestsPerSecond, config.requestBurst);
  // The per-minute rate becomes per second: 30 per minute is 0.5 per second, with a burst of 10.
  auto submits = std::make_shared<RateLimit>(config.submitsPerMinute / 60.0, config.submitBurst);
  int threads = config.threads;
  server.new_task_queue = [threads] { return new httplib::ThreadPool(std::size_t(threads)); };
  server.set_read_timeout(config.timeoutSeconds);
  server.set_write_timeout(config.timeoutSeconds);
  server.set_keep_alive_timeout(std::min(5, config.timeoutSeconds));
  // The library's default closes a kept-alive connection after 5 requests; a page that polls would reconnect often.
  server.set_keep_alive_max_count(100);
  // An answer goes out in two writes (head, body): without this the second waits for the client's delayed ACK.
  server.set_tcp_nodelay(true);
  server.set_payload_max_length(config.maxRunBytes);

  // Runs before routing for every request: Unhandled lets routing go on, Handled sends the 429 at
  // once with the wait in Retry-After.
  server.set_pre_routing_handler([requests](const httplib::Request& req, httplib::Response& res) {
    int retry = 0;
    if (requests->allow(req.remote_addr, retry)) return httplib::Server::HandlerResponse::Unhandled;
    res.set_header("Retry-After", std::to_string(retry));
    refuse(res, 429, "too many requests from this address; try again in " + std::to_string(retry) + " s");
    return httplib::Server::HandlerResponse::Handled;
  });
  // Whatever the library refuses itself (no such path, a body too large, a request it cannot parse) gets JSON too.
  server.set_error_handler([&config](const httplib::Request& req, httplib::Response& res) {
    // A handler that already wrote its own JSON error (a run not found, say) keeps it; only the
    // library's bare refusals are filled in.
    if (!res.body.empty()) return;
    switch (res.status) {
      case 404:
        return refuse(res, 404, "no such path: " + req.path);
      case 413:
        return refuse(res, 413,
                      "the body is longer than a run can be (" + std::to_string(config.maxRunBytes) + " bytes)");
      case 405:
        return refuse(res, 405, "method " + req.method + " is not used here");
      default:
        return refuse(res, res.status, "request refused (HTTP " + std::to_string(res.status) + ")");
    }
  });
  server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    refuse(res, 500, "the server failed on this request");
  });

  server.Get("/api/health", [&pool](const httplib::Request&, httplib::Response& res) {
    withStore(pool, res, [&](StorePool::Lease& store) {
      QueueCounts c = store->counts();
      answer(res, 200,
             {{"status", "ok"},
              {"database", store->kind()},
              {"pending", c.pending},
              {"verified", c.verified},
              {"rejected", c.rejected}});
    });
  });

  server.Post("/api/runs", [&pool, submits](const httplib::Request& req, httplib::Response& res) {
    int retry = 0;
    if (!submits->allow(req.remote_addr, retry)) {
      res.set_header("Retry-After", std::to_string(retry));
      return refuse(res, 429, "too many runs sent from this address; try again in " + std::to_string(retry) + " s");
    }
    if (req.body.empty()) return refuse(res, 400, "the body must be the run's bytes");
    // A file that is no run at all is answered at once and never queued.
    RecordedRun run;
    std::string why;
    if (!decodeRecording(req.body, run, why)) return refuse(res, 422, "not a run: " + why);
    // A whole session's recording decodes too but has no game; only the run of one game is taken.
    if (!run.game) return refuse(res, 422, "a whole session, not the run of one game");
    withStore(pool, res, [&](StorePool::Lease& store) {
      // The hash of the bytes is the run's identity: identical bytes sent again give the same id
      // with fresh false, answered 200 instead of 202.
      Submitted s = store->submit(sha256Hex(req.body), req.body, std::int64_t(std::time(nullptr)));
      std::optional<RunStatus> status = store->status(s.id);
      // Thrown as a StoreError so it takes withStore's path: the lease marked broken and a 503
      // with this text.
      if (!status) throw StoreError("the run just stored is missing");
      json body = statusJson(*status);
      body["new"] = s.fresh;
      res.set_header("Location", "/api/runs/" + std::to_string(s.id));
      answer(res, s.fresh ? 202 : 200, body);
    });
  });

  // The whole path must match and [^/]* takes no slash, so ".../5/file" goes to the route below;
  // an empty or non-numeric id such as "abc", or "0", is a 400.
  server.Get(R"(/api/runs/([^/]*))", [&pool](const httplib::Request& req, httplib::Response& res) {
    std::int64_t id = 0;
    if (!parseNumber(req.matches[1], 1, INT64_MAX, id))
      return refuse(res, 400, "a run's id is a positive whole number");
    withStore(pool, res, [&](StorePool::Lease& store) {
      std::optional<RunStatus> status = store->status(id);
      // This return leaves only the lambda; withStore then returns with the 404 already written.
      if (!status) return refuse(res, 404, "no run " + std::to_string(id));
      answer(res, 200, statusJson(*status));
    });
  });

  server.Get(R"(/api/runs/([^/]*)/file)", [&pool](const httplib::Request& req, httplib::Response& res) {
    std::int64_t id = 0;
    if (!parseNumber(req.matches[1], 1, INT64_MAX, id))
      return refuse(res, 400, "a run's id is a positive whole number");
    withStore(pool, res, [&](StorePool::Lease& store) {
      std::optional<std::string> bytes = store->verifiedRunBytes(id);
      // An empty result, whatever state the run is in, is a 404 naming the id.
      if (!bytes) return refuse(res, 404, "no listed run " + std::to_string(id));
      res.set_header("Content-Disposition", "attachment; filename=\"kivora-run-" + std::to_string(id) + ".krec\"");
      res.set_content(*bytes, "application/octet-stream");
    });
  });

  // At most 1,024 pages kept (of up to 100 rows each: some 20 MB), however many offsets are asked for.
  auto pages = std::make_shared<PageCache>(std::chrono::milliseconds(config.boardCacheMilliseconds), 1024);
  server.Get("/api/leaderboard", [&pool, pages](const httplib::Request& req, httplib::Response& res) {
    Query q;
    std::string why;
    if (!readQuery(req, q, why)) return refuse(res, 400, why);
    // The key joins the four checked numbers: players 1, set 2, offset 40, limit 20 gives "1 2 40
    // 20".
    std::string key = std::to_string(q.players) + " " + std::to_string(q.set) + " " + std::to_string(q.offset) + " " +
                      std::to_string(q.limit);
    if (std::optional<std::string> page = pages->find(key)) {
      res.status = 200;
      return res.set_content(*page, "application/json");
    }
    // The time is taken before the query, and the page is kept with that time rather than the time
    // it was finished.
    PageCache::Clock::time_point asked = PageCache::Clock::now();
    withStore(pool, res, [&](StorePool::Lease& store) {
      json rows = json::array();
      for (const BoardRow& r : store->leaderboard(int(q.players), int(q.set), q.offset, int(q.limit))) {
        json row = entryJson(r.entry);
        row["rank"] = r.rank;
        row["runId"] = r.runId;
        row["verifiedAt"] = r.verifiedAt;
        row["file"] = "/api/runs/" + std::to_string(r.runId) + "/file";
        rows.push_back(row);
      }
      answer(res, 200,
             {{"players", q.players},
              {"set", q.set},
              {"offset", q.offset},
              {"limit", q.limit},
              {"total", store->boardSize(int(q.players), int(q.set))},
              {"entries", rows}});
      // Reached only after a successful answer: a StoreError leaves the lambda before this, so a
      // 503 is never cached.
      pages->keep(key, res.body, asked);
    });
  });
}

}  // namespace kivora::server
