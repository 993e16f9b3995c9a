// kivora-server: the hiscore server. One process can be the HTTP front, the
// verifiers, or both; they share nothing but the database.
#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/data_folders.h"
#include "replay/recording_file.h"
#include "server/api.h"
#include "server/site.h"
#include "server/store_pool.h"
#include "server/verifier.h"

namespace {

using namespace kivora::server;

// Exit status for a command line that does not parse; serve uses 1 for a database, data, site or
// listening failure.
constexpr int usageExit = 2;

const char* usage =
    "Usage: kivora-server --database PATH|URL [OPTION]...\n"
    "The Kivora hiscore server: takes runs, replays each with the game's own code, lists the\n"
    "names and scores the replays reach.\n"
    "\n"
    "  --database PATH|URL  an SQLite file (made when missing) or a PostgreSQL URL\n"
    "                       (postgresql://user@host/db)\n"
    "  --listen ADDRESS     the address to serve on (default 127.0.0.1)\n"
    "  --port N             the port (default 8080; 0: any free one, printed)\n"
    "  --verifiers N        verifier processes' worth of work in this process (default 1)\n"
    "  --no-http            verify only: no HTTP front (for a machine of its own)\n"
    "  --site DIR           serve the built web site (build-web/site) beside the API:\n"
    "                       the game's page at /, the leaderboard at /leaderboard\n"
    "  --data DIR           the folder holding the game's data/ (default: the game's own)\n"
    "  --lease SECONDS      how long a taken run stays with its verifier (default 120)\n"
    "  --run-seconds N      processor seconds a replay may take (default 20; wall clock 1.5x + 5)\n"
    "  --run-memory MIB     memory a replay may take (default 1024)\n"
    "  --rate N             requests per second per address (default 50; 0: no limit)\n"
    "  --submit-rate N      runs per minute per address (default 30; 0: no limit)\n"
    "  --timeout SECONDS    to read a request or write an answer (default 10)\n"
    "  --board-cache MS     how old a leaderboard answer may be (default 1000; 0: none kept)\n"
    "  --migrate            bring the database's schema up to date and exit\n"
    "  --help               show this help and exit\n";

// Filled by parse with the defaults the usage text lists; serve only reads it.
struct Options {
  std::string database, listen = "127.0.0.1", dataRoot, site;
  int port = 8080, verifiers = 1, timeout = 10, boardCacheMs = 1000, lease = 120, runSeconds = 20, runMemoryMiB = 1024;
  double rate = 50, submitRate = 30;
  bool http = true, migrateOnly = false;
};

// Resolves the running executable through the Linux /proc link; on failure ec is set and an empty
// string is returned.
std::string selfPath() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

// Accepts text only when all of it is a base-10 number within [low, high]: "80" gives 80, "80x"
// fails because used stops at 2, and "" or "abc" fail through stol's exception. out is left
// untouched on failure.
bool number(const std::string& text, int low, int high, int& out) {
  try {
    std::size_t used = 0;
    long v = std::stol(text, &used);
    if (used != text.size() || v < low || v > high) return false;
    out = int(v);
    return true;
  } catch (...) {
    return false;
  }
}

// Parses the command line; an error is printed with the usage.
bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument as this option's value and advances i so the loop skips it; false
    // when the option is the last argument.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    auto integer = [&](int low, int high, int& out) {
      std::string text;
      return value(text) && number(text, low, high, out);
    };
    int n = 0;
    bool ok = true;
    if (arg == "--help") {
      std::fputs(usage, stdout);
      std::exit(0);
    } else if (arg == "--database")
      ok = value(o.database);
    else if (arg == "--listen")
      ok = value(o.listen);
    else if (arg == "--data")
      ok = value(o.dataRoot);
    else if (arg == "--site")
      ok = value(o.site);
    else if (arg == "--port")
      ok = integer(0, 65535, o.port);
    else if (arg == "--verifiers")
      ok = integer(0, 64, o.verifiers);
    else if (arg == "--timeout")
      ok = integer(1, 3600, o.timeout);
    else if (arg == "--lease")
      ok = integer(1, 86400, o.lease);
    else if (arg == "--run-seconds")
      ok = integer(1, 3600, o.runSeconds);
    else if (arg == "--run-memory")
      ok = integer(64, 65536, o.runMemoryMiB);
    else if (arg == "--rate")
      ok = integer(0, 1000000, n), o.rate = n;
    else if (arg == "--submit-rate")
      ok = integer(0, 1000000, n), o.submitRate = n;
    else if (arg == "--board-cache")
      ok = integer(0, 60000, o.boardCacheMs);
    else if (arg == "--no-http")
      o.http = false;
    else if (arg == "--migrate")
      o.migrateOnly = true;
    else {
      std::fprintf(stderr, "kivora-server: unknown option '%s'\n%s", arg.c_str(), usage);
      return false;
    }
    if (!ok) {
      std::fprintf(stderr, "kivora-server: %s needs a valid value\n%s", arg.c_str(), usage);
      return false;
    }
  }
  // Checked after the loop, so --database may appear anywhere; it is the only option without a
  // default.
  if (o.database.empty()) {
    std::fprintf(stderr, "kivora-server: --database is needed\n%s", usage);
    return false;
  }
  return true;
}

// Raised once by the signal thread; each verifier thread is given it by reference.
std::atomic<bool> stopping{false};

int serve(const Options& o) {
  // One migration before anything else touches the database.
  try {
    // The store here is a temporary destroyed at the end of this statement, so the verifiers and
    // the pool open their own connections only after the schema is current.
    int version = openStore(o.database)->migrate();
    std::cerr << "kivora-server: database schema version " << version << "\n";
  } catch (const StoreError& e) {
    std::cerr << "kivora-server: " << e.what() << "\n";
    return 1;
  }
  // --migrate ends here, before any data folder is looked for.
  if (o.migrateOnly) return 0;

  std::string dataRoot = o.dataRoot;
  if (dataRoot.empty()) {
    std::string exe = selfPath();
    dataRoot = kivora::findDataFolders(std::filesystem::path(exe).parent_path().string(), KIVORA_SERVER_DATA_ROOT,
                                       nullptr, nullptr)
                   .root;
  }
  std::error_code ec;
  // canonical makes the path absolute and fails on a missing folder, setting ec and leaving
  // dataRoot empty; the message then falls back to the --data text. The folder must also hold a
  // data/ subfolder.
  dataRoot = std::filesystem::canonical(dataRoot, ec).string();
  if (ec || !std::filesystem::is_directory(std::filesystem::path(dataRoot) / "data")) {
    std::cerr << "kivora-server: no game data folder in " << (dataRoot.empty() ? o.dataRoot : dataRoot)
              << " (--data DIR: the folder that holds data/)\n";
    return 1;
  }

  httplib::Server server;
  std::string siteError;
  // The site is mounted only when an HTTP front runs; with --no-http a --site value is not used.
  if (o.http && !o.site.empty() && !serveSite(server, o.site, siteError)) {
    std::cerr << "kivora-server: --site: " << siteError << "\n";
    return 1;
  }

  // SIGINT and SIGTERM are taken by one thread (below); every other thread has them blocked.
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTERM);
  // Blocked before any thread is made, so every thread below inherits the mask and these signals
  // arrive only through sigwait in the signal thread. SIGPIPE is ignored so a client that closes
  // mid-answer yields a write error instead of ending the process.
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);
  signal(SIGPIPE, SIG_IGN);

  std::mutex logLock;
  auto log = [&logLock](const std::string& line) {
    std::lock_guard<std::mutex> lock(logLock);
    std::cerr << "kivora-server: " << line << std::endl;
  };
  std::vector<std::thread> verifiers;
  for (int i = 0; i < o.verifiers; ++i) {
    VerifierConfig config;
    config.program = selfPath();
    config.dataRoot = dataRoot;
    config.leaseSeconds = o.lease;
    config.limits.cpuSeconds = o.runSeconds;
    // Wall-clock allowance from the processor seconds, with integer division: the default 20 gives
    // 20*3/2+5 = 35, and 1 gives 1+5 = 6.
    config.limits.wallSeconds = o.runSeconds * 3 / 2 + 5;
    // MiB to bytes by a shift of 20: the default 1024 becomes 1073741824.
    config.limits.memoryBytes = std::size_t(o.runMemoryMiB) << 20;
    // The zeroed buffer and the size minus one keep a terminating NUL even if gethostname
    // truncates. The owner host:pid:n differs for each verifier thread and each process, and
    // finish compares it to decide who holds a lease.
    char host[256] = "";
    gethostname(host, sizeof host - 1);
    config.owner = std::string(host) + ":" + std::to_string(getpid()) + ":" + std::to_string(i + 1);
    // config is copied into each thread; o and log are referenced, and they outlive the threads
    // because serve joins every thread before returning.
    verifiers.emplace_back([&o, config, &log] { runVerifier(o.database, config, stopping, log); });
  }

  // Waits for the first SIGINT or SIGTERM, then raises stopping and stops the HTTP server, which
  // makes listen_after_bind below return.
  std::thread signals([&] {
    int caught = 0;
    sigwait(&ending, &caught);
    stopping = true;
    server.stop();
  });

  int code = 0;
  if (o.http) {
    // Handlers registered by serveApi draw their database connections from this pool, which lives
    // only until the front has stopped listening.
    StorePool pool(o.database);
    ApiConfig api;
    api.maxRunBytes = kivora::maxRecordingBytes;
    api.requestsPerSecond = o.rate;
    // Burst sizes: the default 50 requests a second allows 200 at once; 30 runs a minute allows 10
    // at once, and the max keeps at least 1 so a small rate still lets a run through.
    api.requestBurst = o.rate * 4;
    api.submitsPerMinute = o.submitRate;
    api.submitBurst = std::max(1.0, o.submitRate / 3);
    api.timeoutSeconds = o.timeout;
    api.boardCacheMilliseconds = o.boardCacheMs;
    serveApi(server, pool, api);
    // Port 0 lets the library pick a free port and report it, negative on failure; otherwise
    // bind_to_port's success maps to the requested port and its failure to -1.
    int port = o.port == 0 ? server.bind_to_any_port(o.listen) : (server.bind_to_port(o.listen, o.port) ? o.port : -1);
    if (port < 0) {
      std::cerr << "kivora-server: cannot listen on " << o.listen << ":" << o.port << "\n";
      code = 1;
    } else {
      std::string host = o.listen.find(':') != std::string::npos ? "[" + o.listen + "]" : o.listen;
      std::cout << "kivora-server: serving http://" << host << ":" << port << "/" << std::endl;
      server.listen_after_bind();
    }
  } else {
    log("verifying only");
  }
  // The front ended without a signal (it could not listen): the signal thread goes too.
  if (o.http && !stopping) kill(getpid(), SIGTERM);
  signals.join();
  for (std::thread& t : verifiers) t.join();
  return code;
}

}  // namespace

// An argument list of exactly --verify-run and one value makes the process a single verification
// child before any option parsing; an exception escaping parse or serve is printed and gives exit
// status 1.
int main(int argc, char** argv) {
  try {
    // The verifier's child: one run on standard input, one report on standard output.
    if (argc == 3 && std::string(argv[1]) == "--verify-run") return verifyRunChild(argv[2]);
    Options options;
    if (!parse(argc, argv, options)) return usageExit;
    return serve(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kivora-server: %s\n", e.what());
  }
  return 1;
}
