// Leaderboard answers kept for a moment: a table changes only when a run is
// verified, and reading it is most of what a front does. An answer is served
// at most `maxAge` after the database was asked for it, on every front alike,
// so a newly verified entry shows within that time.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace kivora::server {

class PageCache {
 public:
  using Clock = std::chrono::steady_clock;

  // maxAge zero: nothing is kept.
  PageCache(std::chrono::milliseconds maxAge, std::size_t maxPages) : maxAge_(maxAge), maxPages_(maxPages) {}

  // The answer kept for `key`, if it is young enough.
  std::optional<std::string> find(const std::string& key) {
    if (maxAge_.count() <= 0) return std::nullopt;
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = pages_.find(key);
    if (found == pages_.end() || Clock::now() - found->second.asked > maxAge_) return std::nullopt;
    return found->second.body;
  }

  // Keeps an answer; `asked` is when the database was asked, so its age counts from before the read.
  void keep(const std::string& key, const std::string& body, Clock::time_point asked) {
    if (maxAge_.count() <= 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    // Many distinct pages (any offset may be asked for): the old ones go, and if all are young, all go.
    if (pages_.size() >= maxPages_ && !pages_.count(key)) {
      Clock::time_point now = Clock::now();
      for (auto it = pages_.begin(); it != pages_.end();)
        it = now - it->second.asked > maxAge_ ? pages_.erase(it) : std::next(it);
      if (pages_.size() >= maxPages_) pages_.clear();
    }
    Page& page = pages_[key];
    if (page.body.empty() || asked >= page.asked) page = Page{body, asked};
  }

 private:
  struct Page {
    std::string body;
    Clock::time_point asked;
  };

  std::chrono::milliseconds maxAge_;
  std::size_t maxPages_;
  std::mutex mutex_;
  std::unordered_map<std::string, Page> pages_;
};

}  // namespace kivora::server
