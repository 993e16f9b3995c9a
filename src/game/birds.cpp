// The riders' birds: released on request behind the plateau, they glide down,
// fly at the pace of speed 170 and climb away past the mud pit.
#include "game/play_context.h"
#include "game/set_piece_places.h"
#include "game/set_pieces.h"

namespace kivora {

namespace {
// A bird starts behind the plateau, above the view, glides down to its flying
// height, and climbs away past the mud pit until it is out of sight again.
constexpr float birdStartX = float(levelBase(5)) - 200;
constexpr float birdOutOfSightY = -9000;
constexpr float birdFlyingY = -8454;
constexpr float birdClimbFromX = float(levelBase(5)) + 11470;
constexpr float birdGlide = 2, birdClimb = 3;
constexpr int birdTicksPerFrame = 3, birdFrames = 4;
}  // namespace

void updateBirds(PlayContext& game) {
  World& world = game.world;
  for (int playerNo = 1; playerNo <= maxPlayers; ++playerNo) {
    bool& request = world.pieces.birdRequest[playerIndex(playerNo)];
    if (!request) continue;
    request = false;
    Bird& bird = world.birds.append();
    bird.x = birdStartX;
    bird.y = birdOutOfSightY;
    bird.owner = playerNo;
  }
  world.birds.visit([&](Bird& bird) {
    bird.x += birdPace;
    if (bird.x < birdClimbFromX && bird.y < birdFlyingY) bird.y += birdGlide;
    bird.tick += 1;
    if (bird.tick == birdTicksPerFrame) {
      bird.tick = 0;
      bird.frame = (bird.frame + 1) % birdFrames;
    }
    if (bird.x >= birdClimbFromX) {
      bird.y -= birdClimb;
      if (bird.y < birdOutOfSightY) world.birds.remove(bird);
    }
  });
}

}  // namespace kivora
