// Level 7: the rider's two boxes against falling boulders follow its pose.
#include "game/hit_boxes.h"
#include "game/play_context.h"
#include "game/stage_sections.h"

namespace kivora {

void setBoulderBoxes(PlayContext& game, const Player& p) {
  const std::array<Box, 2> boxes = boulderRiderBoxes(p.jumpState, p.x, p.y);
  game.world.boulderBoxA = boxes[0];
  game.world.boulderBoxB = boxes[1];
}

}  // namespace kivora
