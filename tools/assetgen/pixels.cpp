#include "pixels.h"

#include <algorithm>
#include <array>
#include <climits>

namespace kivora::assetgen {

namespace {
struct Rgb {
  int r, g, b;
};

// Warm earth, foliage, sky and a few accents; pure green and black only as keys or outlines.
constexpr std::array<Rgb, 32> palette = {{
    {0, 0, 0},       {20, 12, 10},    {58, 34, 24},    {96, 58, 36},    {140, 90, 52},   {190, 132, 80},
    {232, 190, 132}, {250, 232, 196}, {255, 255, 255}, {36, 70, 30},    {62, 118, 44},   {104, 168, 58},
    {164, 208, 88},  {30, 40, 80},    {44, 82, 150},   {86, 140, 210},  {150, 196, 240}, {214, 236, 250},
    {120, 30, 30},   {200, 50, 40},   {240, 120, 60},  {252, 196, 60},  {255, 240, 150}, {70, 70, 80},
    {120, 120, 128}, {176, 176, 180}, {224, 224, 226}, {236, 170, 140}, {170, 100, 150}, {60, 110, 120},
    {240, 150, 170}, {0, 255, 0},
}};
constexpr int greenIndex = 31;

// Nearest palette colour by a perceptual ("redmean") distance, skipping `skip`
// (the key colour of a keyed picture, which must stay transparent-only).
int nearest(int r, int g, int b, int skip) {
  int best = 0;
  long bestDistance = LONG_MAX;
  for (int i = 0; i < int(palette.size()); ++i) {
    if (i == skip || i == greenIndex) continue;
    const Rgb& p = palette[std::size_t(i)];
    long rm = (r + p.r) / 2, dr = r - p.r, dg = g - p.g, db = b - p.b;
    long d = ((512 + rm) * dr * dr >> 8) + 4 * dg * dg + ((767 - rm) * db * db >> 8);
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

int paletteIndexOf(const unsigned char key[3]) {
  for (int i = 0; i < int(palette.size()); ++i) {
    const Rgb& p = palette[std::size_t(i)];
    if (p.r == key[0] && p.g == key[1] && p.b == key[2]) return i;
  }
  return -1;
}

// Colours are looked up at 5 bits a channel; the cache is per skipped entry.
struct Quantiser {
  int skip;
  std::array<std::int8_t, 32768> cache;
  explicit Quantiser(int skipIndex) : skip(skipIndex) { cache.fill(-1); }
  const Rgb& map(int r, int g, int b) {
    int key = (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
    std::int8_t& c = cache[std::size_t(key)];
    if (c < 0) c = std::int8_t(nearest((r & ~7) | 4, (g & ~7) | 4, (b & ~7) | 4, skip));
    return palette[std::size_t(c)];
  }
};
}  // namespace

void keyOnto(Image& image, const unsigned char key[3]) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t* p = image.at(x, y);
      if (p[3] >= 128) {
        // An opaque pixel that happens to be the key colour would vanish: nudge it.
        if (p[0] == key[0] && p[1] == key[1] && p[2] == key[2]) p[key[0] == 255 ? 0 : 1] ^= 1;
        if (p[0] == key[0] && p[1] == key[1] && p[2] == key[2]) p[2] ^= 1;
      } else {
        p[0] = key[0], p[1] = key[1], p[2] = key[2];
      }
      p[3] = 255;
    }
}

namespace {
// The full rows one row of blocks covers: [first, first + count).
void blockRows(int row, int firstRows, int& first, int& count) {
  first = row == 0 ? 0 : firstRows + 3 * (row - 1);
  count = row == 0 ? firstRows : 3;
}
int blockRowOf(int y, int firstRows) { return y < firstRows ? 0 : 1 + (y - firstRows) / 3; }
}  // namespace

Image thirdSize(const Image& full, int firstRows) {
  firstRows = std::clamp(firstRows, 1, 3);
  Image small((full.width + 2) / 3, blockRowOf(full.height - 1, firstRows) + 1);
  for (int y = 0; y < small.height; ++y)
    for (int x = 0; x < small.width; ++x) {
      unsigned sum[4] = {0, 0, 0, 0}, count = 0;
      int top = 0, rows = 0;
      blockRows(y, firstRows, top, rows);
      for (int dy = 0; dy < rows && top + dy < full.height; ++dy)
        for (int dx = 0; dx < 3 && 3 * x + dx < full.width; ++dx) {
          const std::uint8_t* p = full.at(3 * x + dx, top + dy);
          for (int c = 0; c < 3; ++c) sum[c] += unsigned(p[c]) * p[3];
          sum[3] += p[3];
          ++count;
        }
      std::uint8_t* d = small.at(x, y);
      if (sum[3] == 0) continue;
      for (int c = 0; c < 3; ++c) d[c] = std::uint8_t((sum[c] + sum[3] / 2) / sum[3]);
      d[3] = std::uint8_t((sum[3] + count / 2) / count);
    }
  return small;
}

namespace {
// Every pixel to the nearest palette colour (the key colour kept exact for keyed
// pictures); coverage to four steps, which keeps edges deliberate.
void reduceToPalette(Image& image, Background background) {
  unsigned char key[3];
  backgroundColour(background, key);
  const bool keyed = background != Background::alpha;
  Quantiser quantiser(keyed ? paletteIndexOf(key) : -1);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t* p = image.at(x, y);
      if (keyed) {
        if (p[3] < 128) {
          p[0] = key[0], p[1] = key[1], p[2] = key[2], p[3] = 255;
          continue;
        }
        p[3] = 255;
      } else {
        // Four steps of coverage keep edges blocky and deliberate translucency alive.
        p[3] = std::uint8_t((p[3] + 42) / 85 * 85);
        if (p[3] == 0) {
          p[0] = p[1] = p[2] = 0;
          continue;
        }
      }
      const Rgb& c = quantiser.map(p[0], p[1], p[2]);
      p[0] = std::uint8_t(c.r), p[1] = std::uint8_t(c.g), p[2] = std::uint8_t(c.b);
    }
}
}  // namespace

Image paletteOnly(const Image& full, Background background) {
  Image out = full;
  reduceToPalette(out, background);
  return out;
}

Image pixelArt(const Image& small, Background background, int width, int height, int firstRows) {
  firstRows = std::clamp(firstRows, 1, 3);
  Image low = small;
  reduceToPalette(low, background);
  Image out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* s =
          low.at(std::min(x / 3, low.width - 1), std::min(blockRowOf(y, firstRows), low.height - 1));
      std::uint8_t* d = out.at(x, y);
      d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = s[3];
    }
  return out;
}

}  // namespace kivora::assetgen
