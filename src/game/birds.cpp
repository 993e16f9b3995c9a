// The riders' birds: released on request behind the plateau, they glide down,
// fly at the pace of speed 170 and climb away past the mud pit.
#include "game/play_context.h"
#include "game/set_piece_places.h"
#include "game/set_pieces.h"

namespace kivora {

void updateBirds(PlayContext& game) {
  World& world = game.world;
  const float l5 = float(levelBase[5]);
  for (int playerNo = 1; playerNo <= 2; ++playerNo) {
    if (!world.pieces.birdRequest[std::size_t(playerNo)]) continue;
    world.pieces.birdRequest[std::size_t(playerNo)] = false;
    Bird& bird = world.birds.append();
    bird.x = l5 - 200;
    bird.y = -9000;
    bird.owner = playerNo;
  }
  world.birds.visit([&](Bird& bird) {
    bird.x += birdPace;
    if (bird.x < l5 + 11470 && bird.y < -8454) bird.y += 2;
    bird.tick += 1;
    if (bird.tick == 3) {
      bird.tick = 0;
      bird.frame = (bird.frame + 1) % 4;
    }
    if (bird.x >= l5 + 11470) {
      bird.y -= 3;
      if (bird.y < -9000) world.birds.remove(bird);
    }
  });
}

}  // namespace kivora
