#include "platform/sdl/window_room.h"

#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace kivora {

namespace {

#ifndef __EMSCRIPTEN__
// Address space a window takes beyond what the game holds before it opens one
// (measured on 2 cores: under 780,000 KiB in all, the software OpenGL crashed or
// aborted opening the game window; at 800,000 KiB it ran).
constexpr std::size_t windowAddressSpace = std::size_t(768) << 20;

// The threads a window brings: the software OpenGL's one per core (at most 16),
// the sound's, the picture decoder's and the display library's own.
int windowThreads() { return int(std::min(16u, std::max(1u, std::thread::hardware_concurrency()))) + 4; }

std::string limitText(rlim_t limit) { return std::to_string(limit); }

// Tries to start `count` threads at once; how many could be started.
int threadsStartable(int count) {
  pthread_mutex_t hold = PTHREAD_MUTEX_INITIALIZER;
  pthread_mutex_lock(&hold);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 64 * 1024);
  std::vector<pthread_t> started;
  for (int i = 0; i < count; ++i) {
    pthread_t thread;
    auto wait = [](void* m) -> void* {
      pthread_mutex_lock(static_cast<pthread_mutex_t*>(m));
      pthread_mutex_unlock(static_cast<pthread_mutex_t*>(m));
      return nullptr;
    };
    if (pthread_create(&thread, &attr, wait, &hold) != 0) break;
    started.push_back(thread);
  }
  pthread_attr_destroy(&attr);
  pthread_mutex_unlock(&hold);
  for (pthread_t thread : started) pthread_join(thread, nullptr);
  return int(started.size());
}
#endif

}  // namespace

bool roomForWindow(std::string& why) {
#ifndef __EMSCRIPTEN__
  rlimit space{};
  if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY) {
    // Reserved, never touched: it counts against the limit and costs no memory.
    void* room = mmap(nullptr, windowAddressSpace, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED) {
      why = "the address space limit (ulimit -v " + limitText(space.rlim_cur / 1024) +
            " KiB) leaves too little room for a window, which needs some " +
            std::to_string(windowAddressSpace >> 20) + " MiB more; raise the limit (or replay with --headless)";
      return false;
    }
    munmap(room, windowAddressSpace);
  }
  rlimit processes{};
  if (getrlimit(RLIMIT_NPROC, &processes) == 0 && processes.rlim_cur != RLIM_INFINITY) {
    int needed = windowThreads();
    if (threadsStartable(needed) < needed) {
      why = "the limit of processes for this user (ulimit -u " + limitText(processes.rlim_cur) +
            ") leaves too few for the " + std::to_string(needed) +
            " threads a window takes; raise the limit (or replay with --headless)";
      return false;
    }
  }
#else
  (void)why;
#endif
  return true;
}

}  // namespace kivora
