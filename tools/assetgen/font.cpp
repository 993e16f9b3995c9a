#include "font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace kivora::assetgen {

namespace {
constexpr int cell = 10;
constexpr int baseline = 8;  // rows 0..7 above it, two rows for descenders
}  // namespace

bool renderFont(const std::string& fontFile, Image& out, std::string& error) {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    error = "FreeType cannot start";
    return false;
  }
  if (FT_New_Face(library, fontFile.c_str(), 0, &face) != 0) {
    FT_Done_FreeType(library);
    error = fontFile + ": cannot be read as a font";
    return false;
  }
  // Wider than tall, so the glyphs fill the 10-pixel advance of the game's text.
  FT_Set_Pixel_Sizes(face, 15, 10);
  out = Image(16 * cell, 16 * cell);
  for (int n = 0; n < 256; ++n) {
    unsigned code = unsigned(n + 32);
    if (code > 255 || (code >= 127 && code < 160)) continue;  // no Latin-1 character there
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) continue;
    const FT_GlyphSlot g = face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    int advance = int(g->advance.x >> 6);
    int left = (cell - advance) / 2 + g->bitmap_left;
    int top = baseline - g->bitmap_top;
    // Accented capitals rise above the cell: lower them until their marks fit.
    if (top < 0) top = 0;
    if (left < 0) left = 0;
    if (left + int(bm.width) > cell) left = std::max(0, cell - int(bm.width));
    int cx = (n % 16) * cell, cy = (n / 16) * cell;
    for (int y = 0; y < int(bm.rows); ++y)
      for (int x = 0; x < int(bm.width); ++x) {
        bool on = bm.buffer[y * bm.pitch + (x >> 3)] & (0x80 >> (x & 7));
        int px = left + x, py = top + y;
        if (!on || px < 0 || px >= cell || py < 0 || py >= cell) continue;
        std::uint8_t* p = out.at(cx + px, cy + py);
        p[0] = p[1] = p[2] = p[3] = 255;
      }
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return true;
}

}  // namespace kivora::assetgen
