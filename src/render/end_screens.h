// The pause overlay, the game-over screen and the ending scene. Each draws its
// screen from what it is handed; the main loop ends the frame.
#pragma once

namespace kivora {

class Canvas;
struct Assets;
struct World;

// pauseFade: the overlay's opacity in percent.
void drawPauseScreen(Canvas& canvas, const Assets& assets, int pauseFade);
void drawGameOver(Canvas& canvas, const Assets& assets, int playerCount);
// winner: the rider that passed the finish; the heart where the world has it.
void drawEnding(Canvas& canvas, const Assets& assets, int winner, const World& world);

}  // namespace kivora
