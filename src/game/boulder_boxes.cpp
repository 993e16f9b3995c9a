// Level 7: the rider's two boxes against falling boulders follow its pose.
#include "frame/game.h"
#include "game/stage_sections.h"

namespace kivora {
namespace {

std::array<int, 4> box(float left, float top, int width, int height) { return {int(left), int(top), width, height}; }

}  // namespace

void setBoulderBoxes(Game& game, const Player& p) {
  World& world = game.world;
  switch (p.jumpState) {
    case poseJumping:
      world.boulderBoxA = box(p.x - 60, p.y - 44, 70, 120);
      world.boulderBoxB = box(p.x - 18, p.y - 94, 72, 30);
      break;
    case poseCrouching:
      world.boulderBoxA = box(p.x - 60, p.y - 20, 80, 140);
      world.boulderBoxB = box(p.x - 18, p.y - 70, 60, 42);
      break;
    default:
      world.boulderBoxA = box(p.x - 60, p.y - 20, 80, 140);
      world.boulderBoxB = box(p.x - 18, p.y - 85, 72, 42);
      break;
  }
}

}  // namespace kivora
