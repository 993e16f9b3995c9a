// A riding rider against the obstacles of the world.
#pragma once

namespace kivora {

struct PlayContext;
struct Player;

// Tests the objects in list order and stops at the first hit, which throws
// the rider off ("fall.wav", crashThrown). A boulder is tested against both
// of the rider's boulder boxes, so it can sound twice.
void testCollisions(PlayContext& game, Player& player);

}  // namespace kivora
