/*
 * Runs a program in a forked child with its own process group, a fresh temporary folder as working
 * directory and home, a four-entry environment, resource limits and pipes for its three standard
 * streams. The parent feeds stdin and reads both outputs together through poll until they close or
 * the wall-clock deadline passes, then reaps the child, killing its group when time runs out.
 * describeEnd puts the outcome in one line; confineFiles is a separate step a process applies to
 * itself to restrict file access with Landlock.
 */
#include "server/confined_run.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace kivora::server {

namespace fs = std::filesystem;

namespace {

// The private folder, made before the child starts and removed after it ended (never following a link it made).
class PrivateFolder {
 public:
  PrivateFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // TMPDIR counts only when it is an absolute path; mkdtemp fills in the six Xs, and on failure
    // path stays empty, which runConfined reports as a start error.
    std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/kivora-verify-XXXXXX";
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~PrivateFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
  std::string path;
};

void setLimit(int resource, rlim_t soft, rlim_t hard) {
  rlimit limit{soft, hard};
  setrlimit(resource, &limit);
}

// Reads what is there without blocking; keeps up to `limit` bytes. False at end of file.
bool drain(int fd, std::string& kept, std::size_t limit) {
  char buffer[65536];
  ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0) {
    // Bytes past the limit are read and dropped, so a child that prints much never stalls on a
    // full pipe; with 1,048,000 of 1,048,576 already kept, 576 more are kept.
    std::size_t room = limit > kept.size() ? limit - kept.size() : 0;
    kept.append(buffer, std::min(room, std::size_t(n)));
    return true;
  }
  return n < 0 && (errno == EAGAIN || errno == EINTR);
}

}  // namespace

ChildOutcome runConfined(const std::vector<std::string>& argv, const std::string& input, const RunLimits& limits) {
  ChildOutcome outcome;
  PrivateFolder folder;
  if (folder.path.empty()) {
    outcome.startError = std::string("cannot make a private folder: ") + std::strerror(errno);
    return outcome;
  }
  // Everything the child needs is made before fork: after it, only calls safe in a child of threads.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> envText = {"TMPDIR=" + folder.path, "HOME=" + folder.path, "PATH=/usr/bin:/bin",
                                      "LC_ALL=C"};
  std::vector<char*> env;
  for (const std::string& e : envText) env.push_back(const_cast<char*>(e.c_str()));
  env.push_back(nullptr);

  int in[2], out[2], err[2];
  // O_CLOEXEC keeps every pipe end out of the executed program except the copies dup2 places on 0,
  // 1 and 2, which lose the flag.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    outcome.startError = std::string("cannot make pipes: ") + std::strerror(errno);
    return outcome;
  }
  pid_t pid = fork();
  if (pid < 0) {
    outcome.startError = std::string("cannot start a process: ") + std::strerror(errno);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    return outcome;
  }
  if (pid == 0) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);  // the server's threads block some; the child starts clean
    setpgid(0, 0);  // its own group: the wall-clock kill takes whatever it started too
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    if (chdir(folder.path.c_str()) != 0) _exit(126);
    // The soft CPU limit sends SIGXCPU, the hard one a second later SIGKILL; describeEnd reads
    // both as running over processor time.
    setLimit(RLIMIT_CPU, rlim_t(limits.cpuSeconds), rlim_t(limits.cpuSeconds) + 1);
    setLimit(RLIMIT_AS, limits.memoryBytes, limits.memoryBytes);
    setLimit(RLIMIT_FSIZE, limits.fileBytes, limits.fileBytes);
    setLimit(RLIMIT_NOFILE, 64, 64);
    setLimit(RLIMIT_CORE, 0, 0);
    execve(args[0], args.data(), env.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  for (int fd : {in[1], out[0], err[0]}) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);

  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.wallSeconds);
  std::size_t written = 0;
  int toChild = in[1];
  // Empty input closes stdin at once, so the child reads end of file immediately.
  if (input.empty()) close(toChild), toChild = -1;
  bool outOpen = true, errOpen = true;
  // Feeds its input and reads its output together: either side may fill a pipe first.
  while (outOpen || errOpen) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      outcome.timedOut = true;
      break;
    }
    pollfd fds[3] = {{outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}, {toChild, POLLOUT, 0}};
    // Waiting at most 1 s keeps the deadline checked; a poll error other than EINTR ends the loop
    // as if both outputs had closed.
    if (poll(fds, 3, int(std::min<long long>(left.count(), 1000))) < 0 && errno != EINTR) break;
    if (fds[0].revents) outOpen = drain(out[0], outcome.out, limits.outputBytes);
    if (fds[1].revents) errOpen = drain(err[0], outcome.err, limits.outputBytes);
    if (toChild >= 0 && fds[2].revents) {
      ssize_t n = write(toChild, input.data() + written, input.size() - written);
      if (n > 0) written += std::size_t(n);
      if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) close(toChild), toChild = -1;
    }
  }
  if (toChild >= 0) close(toChild);
  close(out[0]);
  close(err[0]);
  if (outcome.timedOut) kill(-pid, SIGKILL);
  int status = 0;
  // A child that closed its output but lives on still has the rest of the wall clock.
  while (true) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) break;
    if (std::chrono::steady_clock::now() >= deadline && !outcome.timedOut) {
      outcome.timedOut = true;
      kill(-pid, SIGKILL);
    }
    // Checks every 2 ms until the child is reaped, killing the group if the deadline passes during
    // this wait.
    usleep(2000);
  }
  // The group is signalled once more after reaping, for descendants that may still be in it.
  kill(-pid, SIGKILL);  // anything it left running
  if (WIFEXITED(status)) {
    // A child that timed out is not counted as exited, even when its status is a normal exit.
    outcome.exited = !outcome.timedOut;
    outcome.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    outcome.signal = WTERMSIG(status);
  }
  return outcome;
}

std::string describeEnd(const ChildOutcome& o, const RunLimits& limits) {
  if (!o.startError.empty()) return "the verifier could not start: " + o.startError;
  if (o.timedOut) return "killed after " + std::to_string(limits.wallSeconds) + " s on the wall clock";
  // A SIGKILL the wall clock did not send is counted as the hard processor limit too.
  if (o.signal == SIGXCPU || (o.signal == SIGKILL && !o.timedOut))
    return "over the limit of " + std::to_string(limits.cpuSeconds) + " s of processor time";
  if (o.signal != 0) return std::string("the replay crashed (") + strsignal(o.signal) + ")";
  return "the replay ended with exit code " + std::to_string(o.exitCode);
}

bool confineFiles(const std::string& privateFolder, const std::string& readOnlyFolder, std::string& why) {
  // With a null attribute and the version flag the call returns the Landlock ABI version, or an
  // error below 1.
  long abi = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
  if (abi < 1) {
    why = "the kernel has no Landlock";
    return false;
  }
  const std::uint64_t read = LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR;
  std::uint64_t all = read | LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE |
                      LANDLOCK_ACCESS_FS_REMOVE_DIR | LANDLOCK_ACCESS_FS_REMOVE_FILE |
                      LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG |
                      LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO | LANDLOCK_ACCESS_FS_MAKE_BLOCK |
                      LANDLOCK_ACCESS_FS_MAKE_SYM;
  if (abi >= 2) all |= LANDLOCK_ACCESS_FS_REFER;
  if (abi >= 3) all |= std::uint64_t(1) << 14;  // truncate, newer than these headers
  landlock_ruleset_attr attr{};
  attr.handled_access_fs = all;
  int ruleset = int(syscall(SYS_landlock_create_ruleset, &attr, sizeof attr, 0));
  if (ruleset < 0) {
    why = std::string("cannot make a Landlock rule set: ") + std::strerror(errno);
    return false;
  }
  bool ok = true;
  // Every handled right is denied except below these two folders: all of them in the private
  // folder, reading only in the other.
  for (auto [folder, rights] : {std::pair{&privateFolder, all}, std::pair{&readOnlyFolder, read}}) {
    landlock_path_beneath_attr rule{};
    rule.allowed_access = rights;
    rule.parent_fd = open(folder->c_str(), O_PATH | O_CLOEXEC);
    if (rule.parent_fd < 0 ||
        syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) != 0) {
      // A failing folder records the reason but the other is still tried; ok stays false, so the
      // process is not restricted.
      why = "cannot allow " + *folder + ": " + std::strerror(errno);
      ok = false;
    }
    if (rule.parent_fd >= 0) close(rule.parent_fd);
  }
  // no_new_privs must be set before an unprivileged process may restrict itself with Landlock.
  if (ok && (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || syscall(SYS_landlock_restrict_self, ruleset, 0) != 0)) {
    why = std::string("cannot confine the process: ") + std::strerror(errno);
    ok = false;
  }
  close(ruleset);
  return ok;
}

}  // namespace kivora::server
