// Decodes the pictures the game is about to load on worker threads, one a
// core, while the game opens its display and loads the others. The game still
// asks for each picture in turn; a picture nobody decoded yet is decoded by
// the one who asks.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/png_loader.h"

namespace kivora {

class PictureDecoder {
 public:
  // systemPaths: in the order the game will ask for them.
  explicit PictureDecoder(std::vector<std::string> systemPaths);
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // The decoded picture of a path given at the start, unmasked, as loadPng
  // would give it; false when the path was not given (the caller loads it
  // itself). A path is handed out once.
  bool take(const std::string& systemPath, RgbaImage& image, bool& ok, std::string& error);
  // Every given path handed out.
  bool finished() const { return handedOut_ == slots_.size(); }

 private:
  enum State { waiting, decoding, decoded, handed };
  struct Slot {
    std::string path;
    std::atomic<int> state{waiting};
    RgbaImage image;
    bool ok = false;
    std::string error;
  };
  void decode(Slot& slot);
  void work();

  std::vector<std::unique_ptr<Slot>> slots_;
  std::atomic<std::size_t> next_{0};  // pictures the workers went through, from the last
  std::atomic<bool> stop_{false};
  std::size_t handedOut_ = 0;
  std::mutex mutex_;
  std::condition_variable done_;
  std::vector<std::thread> workers_;
};

}  // namespace kivora
