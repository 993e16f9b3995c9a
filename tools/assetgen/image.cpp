/*
 * Wraps librsvg, cairo and libpng for the generator. SVGs are opened through a shared helper that
 * turns a GError into a message prefixed with the path, then measured, rendered onto a cairo
 * ARGB32 surface and converted into a straight-alpha Image. Two one-digit data attributes are read
 * as plain text from the start of the file. Images are written as 8-bit PNGs. Every bool function
 * reports failure by returning false with a message in the caller's error string, while the
 * attribute readers fall back to a default instead.
 */
#include "image.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <fstream>

namespace kivora::assetgen {

namespace {
// Returns null on failure after filling error. On success the caller owns the handle and must
// g_object_unref it.
RsvgHandle* openSvg(const std::string& path, std::string& error) {
  GError* gerror = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &gerror);
  if (!handle) {
    error = path + ": " + (gerror ? gerror->message : "cannot be read");
    if (gerror) g_error_free(gerror);
  }
  return handle;
}
}  // namespace

bool svgSize(const std::string& path, int& width, int& height, std::string& error) {
  RsvgHandle* handle = openSvg(path, error);
  if (!handle) return false;
  double w = 0, h = 0;
  // The handle is released before the result is tested, so both outcomes free it.
  bool ok = rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h);
  g_object_unref(handle);
  if (!ok) {
    error = path + ": has no width and height in pixels";
    return false;
  }
  // Rounded to the nearest pixel, so 47.5 becomes 48. main then compares these exactly against the
  // manifest size.
  width = int(std::lround(w));
  height = int(std::lround(h));
  return true;
}

namespace {
// The digit of a one-digit attribute in the SVG's opening lines, or 0 without one.
int svgDigitAttribute(const std::string& path, const std::string& name) {
  std::ifstream in(path);
  // Only the first 4096 bytes are searched, so an attribute placed later in the file reads as
  // absent.
  std::string head(4096, '\0');
  in.read(head.data(), std::streamsize(head.size()));
  // Trimmed to what was actually read, so a file shorter than the buffer is still searched
  // correctly.
  head.resize(std::size_t(in.gcount()));
  const std::string attribute = name + "=\"";
  std::size_t at = head.find(attribute);
  // The second test stops a read past the end when the opening quote is the last byte in the
  // buffer.
  if (at == std::string::npos || at + attribute.size() >= head.size()) return 0;
  char digit = head[at + attribute.size()];
  // Only the first character counts: "12" reads as 1, and a non-digit reads as 0.
  return digit >= '0' && digit <= '9' ? digit - '0' : 0;
}
}  // namespace

int svgFirstBlockRows(const std::string& path) {
  int rows = svgDigitAttribute(path, "data-first-block-rows");
  // Absent (0) and out-of-range values such as 7 all fall back to 3.
  return rows >= 1 && rows <= 3 ? rows : 3;
}

bool svgPaletteOnly(const std::string& path) { return svgDigitAttribute(path, "data-palette-only") == 1; }

bool renderSvg(const std::string& path, int outWidth, int outHeight, double scale, Image& out, std::string& error) {
  RsvgHandle* handle = openSvg(path, error);
  if (!handle) return false;
  double w = 0, h = 0;
  rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h);
  // The surface has the requested output size whatever the SVG's own size; drawing outside it is
  // clipped and undrawn pixels stay fully transparent.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, outWidth, outHeight);
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, w * scale, h * scale};
  GError* gerror = nullptr;
  bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
  // Only the context and handle go here; the surface must outlive them because its pixels are read
  // below.
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!ok) {
    error = path + ": " + (gerror ? gerror->message : "cannot be drawn");
    if (gerror) g_error_free(gerror);
    cairo_surface_destroy(surface);
    return false;
  }
  // Flushing makes pending drawing visible before the raw bytes are read.
  cairo_surface_flush(surface);
  out = Image(outWidth, outHeight);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < outHeight; ++y) {
    // Rows are addressed by stride, which may be wider than outWidth * 4.
    const std::uint32_t* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
    for (int x = 0; x < outWidth; ++x) {
      std::uint32_t p = row[x];  // premultiplied ARGB in native byte order
      unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      std::uint8_t* o = out.at(x, y);
      // A fully transparent pixel carries no recoverable colour, so it is stored as all zeros.
      if (a == 0) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      // Un-premultiplies with rounding. For example, r = 64 and a = 128 gives (16320 + 64) / 128 =
      // 128. The min keeps rounding from exceeding 255.
      o[0] = std::uint8_t(std::min(255u, (r * 255 + a / 2) / a));
      o[1] = std::uint8_t(std::min(255u, (g * 255 + a / 2) / a));
      o[2] = std::uint8_t(std::min(255u, (b * 255 + a / 2) / a));
      o[3] = std::uint8_t(a);
    }
  }
  cairo_surface_destroy(surface);
  return true;
}

bool writePng(const std::string& path, const Image& image, bool withAlpha, std::string& error) {
  std::FILE* fp = std::fopen(path.c_str(), "wb");
  if (!fp) {
    error = path + ": cannot be written";
    return false;
  }
  std::vector<std::uint8_t> row(std::size_t(image.width) * 4);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // On any libpng error inside this function, libpng jumps back here, so this one block handles
  // both failed setup and failed writing.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(fp);
    error = path + ": writing the PNG failed";
    return false;
  }
  png_init_io(png, fp);
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
               withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* src = image.at(0, y);
    if (withAlpha) {
      // Image rows are already 8-bit RGBA in PNG order, so they are passed straight through.
      png_write_row(png, const_cast<png_bytep>(src));
    } else {
      // The alpha byte is dropped without compositing, so a picture written this way must already
      // be opaque (keyOnto ensures that).
      for (int x = 0; x < image.width; ++x)
        for (int c = 0; c < 3; ++c) row[std::size_t(x) * 3 + std::size_t(c)] = src[x * 4 + c];
      png_write_row(png, row.data());
    }
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Buffered write errors may only show at close, so the close result decides success.
  bool closed = std::fclose(fp) == 0;
  if (!closed) error = path + ": cannot be written";
  return closed;
}

}  // namespace kivora::assetgen
