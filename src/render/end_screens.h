// The pause overlay, the game-over screen and the ending scene.
#pragma once

namespace kivora {

struct Game;

// Each draws its screen; the main loop ends the frame.
void pauseFrame(Game& game);
void gameOverFrame(Game& game);
void endingFrame(Game& game);

}  // namespace kivora
