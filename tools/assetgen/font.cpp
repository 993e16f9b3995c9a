/*
 * Turns a text file of glyph drawings into a 16-by-16 grid of 10-pixel cells for the menu font.
 * readGlyphs parses the file into 8 x 8 masks, one per Latin-1 code or per named part, where a
 * header line either starts rows of '.' and '#' or builds its mask by OR-ing earlier glyphs and
 * parts. renderFont then paints each glyph at cell code - 32 with drawCell, which adds an outline
 * and a shadow around the lit pixels.
 */
#include "font.h"

#include <array>
#include <fstream>
#include <map>
#include <sstream>

namespace kivora::assetgen {

namespace {

constexpr int cell = 10;
constexpr int drawn = 8;  // a block is at most 8 x 8, put at 1,1 so the outline fits in the cell

using Mask = std::array<std::array<bool, drawn>, drawn>;

// One UTF-8 character, or "U+XX"; -1 when the token is neither or lies past Latin-1.
int codeOf(const std::string& token) {
  // A "U+" token is read as hexadecimal and must use every character after the prefix; "U+E9"
  // gives 233, while "U+" followed by no digits makes stoi throw and gives -1.
  if (token.size() > 2 && token.compare(0, 2, "U+") == 0) {
    std::size_t used = 0;
    int code = -1;
    try {
      code = std::stoi(token.substr(2), &used, 16);
    } catch (...) {
      return -1;
    }
    return used == token.size() - 2 && code >= 0 && code <= 255 ? code : -1;
  }
  const auto* s = reinterpret_cast<const unsigned char*>(token.data());
  if (token.size() == 1 && s[0] < 0x80) return s[0];
  // Two-byte UTF-8: a 110xxxxx lead byte and a 10xxxxxx continuation; bytes C3 A9 give (3 << 6) |
  // 0x29 = 233. Forms below 0x80 and codes above 0xFF are refused.
  if (token.size() == 2 && (s[0] & 0xE0) == 0xC0 && (s[1] & 0xC0) == 0x80) {
    int code = ((s[0] & 0x1F) << 6) | (s[1] & 0x3F);
    return code >= 0x80 && code <= 0xFF ? code : -1;
  }
  return -1;
}

struct GlyphFile {
  std::map<int, Mask> glyphs;
  std::map<std::string, Mask> parts;
};

bool readGlyphs(const std::string& path, GlyphFile& file, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  Mask* current = nullptr;
  int row = 0, number = 0;
  std::string line;
  auto fail = [&](const std::string& why) {
    error = path + ":" + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A header "== name piece..." ORs the named pieces into one mask; ":x" refers to a part, any
    // other piece to a glyph, and each must be defined on an earlier line.
    if (line.rfind("== ", 0) == 0) {
      std::istringstream words(line.substr(3));
      std::string name, piece;
      words >> name;
      Mask mask{};
      bool built = false;
      while (words >> piece) {
        const Mask* from = nullptr;
        if (piece.size() > 1 && piece[0] == ':') {
          auto found = file.parts.find(piece.substr(1));
          if (found != file.parts.end()) from = &found->second;
        } else if (int code = codeOf(piece); code >= 0 && file.glyphs.count(code)) {
          from = &file.glyphs.at(code);
        }
        if (!from) return fail("'" + piece + "' is not drawn above this line");
        for (int y = 0; y < drawn; ++y)
          for (int x = 0; x < drawn; ++x) mask[y][x] = mask[y][x] || (*from)[y][x];
        built = true;
      }
      if (name.size() > 1 && name[0] == ':') {
        if (!file.parts.emplace(name.substr(1), mask).second) return fail("part " + name + " is drawn twice");
        current = &file.parts.at(name.substr(1));
      } else {
        int code = codeOf(name);
        // An unreadable name yields -1 and fails the same check as control characters.
        if (code < 32 || (code >= 127 && code < 160)) return fail("'" + name + "' is no printable Latin-1 character");
        if (!file.glyphs.emplace(code, mask).second) return fail("'" + name + "' is drawn twice");
        current = &file.glyphs.at(code);
      }
      // A mask built from pieces takes no rows, so a following row line fails as rows outside a
      // glyph.
      if (built) current = nullptr;  // built from parts: no rows follow
      row = 0;
      continue;
    }
    if (line.empty() || line == "#" || line.rfind("# ", 0) == 0) continue;  // a blank line or a comment
    if (!current) return fail("rows outside a glyph");
    if (line.find_first_not_of(".#") != std::string::npos) return fail("a row holds only '.' and '#'");
    // Rows shorter than 8 leave their remaining cells unlit, as the mask started empty.
    if (row >= drawn || int(line.size()) > drawn) return fail("a glyph is at most 8 x 8 (its outline needs the rest)");
    for (std::size_t x = 0; x < line.size(); ++x) (*current)[row][x] = line[x] == '#';
    ++row;
  }
  // Every code from 32 to 126 must be drawn; codes 160 to 255 are optional.
  for (int code = 32; code <= 126; ++code)
    if (!file.glyphs.count(code)) {
      error = path + ": character " + std::to_string(code) + " is not drawn";
      return false;
    }
  return true;
}

// The menus' lettering at ten pixels: the stroke lit from above (white, then cream, then
// tan towards the baseline), a warm dark outline and a shadow one pixel down and right,
// so a line reads as raised letters on the HUD's plank, on the menus and at night.
const std::uint8_t* strokeShade(int y) {
  // y is the cell row, and the stroke occupies rows 1 to 8: rows 1 to 3 get the top shade, 4 and 5
  // the middle one, 6 to 8 the low one.
  return y <= 3 ? fontStroke : y <= 5 ? fontStrokeMid : fontStrokeLow;
}

void drawCell(Image& out, int n, const Mask& mask) {
  // Cells run 16 to a row: code 65 gives n = 33, so column 1, row 2, at pixel (10, 20).
  const int cx = (n % 16) * cell, cy = (n / 16) * cell;
  auto light = [&](int x, int y) {
    int mx = x - 1, my = y - 1;
    return mx >= 0 && mx < drawn && my >= 0 && my < drawn && mask[my][mx];
  };
  auto ringed = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (light(x + dx, y + dy)) return true;
    return false;
  };
  for (int y = 0; y < cell; ++y)
    for (int x = 0; x < cell; ++x) {
      // A lit pixel takes the stroke colour; failing that, a pixel next to a lit one (diagonals
      // included) takes the outline; failing that, one whose up-left or upper neighbour is next to
      // a lit pixel takes the shadow. Any other pixel is left as the image had it.
      const std::uint8_t* colour = light(x, y)                               ? strokeShade(y)
                                   : ringed(x, y)                            ? fontOutline
                                   : ringed(x - 1, y - 1) || ringed(x, y - 1) ? fontShadow
                                                                             : nullptr;
      if (!colour) continue;
      std::uint8_t* p = out.at(cx + x, cy + y);
      p[0] = colour[0], p[1] = colour[1], p[2] = colour[2], p[3] = 255;
    }
}

}  // namespace

bool renderFont(const std::string& glyphFile, Image& out, std::string& error) {
  GlyphFile file;
  if (!readGlyphs(glyphFile, file, error)) return false;
  // 160 x 160 pixels; code 255 gives n = 223, row 13, so every Latin-1 glyph fits.
  out = Image(16 * cell, 16 * cell);
  for (const auto& [code, mask] : file.glyphs) drawCell(out, code - 32, mask);
  return true;
}

}  // namespace kivora::assetgen
