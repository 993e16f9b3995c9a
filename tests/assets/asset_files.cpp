/*
 * Reads the files the asset tests check: the manifest .tsv files in the source tree's assets
 * folder, and the generated PNG and WAV files. readManifests picks every manifest-*.tsv file in
 * sorted order and splits each non-comment line on tabs. readPng uses libpng to decode any PNG
 * into 8-bit RGBA while still reporting the file's own colour type and tRNS flag. readWave walks
 * the RIFF chunks to collect the format fields and 16-bit samples. Both readers report a missing
 * or unreadable file through ok false and an error that names the path.
 */
#include "asset_files.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/test_game.h"

namespace kivora::test {

std::string sourceDir() { return KIVORA_SOURCE_DIR; }

std::vector<ManifestLine> readManifests() {
  std::vector<std::filesystem::path> paths;
  for (const auto& item : std::filesystem::directory_iterator(sourceDir() + "/assets")) {
    std::string name = item.path().filename().string();
    // rfind at position 0 is a prefix test, so only files named manifest-*.tsv are kept.
    if (name.rfind("manifest-", 0) == 0 && item.path().extension() == ".tsv") paths.push_back(item.path());
  }
  // Directory iteration has no fixed order; sorting makes the order of the lines stable.
  std::sort(paths.begin(), paths.end());
  std::vector<ManifestLine> lines;
  for (const auto& path : paths) {
    std::ifstream in(path);
    std::string text;
    // The counter includes skipped blank and comment lines, so it matches the line number in the
    // file.
    int number = 0;
    while (std::getline(in, text)) {
      ++number;
      if (text.empty() || text[0] == '#') continue;
      ManifestLine line{path.filename().string(), number, {}};
      std::stringstream fields(text);
      std::string field;
      while (std::getline(fields, field, '\t')) line.fields.push_back(field);
      lines.push_back(line);
    }
  }
  return lines;
}

Png readPng(const std::string& path) {
  Png out;
  std::FILE* fp = std::fopen(path.c_str(), "rb");
  if (!fp) {
    out.error = path + " is missing";
    return out;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;
  // libpng jumps back here on any decoding error; the structs and the file are released before
  // returning the error.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(fp);
    out.ok = false;
    out.error = path + " is not a readable PNG";
    return out;
  }
  png_init_io(png, fp);
  png_read_info(png, info);
  out.width = int(png_get_image_width(png, info));
  out.height = int(png_get_image_height(png, info));
  // The colour type and tRNS flag are read before the transforms, so they describe the file itself
  // and not the expanded pixels.
  out.colorType = png_get_color_type(png, info);
  out.hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  // The transforms expand palette, grey and low-depth data, strip 16-bit channels, turn grey into
  // RGB and add an opaque alpha where there is none, so each row is exactly width × 4 bytes.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  out.rgba.resize(std::size_t(out.width) * std::size_t(out.height) * 4);
  rows.resize(std::size_t(out.height));
  // Each row pointer points into out.rgba, so png_read_image writes the pixels straight into the
  // result.
  for (int y = 0; y < out.height; ++y) rows[std::size_t(y)] = &out.rgba[std::size_t(y) * std::size_t(out.width) * 4];
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(fp);
  out.ok = true;
  return out;
}

Wave readWave(const std::string& path) {
  Wave w;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    w.error = path + " is missing";
    return w;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // RIFF fields are little-endian, so the lowest byte comes first.
  auto u32 = [&](std::size_t at) {
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16 |
           std::uint32_t(bytes[at + 3]) << 24;
  };
  auto u16 = [&](std::size_t at) { return int(bytes[at]) | int(bytes[at + 1]) << 8; };
  if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
      std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE") {
    w.error = path + " is not a RIFF WAVE file";
    return w;
  }
  bool haveFormat = false;
  // Chunks start at offset 12, each with a 4-byte id and a 4-byte size. The loop stops once fewer
  // than 8 bytes remain.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    std::string id(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + 4));
    std::size_t size = u32(at + 4);
    std::size_t body = at + 8;
    // A chunk whose stated size runs past the end of the file ends the parse.
    if (body + size > bytes.size()) break;
    if (id == "fmt " && size >= 16) {
      // Reads the format tag, channel count, sample rate and bits per sample at body offsets 0, 2,
      // 4 and 14.
      w.format = u16(body), w.channels = u16(body + 2), w.rate = int(u32(body + 4)), w.bits = u16(body + 14);
      haveFormat = true;
    } else if (id == "data") {
      // Samples are read as 16-bit little-endian values whatever bits says; an odd final byte is
      // ignored.
      for (std::size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(std::int16_t(u16(body + i)));
    }
    // Chunks are padded to even sizes: a chunk of size 5 is followed by the next chunk 6 bytes
    // after its body.
    at = body + size + (size & 1);
  }
  // The wave is valid only if a fmt chunk was found and the data held at least one sample.
  w.ok = haveFormat && !w.samples.empty();
  if (!w.ok) w.error = path + " has no format or no samples";
  return w;
}

}  // namespace kivora::test
