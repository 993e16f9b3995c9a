// Preloaded into a game under measurement (ours or a peer): counts the frames
// it presents through SDL, and keeps the clock time of the first ones, in a
// small file the measuring script reads while the game runs. Wraps both of
// SDL's present calls, so a game on SDL's renderer or on its own OpenGL counts.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

enum { keptTimes = 16384 };

// The file's layout: presents so far, then the CLOCK_REALTIME nanoseconds of the first keptTimes presents.
struct PresentLog {
  volatile uint64_t presents;
  volatile uint64_t times[keptTimes];
};

static struct PresentLog* presentLog(void) {
  static struct PresentLog* log;
  static int tried;
  if (tried) return log;
  tried = 1;
  const char* path = getenv("KIVORA_PRESENT_LOG");
  if (!path) return 0;
  int fd = open(path, O_RDWR | O_CREAT, 0644);
  if (fd < 0) return 0;
  if (ftruncate(fd, sizeof(struct PresentLog)) == 0) {
    void* map = mmap(0, sizeof(struct PresentLog), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (map != MAP_FAILED) log = map;
  }
  close(fd);
  return log;
}

static void count(void) {
  struct PresentLog* log = presentLog();
  if (!log) return;
  uint64_t n = log->presents;
  if (n < keptTimes) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    log->times[n] = (uint64_t)now.tv_sec * 1000000000u + (uint64_t)now.tv_nsec;
  }
  log->presents = n + 1;
}

void SDL_RenderPresent(void* renderer) {
  static void (*real)(void*);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  count();
}

void SDL_GL_SwapWindow(void* window) {
  static void (*real)(void*);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  real(window);
  count();
}
