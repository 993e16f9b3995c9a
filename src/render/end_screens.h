// The pause overlay, the game-over screen and the ending scene.
#pragma once

namespace kivora {

struct Game;

void pauseFrame(Game& game);
void gameOverFrame(Game& game);
void endingFrame(Game& game);

}  // namespace kivora
