// The real kivora-server for the tests: started on 127.0.0.1 on a free port
// with the build's game data, asked over HTTP, stopped (or killed) by the test.
// The databases: a fresh SQLite file, and the PostgreSQL that
// scripts/with-postgres.sh started when $KIVORA_POSTGRES names it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace kivora::test {

class ServerProcess {
 public:
  ServerProcess() = default;
  ~ServerProcess() { kill(); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Starts kivora-server with these options (--database and the rest); with
  // http, waits for the line that names its port. False when it did not start.
  bool start(const std::vector<std::string>& options, bool http = true);
  // SIGTERM and wait: the way an operator stops it. Returns its exit code.
  int stop();
  // SIGKILL, as a machine that died.
  void kill();
  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  // What it printed on stderr so far (its log).
  std::string log();

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  int errFd_ = -1;
  std::string log_;
};

std::string serverBinary();
std::string goldenFile(const std::string& name);
std::string readWhole(const std::string& path);

// An empty database for one test: a new SQLite file in `folder`, or the test
// PostgreSQL emptied. Empty when that backend is not there.
std::string freshDatabase(const std::string& backend, const std::string& folder);
// The backends these tests run on: "sqlite", and "postgresql" under scripts/with-postgres.sh.
std::vector<std::string> testedBackends();

}  // namespace kivora::test
