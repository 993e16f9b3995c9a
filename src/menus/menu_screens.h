// The three menu screens and the pieces they share: picture buttons with glow,
// the version backing, and the way back to the main menu.
#pragma once

#include <string>

#include "core/text.h"

namespace kivora {

// The version every menu screen shows bottom-left, over its backing: the one place it is written.
inline constexpr char versionText[] = "V1.05";
// The version's label, white; `slot` is the screen's own number for it (hashed in the recordings).
inline TextLabel versionLabel(int slot) { return TextLabel{-10, 758, versionText, 255, 255, 255, slot, 0}; }

struct MenuContext;
struct MenuState;
struct MenuView;
class Platform;

// Each screen's frame: its update, then its drawing from a read-only view,
// then the leaving of the screen when the update asked for another.
void mainMenuFrame(MenuContext& game);
void keyScreenFrame(MenuContext& game);
void hiscoreScreenFrame(MenuContext& game);

// Hot area of a picture button centred at (512, cy): both bounds exclusive.
bool pointerOnButton(const MenuContext& game, int cy);
// Glow rises 30 per frame while hot, falls 30 while not, within 0..255.
void updateGlow(int& glow, bool hot);
// The button picture tinted from red (glow 0) to yellow (glow 255), colour back to white.
void drawPictureButton(const MenuView& view, int picture, int cy, int glow);
// ver.png half-transparent at the bottom-left corner; leaves mask blending at alpha 1.
void drawVersionBacking(const MenuView& view);
// The first three buttons go dark at once; EXIT's fades as it would (the recordings hold that).
void darkenButtons(MenuState& menu);
// Leaves a sub-screen: the main menu rebuilds its labels on its next frame.
void returnToMainMenu(MenuContext& game);
// A failed save the player should see: `text` shows for saveNoticeShown frames.
void noteSaveFailed(MenuContext& game, const char* text);
// What became of a run sent to a hiscore server: `text` shows for saveNoticeShown frames.
void showSendNotice(MenuState& menu, const std::string& text);
// The notes, while they last: each a line centred below everything the screens place.
void drawSaveNotice(const MenuView& view);

// How long a failed save is told: three seconds.
constexpr int saveNoticeShown = 180;
// Its line: below the lowest button (the key screen's DONE ends at 650), above the version.
constexpr float saveNoticeY = 690;
// The sent run's line, below it, still clear of the version's backing at 754.
constexpr float sendNoticeY = 720;

}  // namespace kivora
