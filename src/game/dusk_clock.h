// The evening clock: how far the evening has darkened, in steps the drawing
// turns into a tint. Advanced once per unpaused play step, reset by a new game.
#pragma once

namespace kivora {

struct World;

void duskAdvance(World& world);
void duskReset(World& world);

}  // namespace kivora
