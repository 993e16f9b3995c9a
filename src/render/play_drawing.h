// Drawing of a running game: one or two views, world layers, riders, HUD.
#pragma once

namespace kivora {

struct Game;
struct World;

// Draws every view of the current frame; the main loop ends the frame.
void drawPlayFrame(Game& game);
// The evening clock: advanced once per unpaused play frame, reset by a new game.
void duskAdvance(World& world);
void duskReset(World& world);

}  // namespace kivora
