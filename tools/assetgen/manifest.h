// The picture manifests: one line per picture with its size, cells, background
// and the folders it goes to.
#pragma once

#include <string>
#include <vector>

namespace kivora::assetgen {

enum class Background { alpha, white, green, black };
enum class Folders { sets, set1, gfx };

struct ManifestEntry {
  std::string file;  // e.g. "m_start.png"
  int width = 0, height = 0;
  int cellWidth = 0, cellHeight = 0, cells = 1;
  Background background = Background::alpha;
  Folders folders = Folders::sets;
  std::string derivation;
  std::string manifest;  // the manifest file it came from
  int line = 0;
};

// Reads one manifest. Appends to `entries`; on a malformed line returns false
// with a message naming the file and line in `error`.
bool readManifest(const std::string& path, std::vector<ManifestEntry>& entries, std::string& error);

// The key colour of a background (alpha has none).
void backgroundColour(Background b, unsigned char rgb[3]);

}  // namespace kivora::assetgen
