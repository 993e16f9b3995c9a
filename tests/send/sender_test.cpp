// The desktop game's sender against servers that fail in every way a network
// can: down, never answering, answering garbage or too much. The game goes on
// frame after frame meanwhile, the run is kept for later, the player is told
// NOT SENT; kept runs go with the next run a server takes.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "menus/menu_screens.h"
#include "send/hiscore_sender.h"
#include "support/test_game.h"

namespace kivora {
namespace {

namespace fs = std::filesystem;

// A server on 127.0.0.1 that misbehaves as told, or takes every run (202, pending).
class FakeServer {
 public:
  // Each mode is one way to fail: down leaves a known port with no listener, silent reads the
  // request and never answers, garbage answers 200 with a body that is not JSON, flood declares a
  // 2,000,000-byte body, and takes records each POST body and answers 202 with status pending.
  enum class Mode { down, silent, garbage, flood, takes };
  // The address is value-initialised, so its port is 0 and the system picks a free loopback port;
  // getsockname must follow bind to learn which one url() should report.
  explicit FakeServer(Mode mode) : mode_(mode) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at);
    socklen_t size = sizeof at;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &size);
    port_ = ntohs(at.sin_port);
    if (mode == Mode::down) {
      ::close(fd_);  // the port is known and nothing listens there
      fd_ = -1;
      return;
    }
    ::listen(fd_, 16);
    thread_ = std::thread([this] { serve(); });
  }
  // Shutting down the listening socket makes the blocked accept in serve() fail, so the thread can
  // be joined; held sockets are closed only after the join, when serve() can no longer add to
  // held_.
  ~FakeServer() {
    stop_ = true;
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    for (int c : held_) ::close(c);
    if (fd_ >= 0) ::close(fd_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Returns a copy under the lock, because serve() appends to bodies_ on its own thread.
  std::vector<std::string> bodies() {
    std::lock_guard lock(mutex_);
    return bodies_;
  }
  int heldOpen() {
    std::lock_guard lock(mutex_);
    return int(held_.size());
  }

 private:
  // Handles one connection at a time: each request is read in full, then answered by mode and
  // closed, except in silent mode, where the socket is kept in held_ and the loop goes straight
  // back to accept.
  void serve() {
    while (!stop_) {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      std::string request = readRequest(c);
      std::string answer;
      switch (mode_) {
        case Mode::silent: {
          std::lock_guard lock(mutex_);
          held_.push_back(c);  // read, and never answered
          continue;
        }
        case Mode::garbage:
          answer = "HTTP/1.1 200 OK\r\nContent-Length: 14\r\n\r\n{\"id\": banana!";
          break;
        case Mode::flood:
          // The 16-character prefix plus 1,999,984 x's makes exactly the 2,000,000 bytes the
          // header declares; the JSON string is never closed.
          answer = "HTTP/1.1 202 Accepted\r\nContent-Length: 2000000\r\n\r\n{\"id\": 1, \"x\": \"" +
                   std::string(2000000 - 16, 'x');
          break;
        // Only takes reaches this case, since a down server starts no thread. The id is the number
        // of bodies kept so far, so the first POST gets id 1; requests other than POST are
        // answered but not recorded.
        default: {
          std::lock_guard lock(mutex_);
          if (request.rfind("POST", 0) == 0) bodies_.push_back(request.substr(request.find("\r\n\r\n") + 4));
          std::string body = "{\"id\": " + std::to_string(bodies_.size()) + ", \"status\": \"pending\"}";
          answer = "HTTP/1.1 202 Accepted\r\nContent-Type: application/json\r\nContent-Length: " +
                   std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        }
      }
      ::send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
      ::close(c);
    }
  }
  // Reads until the blank line ends the headers, then waits for the declared body: with the blank
  // line at offset 100 and Content-Length 13, want is 100 + 4 + 13 = 117. A Content-Length after
  // the blank line is ignored, and a closed or failed socket ends the read early.
  static std::string readRequest(int c) {
    std::string text;
    char buffer[65536];
    std::size_t want = std::string::npos;
    while (want == std::string::npos || text.size() < want) {
      ssize_t got = ::recv(c, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      text.append(buffer, std::size_t(got));
      std::size_t head = text.find("\r\n\r\n");
      if (head != std::string::npos && want == std::string::npos) {
        std::size_t length = 0;
        std::size_t at = text.find("Content-Length: ");
        if (at != std::string::npos && at < head) length = std::stoul(text.substr(at + 16));
        want = head + 4 + length;
      }
    }
    return text;
  }

  Mode mode_;
  int fd_ = -1, port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<int> held_;
  std::vector<std::string> bodies_;
};

// Short limits keep each failing mode's wait within a few seconds.
SenderLimits quick() {
  SenderLimits limits;
  limits.connectMs = 1000;
  limits.requestMs = 1500;
  limits.pollSeconds = 1;
  return limits;
}

// Reads every regular file in the folder as one run; directory order is unspecified, so callers
// sort or compare a single run.
std::vector<std::string> keptRuns(const fs::path& folder) {
  std::vector<std::string> runs;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    runs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return runs;
}

// Two games start alike; one plays while the sender works, the other later plays the same number
// of frames, so equal digests show that sending changed nothing in the game's state.
TEST(Sender, AServerThatFailsLeavesPlayAsItWasKeepsTheRunAndSaysNotSent) {
  using namespace std::string_literals;
  const std::string run = "a run's bytes\x00\x01\x02 as the game would send them"s;
  for (auto mode : {FakeServer::Mode::down, FakeServer::Mode::silent, FakeServer::Mode::garbage,
                    FakeServer::Mode::flood}) {
    SCOPED_TRACE(int(mode));
    FakeServer server(mode);
    test::TempDir keep;
    test::TestGame played, alone;
    for (test::TestGame* t : {&played, &alone}) {
      t->useRealLevels();
      t->start();
      t->frames(30);
      t->click(512, 246);  // START: the frames below are play
    }
    ASSERT_EQ(played.game.frame.gameMode, modePlaying);
    std::string notice;
    int frames = 0;
    bool ranWhileHeld = false;
    {
      // The sender is destroyed at the end of this block, before the kept folder is read.
      HiscoreSender sender(server.url(), keep.path.string(), quick());
      sender.send(run);
      // The game's frames go on while the request is under way; the news comes when it comes.
      while ((notice = sender.takeNotice()).empty()) {
        ASSERT_TRUE(played.frames(1));
        ++frames;
        // Only silent mode fills held_, so this can only become true there.
        ranWhileHeld = ranWhileHeld || server.heldOpen() > 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    EXPECT_EQ(notice, "NOT SENT");
    if (mode == FakeServer::Mode::silent) {
      EXPECT_TRUE(ranWhileHeld) << "no frame ran while the server held the run";
    }
    EXPECT_EQ(keptRuns(keep.path), std::vector<std::string>{run});
    // Told on the menus, and nothing of the game's state moved.
    showSendNotice(played.game.menu, notice);
    // The alone game plays exactly as many frames as the played game ran while the send was under
    // way.
    ASSERT_TRUE(alone.frames(frames));
    EXPECT_EQ(stateDigest(played.game), stateDigest(alone.game));
  }
}

// Twelve runs fail against a down server; the newest ten are kept, and the next accepted send
// carries them, making eleven bodies in all.
TEST(Sender, KeptRunsGoWithTheNextRunAServerTakesAndAreBounded) {
  test::TempDir keep;
  {
    FakeServer down(FakeServer::Mode::down);
    HiscoreSender sender(down.url(), keep.path.string(), quick());
    for (int i = 1; i <= 12; ++i) sender.send("run " + std::to_string(i));
    while (!sender.idle()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The newest ten wait; the oldest went first.
  std::vector<std::string> kept = keptRuns(keep.path);
  // Both lists are sorted the same way, so "run 10" sorting before "run 3" does not matter.
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> newest;
  for (int i = 3; i <= 12; ++i) newest.push_back("run " + std::to_string(i));
  std::sort(newest.begin(), newest.end());
  EXPECT_EQ(kept, newest);

  FakeServer server(FakeServer::Mode::takes);
  HiscoreSender sender(server.url(), keep.path.string(), quick());
  sender.send("run 13");
  std::string notice;
  // Waits up to 2000 steps of 5 ms, about ten seconds, for the notice.
  for (int i = 0; i < 2000 && (notice = sender.takeNotice()).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(notice, "SENT");  // taken, still pending when the wait for its verdict ran out
  while (!sender.idle()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::vector<std::string> bodies = server.bodies();
  ASSERT_EQ(bodies.size(), 11u);
  EXPECT_EQ(bodies.front(), "run 13");
  // Only the new run's place is fixed; the kept runs may arrive in any order.
  std::sort(bodies.begin() + 1, bodies.end());
  EXPECT_EQ(std::vector<std::string>(bodies.begin() + 1, bodies.end()), newest);
  EXPECT_TRUE(keptRuns(keep.path).empty());
}

}  // namespace
}  // namespace kivora
