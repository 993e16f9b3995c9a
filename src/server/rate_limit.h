// A token bucket per client address: `perSecond` requests on average, up to
// `burst` at once. Addresses not seen for a minute are forgotten, so a flood
// from many addresses cannot grow it without bound.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace kivora::server {

class RateLimit {
 public:
  // perSecond <= 0: no limit.
  RateLimit(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

  // True when `address` may make one more request now; else `retryAfter` tells in how many seconds.
  bool allow(const std::string& address, int& retryAfter) {
    if (perSecond_ <= 0) return true;
    auto now = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> lock(mutex_);
    if (now - lastSweep_ > std::chrono::minutes(1)) sweep(now);
    Bucket& b = buckets_.try_emplace(address, Bucket{burst_, now}).first->second;
    b.tokens = std::min(burst_, b.tokens + perSecond_ * std::chrono::duration<double>(now - b.last).count());
    b.last = now;
    if (b.tokens >= 1) {
      b.tokens -= 1;
      return true;
    }
    retryAfter = int((1 - b.tokens) / perSecond_) + 1;
    return false;
  }

 private:
  struct Bucket {
    double tokens;
    std::chrono::steady_clock::time_point last;
  };

  void sweep(std::chrono::steady_clock::time_point now) {
    for (auto it = buckets_.begin(); it != buckets_.end();)
      it = now - it->second.last > std::chrono::minutes(1) ? buckets_.erase(it) : std::next(it);
    lastSweep_ = now;
  }

  double perSecond_, burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  std::chrono::steady_clock::time_point lastSweep_ = std::chrono::steady_clock::now();
};

}  // namespace kivora::server
