// Pictures in memory (straight RGBA, 8 bits a channel), SVG rendering and PNG output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kivora::assetgen {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // straight (not premultiplied) alpha
  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(std::size_t(w) * std::size_t(h) * 4, 0) {}
  std::uint8_t* at(int x, int y) { return &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4]; }
  const std::uint8_t* at(int x, int y) const {
    return &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
  }
};

// The SVG's own pixel size (width/height attributes). False with a message when unreadable.
bool svgSize(const std::string& path, int& width, int& height, std::string& error);
// How many rows the pixel-art set's first row of blocks takes (1..3), from the SVG's optional
// data-first-block-rows attribute; 3 when it has none.
int svgFirstBlockRows(const std::string& path);
// True when the SVG asks the pixel-art set for its palette only, at full size
// (data-palette-only="1"), as a picture the game turns does.
bool svgPaletteOnly(const std::string& path);
// Renders the whole SVG into a picture of outWidth x outHeight, scaled by `scale`.
bool renderSvg(const std::string& path, int outWidth, int outHeight, double scale, Image& out, std::string& error);

// Writes RGBA, or RGB without an alpha channel when `withAlpha` is false.
bool writePng(const std::string& path, const Image& image, bool withAlpha, std::string& error);

}  // namespace kivora::assetgen
