// Connections handed to the HTTP threads one at a time: each thread works on a
// connection of its own, returned after the request (dropped if it failed).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/store.h"

namespace kivora::server {

class StorePool {
 public:
  explicit StorePool(std::string database) : database_(std::move(database)) {}

  class Lease {
   public:
    Lease(StorePool& pool, std::unique_ptr<Store> store) : pool_(pool), store_(std::move(store)) {}
    ~Lease() {
      if (store_ && !broken_) pool_.giveBack(std::move(store_));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Store* operator->() { return store_.get(); }
    // The connection failed: it is closed instead of handed out again.
    void broken() { broken_ = true; }

   private:
    StorePool& pool_;
    std::unique_ptr<Store> store_;
    bool broken_ = false;
  };

  // Throws StoreError when no connection can be made.
  Lease take() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!idle_.empty()) {
        std::unique_ptr<Store> store = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(store));
      }
    }
    return Lease(*this, openStore(database_));
  }

 private:
  void giveBack(std::unique_ptr<Store> store) {
    std::lock_guard<std::mutex> lock(mutex_);
    idle_.push_back(std::move(store));
  }

  std::string database_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Store>> idle_;
};

}  // namespace kivora::server
