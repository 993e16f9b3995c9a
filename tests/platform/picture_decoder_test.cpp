// The start-up picture decoder where no thread can be had (a memory or thread
// limit): the game's own thread decodes every picture instead of the game aborting.
#include "platform/sdl/picture_decoder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <system_error>
#include <thread>

#include "support/test_game.h"

namespace kivora {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;  // the sanitizer's shadow memory cannot live under an address-space limit
#else
constexpr bool sanitized = false;
#endif

// The process's address space now, in bytes.
rlim_t addressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  unsigned long pages = 0;
  statm >> pages;
  return rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
}

TEST(PictureDecoder, DecodesOnTheCallersThreadWhenNoThreadCanBeMade) {
  if (sanitized) GTEST_SKIP() << "an address-space limit is not possible under the sanitizer";
  std::vector<std::string> paths;
  for (const char* name : {"plate-x.png", "fps.png", "ver.png"})
    paths.push_back(test::buildDir() + "/data/gfx-1/" + name);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Room for small pictures, none for a thread's stack.
    rlim_t limit = addressSpaceInUse() + (4 << 20);
    rlimit space{limit, limit};
    setrlimit(RLIMIT_AS, &space);
    try {
      std::thread([] {}).join();
      _exit(77);  // threads could still be made: the limit proves nothing here
    } catch (const std::system_error&) {
    }
    PictureDecoder decoder(paths);
    for (const std::string& path : paths) {
      RgbaImage image;
      bool ok = false;
      std::string error;
      if (!decoder.take(path, image, ok, error) || !ok || image.width <= 0) _exit(3);
    }
    _exit(decoder.finished() ? 0 : 4);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "threads could be made under the limit";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace kivora
