// The three menu screens and the pieces they share: picture buttons with glow,
// the version backing, and the way back to the main menu.
#pragma once

namespace kivora {

struct Game;
class Platform;

void mainMenuFrame(Game& game);
void keyScreenFrame(Game& game);
void hiscoreScreenFrame(Game& game);

// Hot area of a picture button centred at (512, cy): both bounds exclusive.
bool pointerOnButton(const Game& game, int cy);
// Glow rises 30 per frame while hot, falls 30 while not, within 0..255.
void updateGlow(int& glow, bool hot);
// The button picture tinted from red (glow 0) to yellow (glow 255), colour back to white.
void drawPictureButton(Game& game, int picture, int cy, int glow);
// ver.png half-transparent at the bottom-left corner; leaves mask blending at alpha 1.
void drawVersionBacking(Game& game);
// Leaves a sub-screen: the main menu rebuilds its labels on its next frame.
void returnToMainMenu(Game& game);

}  // namespace kivora
