// Renders one frame of a running game at a chosen place of the course with the
// real SDL back end (software renderer, no window) and writes it as a PNG, so a
// person can look at any stretch without playing there.
//
//   kivora_snapshot PLACE PLAYERS TIME SET FRAMES OUT.png [X]
//
// PLACE is one of level1 level2 crossing hill plateau lake boulders crossing2 cave,
// PLAYERS 1 or 2, TIME 1 day / 2 evening / 3 night, SET the picture set 1 or 2,
// FRAMES how many play frames run before the picture is taken, X the rider's world x
// within the place's level (the slopes' rows place it on the hill and the downhill).
#include <png.h>

#include <cstdio>
#include <cstdlib>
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

}  // namespace

int main(int argc, char** argv) {
  using namespace kivora;
  if (argc != 7 && argc != 8) {
    std::fprintf(stderr, "usage: %s PLACE PLAYERS TIME SET FRAMES OUT.png [X]\n", argv[0]);
    return 2;
  }
  try {
    bench::Place place = bench::placeNamed(argv[1]);
    if (argc == 8) place.x = std::strtof(argv[7], nullptr);
    bench::DataDir dir;
    std::unique_ptr<Platform> platform = bench::makeDummySdl(dir.root());
    if (!platform) return 1;
    Game game(*platform);
    game.frame.gfxSet = std::atoi(argv[4]) == 2 ? 2 : 1;
    std::string error;
    if (!bench::startUnpaced(game, error)) {
      std::fprintf(stderr, "kivora_snapshot: %s\n", error.c_str());
      return 1;
    }
    bench::beginPlay(game, std::atoi(argv[2]), TimeOfDay(std::atoi(argv[3])));  // TIME: 1 day, 2 evening, 3 night
    // The riders stand still at the place, riding and unhurt, while the world (rolling rocks,
    // boulders, birds, tortoises, dusk) runs on for the frames asked.
    bench::RiderHold hold(game, place);
    // One step lets the level's own rows place the rider as the game would: on the hill or the
    // downhill, and at the cave's riding height. A rider put on level 4 by x starts from flat ground
    // (off the slopes nothing moves it).
    // Only the placement is kept from that step, so an obstacle met there cannot crash the rider.
    std::array<Player, 3> before{};
    game.world.players.visit([&](Player& p) {
      if (argc == 8 && place.level == 4) p.y = 540, p.camera.y = 0;
      before[std::size_t(p.playerNo)] = p;
    });
    runPlayStep(game);
    game.world.players.visit([&](Player& p) {
      const float y = p.y, camY = p.camera.y;
      p = before[std::size_t(p.playerNo)];
      p.y = y, p.camera.y = camY;
    });
    std::array<Player, 3> still{};
    game.world.players.visit([&](Player& p) {
      p.lives = 5;
      still[std::size_t(p.playerNo)] = p;
    });
    for (int i = std::atoi(argv[5]); i > 0; --i) {
      runPlayStep(game);
      game.world.players.visit([&](Player& p) {
        float angle = p.wheelAngle, shift = p.viewShift;
        p = still[std::size_t(p.playerNo)];
        p.wheelAngle = angle;
        p.viewShift = shift;  // the split view settles over the high ground as in play
      });
      game.world.crashStars.clear();
    }
    // Drawn as while paused: the frame stays in the back buffer, neither presented nor cleared.
    game.frame.paused = true;
    showPlayFrame(game);
    std::vector<std::uint32_t> pixels = readBackBuffer(*platform);
    if (pixels.size() != 1024u * 768u || !writePng(argv[6], pixels, 1024, 768)) {
      std::fprintf(stderr, "kivora_snapshot: cannot write %s\n", argv[6]);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kivora_snapshot: %s\n", e.what());
    return 1;
  }
  return 0;
}
