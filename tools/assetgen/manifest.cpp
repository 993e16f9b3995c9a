/*
 * Reads the tab-separated picture manifests into ManifestEntry records and maps each background to
 * its key colour. Each non-comment line must have exactly nine fields: name, width, height, cell
 * width, cell height, cell count, background, folders and derivation. They are checked in that
 * order, and reading stops at the first bad line. Good lines before it stay appended to the
 * caller's vector.
 */
#include "manifest.h"

#include <fstream>
#include <sstream>

namespace kivora::assetgen {

namespace {
// Every tab separates fields and empty fields are kept: "a\t\tb" gives three fields, and a
// trailing tab adds an empty last one.
std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return fields;
}

// Rejects empty text, values out of int range and trailing characters such as "12px". stoi still
// accepts leading whitespace and a sign.
bool toInt(const std::string& text, int& value) {
  if (text.empty()) return false;
  std::size_t used = 0;
  try {
    value = std::stoi(text, &used);
  } catch (...) {
    return false;
  }
  return used == text.size();
}
}  // namespace

bool readManifest(const std::string& path, std::vector<ManifestEntry>& entries, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Strips the carriage return of CRLF files so that the last field compares cleanly.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Skipped lines are still counted, so messages give the real line number.
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f = splitTabs(line);
    auto fail = [&](const std::string& why) {
      error = path + ":" + std::to_string(number) + ": " + why;
      return false;
    };
    if (f.size() != 9) return fail("expected 9 tab-separated fields, found " + std::to_string(f.size()));
    ManifestEntry e;
    e.file = f[0];
    e.manifest = path;
    e.line = number;
    // At least five characters, so there is a name before ".png".
    if (e.file.size() < 5 || e.file.substr(e.file.size() - 4) != ".png") return fail("not a .png name: " + e.file);
    if (!toInt(f[1], e.width) || !toInt(f[2], e.height) || !toInt(f[3], e.cellWidth) || !toInt(f[4], e.cellHeight) ||
        !toInt(f[5], e.cells))
      return fail(e.file + ": sizes must be whole numbers");
    if (e.width <= 0 || e.height <= 0 || e.cells < 1) return fail(e.file + ": size and cell count must be positive");
    // Zero cell sizes mean a whole picture with exactly one cell. Otherwise both sizes must be
    // positive and divide the picture. For example, 160 x 40 with 40 x 40 cells holds 4 x 1 cells,
    // so a count up to 4 passes.
    if (e.cellWidth > 0 || e.cellHeight > 0) {
      if (e.cellWidth <= 0 || e.cellHeight <= 0 || e.width % e.cellWidth != 0 || e.height % e.cellHeight != 0)
        return fail(e.file + ": cells must divide the picture");
      if ((e.width / e.cellWidth) * (e.height / e.cellHeight) < e.cells)
        return fail(e.file + ": holds fewer than " + std::to_string(e.cells) + " cells");
    } else if (e.cells != 1) {
      return fail(e.file + ": a whole picture has 1 cell");
    }
    // Background and folders words match exactly, case included.
    if (f[6] == "alpha")
      e.background = Background::alpha;
    else if (f[6] == "white")
      e.background = Background::white;
    else if (f[6] == "green")
      e.background = Background::green;
    else if (f[6] == "black")
      e.background = Background::black;
    else
      return fail(e.file + ": unknown background " + f[6]);
    if (f[7] == "sets")
      e.folders = Folders::sets;
    else if (f[7] == "set1")
      e.folders = Folders::set1;
    else if (f[7] == "gfx")
      e.folders = Folders::gfx;
    else
      return fail(e.file + ": unknown folders " + f[7]);
    e.derivation = f[8];
    // The derivation is only required to be non-empty; its text is not interpreted here.
    if (e.derivation.empty()) return fail(e.file + ": the derivation is missing");
    entries.push_back(e);
  }
  return true;
}

void backgroundColour(Background b, unsigned char rgb[3]) {
  // alpha and black both give 0,0,0; white gives 255,255,255 and green 0,255,0.
  rgb[0] = rgb[1] = rgb[2] = 0;
  if (b == Background::white) rgb[0] = rgb[1] = rgb[2] = 255;
  if (b == Background::green) rgb[1] = 255;
}

}  // namespace kivora::assetgen
