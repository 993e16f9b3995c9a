// Renders one frame of a running game at a chosen place of the course with the
// real SDL back end (software renderer, no window) and writes it as a PNG, so a
// person can look at any stretch without playing there.
//
//   kivora_snapshot PLACE PLAYERS TIME SET FRAMES OUT.png [X]
//   kivora_snapshot --gallery FOLDER
//   kivora_snapshot --frames FOLDER
//
// PLACE is one of level1 level2 crossing hill plateau lake boulders crossing2 cave,
// PLAYERS 1 or 2, TIME 1 day / 2 evening / 3 night, SET the picture set 1 or 2,
// FRAMES how many play frames run before the picture is taken, X the rider's world x
// within the place's level (the slopes' rows place it on the hill and the downhill).
// The gallery is every place by day, in the darkest evening and at night in both
// sets, and the first level with one and with two players, one PNG each.
// --frames writes every place with one and two players by day, in a mid and the
// darkest evening and at night in both sets, and prints a digest of each frame's
// pixels: two builds that print the same list draw the same pictures.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/main_loop.h"
#include "bench_world.h"
#include "game/play_frame.h"

namespace {

bool writePng(const std::string& path, const std::vector<std::uint32_t>& argb, int width, int height) {
  std::FILE* fp = std::fopen(path.c_str(), "wb");
  if (!fp) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(fp);
    return false;
  }
  png_init_io(png, fp);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(std::size_t(width) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = argb[std::size_t(y) * std::size_t(width) + std::size_t(x)];
      row[std::size_t(x) * 3] = png_byte(p >> 16);
      row[std::size_t(x) * 3 + 1] = png_byte(p >> 8);
      row[std::size_t(x) * 3 + 2] = png_byte(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(fp) == 0;
}

// A started game of the set on the SDL software renderer with no window.
struct Shooter {
  kivora::bench::DataDir dir;
  std::unique_ptr<kivora::Platform> platform;
  std::unique_ptr<kivora::Game> game;
  explicit Shooter(int set) {
    platform = kivora::bench::makeDummySdl(dir.root());
    if (!platform) throw std::runtime_error("SDL does not start");
    game = std::make_unique<kivora::Game>(*platform);
    game->frame.gfxSet = set == 2 ? 2 : 1;
    std::string error;
    if (!kivora::bench::startUnpaced(*game, error)) throw std::runtime_error(error);
  }

  // The riders held at the place for `frames` steps, then one frame drawn as while paused: it
  // stays in the back buffer, neither presented nor cleared. duskRow > 0 sets the evening's row.
  // Returns the FNV-1a digest of the frame's pixels.
  std::uint64_t shoot(const kivora::bench::Place& place, int players, kivora::TimeOfDay time, int frames,
                      bool placedByX, int duskRow, const std::string& out) {
    using namespace kivora;
    game->frame.paused = false;
    bench::beginPlay(*game, players, time);
    bench::holdStill(*game, place, frames, placedByX);
    if (duskRow > 0) game->world.duskStep = duskRow;
    game->frame.paused = true;
    showPlayFrame(*game);
    std::vector<std::uint32_t> pixels = readBackBuffer(*platform);
    if (pixels.size() != 1024u * 768u || !writePng(out, pixels, 1024, 768))
      throw std::runtime_error("cannot write " + out);
    std::uint64_t digest = 14695981039346656037ull;
    for (std::uint32_t p : pixels)
      for (int shift = 0; shift < 32; shift += 8) digest = (digest ^ ((p >> shift) & 0xff)) * 1099511628211ull;
    return digest;
  }
};

// A time of day to draw at, with the evening's row of dusk.
struct Moment {
  const char* name;
  kivora::TimeOfDay time;
  int duskRow;
};
constexpr Moment day{"day", kivora::TimeOfDay::day, 0}, evening8{"evening8", kivora::TimeOfDay::evening, 8},
    evening17{"evening17", kivora::TimeOfDay::evening, 17}, night{"night", kivora::TimeOfDay::night, 0};

void gallery(const std::string& folder) {
  using kivora::TimeOfDay;
  std::filesystem::create_directories(folder);
  const Moment times[] = {day, evening17, night};
  for (int set = 1; set <= 2; ++set) {
    Shooter shooter(set);
    const std::string prefix = folder + "/gfx-" + std::to_string(set) + "-";
    for (const kivora::bench::Place& place : kivora::bench::busyPlaces())
      for (const auto& t : times)
        shooter.shoot(place, 1, t.time, 300, false, t.duskRow, prefix + place.name + "-" + t.name + ".png");
    for (int players = 1; players <= 2; ++players)
      shooter.shoot(kivora::bench::placeNamed("level1"), players, TimeOfDay::day, 30, false, 0,
                    prefix + "hud-" + std::to_string(players) + "p.png");
  }
}

void frames(const std::string& folder) {
  using kivora::TimeOfDay;
  std::filesystem::create_directories(folder);
  const Moment times[] = {day, evening8, evening17, night};
  for (int set = 1; set <= 2; ++set) {
    Shooter shooter(set);
    for (const kivora::bench::Place& place : kivora::bench::busyPlaces())
      for (int players = 1; players <= 2; ++players)
        for (const auto& t : times) {
          const std::string name =
              "gfx-" + std::to_string(set) + "-" + place.name + "-" + std::to_string(players) + "p-" + t.name;
          std::uint64_t digest =
              shooter.shoot(place, players, t.time, 600, false, t.duskRow, folder + "/" + name + ".png");
          std::printf("%016llx %s\n", static_cast<unsigned long long>(digest), name.c_str());
        }
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kivora;
  const bool galleryAsked = argc == 3 && std::strcmp(argv[1], "--gallery") == 0;
  const bool framesAsked = argc == 3 && std::strcmp(argv[1], "--frames") == 0;
  if (!galleryAsked && !framesAsked && argc != 7 && argc != 8) {
    std::fprintf(stderr,
                 "usage: %s PLACE PLAYERS TIME SET FRAMES OUT.png [X]\n       %s --gallery FOLDER\n       %s --frames "
                 "FOLDER\n",
                 argv[0], argv[0], argv[0]);
    return 2;
  }
  try {
    if (galleryAsked) {
      gallery(argv[2]);
      return 0;
    }
    if (framesAsked) {
      frames(argv[2]);
      return 0;
    }
    bench::Place place = bench::placeNamed(argv[1]);
    if (argc == 8) place.x = std::strtof(argv[7], nullptr);
    Shooter shooter(std::atoi(argv[4]));
    // TIME: 1 day, 2 evening, 3 night
    shooter.shoot(place, std::atoi(argv[2]), TimeOfDay(std::atoi(argv[3])), std::atoi(argv[5]), argc == 8, 0, argv[6]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kivora_snapshot: %s\n", e.what());
    return 1;
  }
  return 0;
}
