// Level 7: the rider's two boxes against falling boulders follow its pose.
#include "game/play_context.h"
#include "game/hit_boxes.h"
#include "game/stage_sections.h"

namespace kivora {
namespace {

std::array<int, 4> toArray(const Box& b) { return {b.x, b.y, b.w, b.h}; }

}  // namespace

void setBoulderBoxes(PlayContext& game, const Player& p) {
  const std::array<Box, 2> boxes = boulderRiderBoxes(p.jumpState, p.x, p.y);
  game.world.boulderBoxA = toArray(boxes[0]);
  game.world.boulderBoxB = toArray(boxes[1]);
}

}  // namespace kivora
