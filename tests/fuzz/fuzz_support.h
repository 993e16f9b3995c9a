// Writes one fuzz input as a data file in a private folder and builds a headless game on it.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/game.h"
#include "platform/headless/headless_platform.h"

namespace kivora::fuzz {

inline const std::filesystem::path& folder() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("kivora-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(d / "data");
    return d;
  }();
  return dir;
}

// The file holds the input, then `hole` zero bytes that take no disk space (a
// sparse file really as long as a huge length in it may claim).
inline void writeDataFile(const std::string& name, const std::uint8_t* data, std::size_t size,
                          std::uintmax_t hole = 0) {
  std::filesystem::remove(folder() / "data" / (name + ".bad"));
  for (int n = 1; n <= 9; ++n) std::filesystem::remove(folder() / "data" / (name + ".bad." + std::to_string(n)));
  std::FILE* fp = std::fopen((folder() / "data" / name).c_str(), "wb");
  if (!fp) std::abort();
  if (size > 0) std::fwrite(data, 1, size, fp);
  std::fclose(fp);
  if (hole > 0) std::filesystem::resize_file(folder() / "data" / name, size + hole);
}

}  // namespace kivora::fuzz
