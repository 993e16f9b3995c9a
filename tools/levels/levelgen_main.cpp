// Turns assets/levels/level1.txt .. level9.txt into data/level1.map .. level9.map.
// Usage: kivora_levelgen <source folder> <data folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "level_source.h"

namespace fs = std::filesystem;
using namespace kivora::course;

namespace {

bool readText(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  // Only a stream error fails. An empty file reads as empty text, which parses to a level with no
  // obstacles.
  return !in.bad();
}

// Written beside the target and renamed over it, so a failed run never leaves half a file.
bool writeFile(const fs::path& path, const std::string& bytes, std::string& error) {
  fs::path temp = path;
  // The temporary name is the target plus ".tmp", for example level3.map.tmp beside level3.map.
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    // Checked after close, so a failed flush counts as well as a failed write; the partial
    // temporary file is then removed.
    if (!out) {
      error = "cannot write " + temp.string();
      std::error_code ec;
      fs::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    error = "cannot replace " + path.string() + ": " + ec.message();
    // The message is already built from the rename's error, so ec is reused here only for the
    // removal.
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kivora_levelgen <source folder> <data folder>\n";
    return 2;
  }
  const fs::path sources = argv[1], data = argv[2];
  std::error_code ec;
  // No error is reported when the folder already exists.
  fs::create_directories(data, ec);
  if (ec) {
    std::cerr << "cannot create " << data.string() << ": " << ec.message() << "\n";
    return 1;
  }
  int failures = 0;
  // A failing level is reported and counted, but the others are still written, so one run lists
  // every broken source; the exit status is 1 if any level failed.
  for (int level = 1; level <= 9; ++level) {
    const std::string name = "level" + std::to_string(level);
    const fs::path source = sources / (name + ".txt");
    std::string text;
    if (!readText(source, text)) {
      std::cerr << source.string() << ": cannot read the level source\n";
      ++failures;
      continue;
    }
    SourceResult parsed = parseLevelSource(text, source.string());
    if (!parsed.ok) {
      std::cerr << parsed.error << "\n";
      ++failures;
      continue;
    }
    std::string error;
    if (!writeFile(data / (name + ".map"), encodeLevelFile(parsed.rows), error)) {
      std::cerr << error << "\n";
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
