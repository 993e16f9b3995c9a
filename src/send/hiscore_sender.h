// Sends the runs of finished games to a hiscore server on a thread of its own:
// the game hands over bytes and later picks up one line to show, and never
// waits for the network. A run that could not be sent is kept in a folder and
// sent again with the next one.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace kivora {

struct SenderLimits {
  long connectMs = 3000;          // to reach the server
  long requestMs = 10000;         // a whole request, answer included
  long pollSeconds = 30;          // how long a sent run's verdict is waited for
  std::size_t answerBytes = 1 << 16;  // a longer answer is garbage
  int keptRuns = 10;              // unsent runs kept at most (the oldest goes first)
};

class HiscoreSender {
 public:
  // `server`: an http(s) URL (checkServerUrl in app/command_line.h); `keepFolder`: where unsent runs wait.
  HiscoreSender(std::string server, std::string keepFolder, SenderLimits limits = {});
  ~HiscoreSender();
  HiscoreSender(const HiscoreSender&) = delete;
  HiscoreSender& operator=(const HiscoreSender&) = delete;

  // Queues a run's bytes; returns at once.
  void send(std::string runBytes);
  // What became of a sent run, as the hiscore screen shows it ("SENT: #12 OF 340", "NOT SENT"); empty if nothing new.
  std::string takeNotice();
  // For tests: whether every queued run has been dealt with.
  bool idle();

 private:
  void work();
  std::string sendOne(const std::string& bytes, bool& keep);
  void sendKept();
  void keep(const std::string& bytes);

  std::string server_, keepFolder_;
  SenderLimits limits_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> queue_;
  std::deque<std::string> notices_;
  bool stopping_ = false, busy_ = false;
  std::atomic<bool> abort_{false};
  std::thread worker_;
};

}  // namespace kivora
