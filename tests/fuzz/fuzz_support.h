// Writes one fuzz input as a data file in a private folder and builds a headless game on it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "frame/game.h"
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

inline void writeDataFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::filesystem::remove(folder() / "data" / (name + ".bad"));
  std::FILE* fp = std::fopen((folder() / "data" / name).c_str(), "wb");
  if (!fp) std::abort();
  if (size > 0) std::fwrite(data, 1, size, fp);
  std::fclose(fp);
}

}  // namespace kivora::fuzz
