// A bounded load generator for kivora-server on loopback: a fixed number of
// keep-alive connections, each sending its next request when the last was
// answered, for a fixed time (reads) or a fixed count (submissions).
//   kivora_server_load get PORT PATH CONNECTIONS SECONDS
//   kivora_server_load post PORT RUN_FILE CONNECTIONS COUNT   (COUNT distinct copies of the run)
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "replay/recording_file.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Tally {
  std::vector<double> latencies;  // ms
  long failed = 0;
};

int usage() {
  std::fprintf(stderr,
               "usage: kivora_server_load get PORT PATH CONNECTIONS SECONDS\n"
               "       kivora_server_load post PORT RUN_FILE CONNECTIONS COUNT\n");
  return 2;
}

void report(const char* what, std::vector<Tally>& tallies, double seconds) {
  std::vector<double> all;
  long failed = 0;
  for (Tally& t : tallies) {
    all.insert(all.end(), t.latencies.begin(), t.latencies.end());
    failed += t.failed;
  }
  std::sort(all.begin(), all.end());
  auto at = [&](double q) { return all.empty() ? 0.0 : all[std::size_t(q * double(all.size() - 1))]; };
  std::printf("%s: %zu answered in %.2f s = %.0f per second, %ld failed, latency p50 %.2f ms, p99 %.2f ms\n", what,
              all.size(), seconds, double(all.size()) / seconds, failed, at(0.5), at(0.99));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return usage();
  std::string mode = argv[1], target = argv[3];
  int port = std::atoi(argv[2]), connections = std::atoi(argv[4]), amount = std::atoi(argv[5]);
  if (port <= 0 || connections <= 0 || amount <= 0 || (mode != "get" && mode != "post")) return usage();

  std::vector<std::string> bodies;
  if (mode == "post") {
    std::ifstream in(target, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    kivora::RecordedRun run;
    std::string error;
    if (!kivora::decodeRecording(s.str(), run, error)) {
      std::fprintf(stderr, "%s: %s\n", target.c_str(), error.c_str());
      return 1;
    }
    // Distinct bytes (a claimed level digest apart), so every one is a new run to store.
    std::uint32_t base = std::uint32_t(Clock::now().time_since_epoch().count());
    for (int i = 0; i < amount; ++i) {
      run.levelDigest = base + std::uint32_t(i);
      bodies.push_back(kivora::encodeRecording(run));
    }
  }

  std::vector<Tally> tallies(static_cast<std::size_t>(connections));
  std::atomic<int> next{0};
  auto end = Clock::now() + std::chrono::seconds(mode == "get" ? amount : 3600);
  auto began = Clock::now();
  std::vector<std::thread> threads;
  for (int c = 0; c < connections; ++c)
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_read_timeout(30);
      Tally& tally = tallies[std::size_t(c)];
      while (Clock::now() < end) {
        int i = 0;
        if (mode == "post" && (i = next++) >= amount) break;
        auto sent = Clock::now();
        httplib::Result r = mode == "get"
                                ? client.Get(target)
                                : client.Post("/api/runs", bodies[std::size_t(i)], "application/octet-stream");
        bool ok = r && (r->status == 200 || r->status == 202);
        if (!ok)
          ++tally.failed;
        else
          tally.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
      }
    });
  for (std::thread& t : threads) t.join();
  double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  report(mode == "get" ? "reads" : "submissions", tallies, seconds);
  return 0;
}
