// Helpers for the asset tests: the manifests as listed in assets/, and PNG and
// WAV files read back from the generated data folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kivora::test {

struct ManifestLine {
  std::string manifest;  // file name, e.g. "manifest-ui.tsv"
  int line = 0;
  std::vector<std::string> fields;  // the 9 tab-separated fields
  std::string file() const { return fields.at(0); }
  int number(std::size_t i) const { return std::stoi(fields.at(i)); }
};

std::string sourceDir();
std::vector<ManifestLine> readManifests();

struct Png {
  bool ok = false;
  std::string error;
  int width = 0, height = 0;
  int colorType = 0;  // PNG_COLOR_TYPE_*
  bool hasTrns = false;
  std::vector<std::uint8_t> rgba;  // expanded to RGBA 8-bit
  const std::uint8_t* at(int x, int y) const {
    return &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
  }
};
Png readPng(const std::string& path);

struct Wave {
  bool ok = false;
  std::string error;
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<std::int16_t> samples;
};
Wave readWave(const std::string& path);

}  // namespace kivora::test
