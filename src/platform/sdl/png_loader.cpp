/*
 * Reads a PNG through libpng's simplified interface into BGRA bytes, rejecting an empty or
 * oversized header before any pixel memory is taken, then optionally applies the colour mask.
 * maskPicture can also be called on its own.
 */
#include "platform/sdl/png_loader.h"

#include <png.h>

#include <cstring>

namespace kivora {

namespace {
// Far above any picture of the game; keeps a damaged header from asking for gigabytes.
constexpr std::uint64_t maxPixels = std::uint64_t(1) << 26;
}  // namespace

bool loadPng(const std::string& systemPath, const MaskColor* mask, RgbaImage& image, std::string& error) {
  png_image png;
  // The simplified interface needs a zeroed struct with its version set.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, systemPath.c_str())) {
    error = "cannot read picture " + systemPath + ": " + png.message;
    return false;
  }
  // The product is taken in 64 bits so it cannot wrap: 65536 by 65536 gives 2^32, above the 2^26
  // limit.
  if (png.width == 0 || png.height == 0 || std::uint64_t(png.width) * png.height > maxPixels) {
    png_image_free(&png);
    error = "picture " + systemPath + " has an unusable size";
    return false;
  }
  // Read before the format is replaced, since BGRA always has alpha.
  image.ownAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  png.format = PNG_FORMAT_BGRA;
  image.width = int(png.width);
  image.height = int(png.height);
  image.pixels.assign(PNG_IMAGE_SIZE(png), 0);
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    error = "cannot read picture " + systemPath + ": " + png.message;
    png_image_free(&png);
    return false;
  }
  if (mask) maskPicture(image, *mask);
  return true;
}

void maskPicture(RgbaImage& image, const MaskColor& mask) {
  if (image.ownAlpha) return;
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    std::uint8_t* p = &image.pixels[i];
    // In BGRA order byte 2 is red and byte 0 is blue.
    if (p[2] == mask.r && p[1] == mask.g && p[0] == mask.b) p[3] = 0;
  }
}

}  // namespace kivora
