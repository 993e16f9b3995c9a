/*
 * Supplies the tests with paths into the source and build trees, the list of database backends to
 * run on, a fresh database per test, and ServerProcess, which forks and execs kivora-server with
 * its stdout and stderr on pipes. start() reads the server's first stdout line to learn its port
 * and keeps the stderr end open; log() drains that end into a growing string whenever it is
 * called. stop() and kill() both reap the child, so no zombie is left, and kill() also closes the
 * log pipe, which is why the destructor calls it.
 */
#include "server/server_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "server/sql_connection.h"

namespace kivora::test {

std::string serverBinary() { return std::string(KIVORA_BUILD_DIR) + "/kivora-server"; }

std::string goldenFile(const std::string& name) { return std::string(KIVORA_SOURCE_DIR) + "/tests/golden/" + name; }

std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// SQLite is always tested; PostgreSQL only when KIVORA_POSTGRES is set and non-empty, so on a
// plain machine each parameterized suite runs once.
std::vector<std::string> testedBackends() {
  std::vector<std::string> all = {"sqlite"};
  const char* pg = std::getenv("KIVORA_POSTGRES");
  if (pg && *pg) all.push_back("postgresql");
  return all;
}

std::string freshDatabase(const std::string& backend, const std::string& folder) {
  if (backend == "sqlite") return folder + "/kivora.sqlite";
  const char* pg = std::getenv("KIVORA_POSTGRES");
  if (!pg || !*pg) return {};
  // One database for the whole test program: each test starts with no tables; the server makes them.
  // Whatever later migrations add goes with the schema.
  server::connectPostgres(pg)->script("DROP SCHEMA public CASCADE; CREATE SCHEMA public");
  return pg;
}

bool ServerProcess::start(const std::vector<std::string>& options, bool http) {
  int err[2];
  // O_CLOEXEC keeps the pipe ends out of the exec'd server; dup2 below makes copies on 1 and 2
  // that do not carry the flag, so only those survive exec.
  if (pipe2(err, O_CLOEXEC) != 0) return false;
  // Port 0 lets the kernel pick a free port; the server reports it on stdout, which is read below.
  std::vector<std::string> args = {serverBinary(), "--data", KIVORA_BUILD_DIR, "--listen", "127.0.0.1", "--port", "0"};
  args.insert(args.end(), options.begin(), options.end());
  if (!http) args.push_back("--no-http");
  std::vector<char*> argv;
  // The char pointers point into args, which lives until after fork, so the child's execv sees
  // valid strings.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return false;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    execv(argv[0], argv.data());
    // Reached only when execv failed; _exit skips the parent's atexit handlers and buffered output
    // copied by fork.
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  errFd_ = err[0];
  // Non-blocking, so log() returns what is there now instead of waiting for the server to write
  // more.
  fcntl(errFd_, F_SETFL, O_NONBLOCK);
  // A verifier-only server prints no port line, so success means only that fork gave a child.
  if (!http) {
    close(out[0]);
    return pid_ > 0;
  }
  // "kivora-server: serving http://127.0.0.1:PORT/"
  std::string line;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  char c;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    // Bytes are read one at a time with a 200 ms poll, so the loop stops at the first newline and
    // never consumes later output.
    if (poll(&p, 1, 200) <= 0) continue;
    if (read(out[0], &c, 1) != 1) break;
    if (c != '\n') {
      line += c;
      continue;
    }
    auto at = line.rfind(':');
    if (line.find("serving http://") != std::string::npos && at != std::string::npos) port_ = std::atoi(&line[at + 1]);
    break;
  }
  close(out[0]);
  // port_ stays 0 when no such line came within 30 seconds, the first line said something else, or
  // the pipe closed.
  return port_ > 0;
}

std::string ServerProcess::log() {
  char buffer[4096];
  ssize_t n;
  while (errFd_ >= 0 && (n = read(errFd_, buffer, sizeof buffer)) > 0) log_.append(buffer, std::size_t(n));
  return log_;
}

int ServerProcess::stop() {
  if (pid_ <= 0) return -1;
  ::kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  log();
  // A signal death is reported as 128 plus the signal number, as shells do, so SIGTERM left
  // unhandled shows as 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void ServerProcess::kill() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  log();
  // stop() leaves the log pipe open so log() still works afterwards; kill() is the one that closes
  // it, and calling it twice is harmless because both fields are reset.
  if (errFd_ >= 0) close(errFd_), errFd_ = -1;
}

}  // namespace kivora::test
