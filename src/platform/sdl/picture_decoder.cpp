#include "platform/sdl/picture_decoder.h"

#include <algorithm>
#include <exception>
#include <system_error>

namespace kivora {

// Short enough to sit inside the string itself: setting it needs no memory.
constexpr const char* outOfMemory = "out of memory";

PictureDecoder::PictureDecoder(std::vector<std::string> systemPaths) {
  for (std::string& path : systemPaths) {
    slots_.push_back(std::make_unique<Slot>());
    slots_.back()->path = std::move(path);
  }
  // The game's own thread mostly waits while the display opens: a worker
  // for every core, two at least and four at most.
  const std::size_t cores = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
  const std::size_t count = std::min(cores, slots_.size());
  // Threads that cannot be had (memory or thread limits) leave their pictures to
  // the game's own thread, which decodes whatever nobody took.
  try {
    for (std::size_t i = 0; i < count; ++i) workers_.emplace_back([this] { work(); });
  } catch (const std::system_error&) {
  }
}

PictureDecoder::~PictureDecoder() {
  stop_ = true;
  for (std::thread& worker : workers_) worker.join();
}

void PictureDecoder::decode(Slot& slot) {
  // Nothing may escape a worker: the picture fails to load instead, and says why.
  try {
    slot.ok = loadPng(slot.path, nullptr, slot.image, slot.error);
  } catch (const std::exception& e) {
    slot.ok = false;
    // Out of memory, the message may fail as the picture did: then it names only the cause.
    try {
      slot.error = slot.path + ": " + e.what();
    } catch (const std::exception&) {
      slot.error.clear();
    }
    if (slot.error.empty()) slot.error = outOfMemory;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    slot.state = decoded;
  }
  done_.notify_all();
}

void PictureDecoder::work() {
  // From the last picture back, while the game goes forward from the first:
  // they meet in the middle and seldom wait for each other.
  while (!stop_) {
    std::size_t taken = next_++;
    if (taken >= slots_.size()) return;
    std::size_t i = slots_.size() - 1 - taken;
    int expected = waiting;
    if (slots_[i]->state.compare_exchange_strong(expected, decoding)) decode(*slots_[i]);
  }
}

bool PictureDecoder::take(const std::string& systemPath, RgbaImage& image, bool& ok, std::string& error) {
  Slot* slot = nullptr;
  for (std::size_t i = 0; i < slots_.size() && !slot; ++i)
    if (slots_[i]->path == systemPath && slots_[i]->state != handed) slot = slots_[i].get();
  if (!slot) return false;
  int expected = waiting;
  if (slot->state.compare_exchange_strong(expected, decoding)) {
    decode(*slot);
  } else {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [slot] { return slot->state == decoded; });
  }
  image = std::move(slot->image);
  ok = slot->ok;
  error = std::move(slot->error);
  slot->state = handed;
  ++handedOut_;
  return true;
}

}  // namespace kivora
