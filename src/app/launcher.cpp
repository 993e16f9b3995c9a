/*
 * Runs the start-up launcher in its own 640 x 480 window. loadLauncherAssets fills
 * FrameState::launcherAssets once, and must come before the first frame because drawing uses those
 * handles. After that, each launcherStep polls input, updates hover and the choices in FrameState,
 * draws the background and four buttons, and ends the frame through the main loop's endFrame. The
 * decision stays in game.frame.launchChoice between frames, while backEnd and gfxSet toggle
 * between 1 and 2 and are read later by startGame.
 */
#include "app/launcher.h"

#include "app/game.h"
#include "app/main_loop.h"

namespace kivora {

namespace {
// These are hit boxes in launcher-window pixels. Each button spans x 65 to 575, so its centre is x
// 320, where the picture is drawn. Each buttonCentreY is its top plus 25, e.g. 125 + 25 = 150.
constexpr int buttonLeft = 65, buttonWidth = 510, buttonHeight = 50;
constexpr int buttonTop[launcherButtons] = {125, 185, 285, 385};
constexpr int buttonCentreY[launcherButtons] = {150, 210, 310, 410};

// Returns the handle that centreAnchor gives for the loaded picture. On failure it writes a
// message naming the path into error and returns -1, so callers only test for a negative handle.
int loadCentred(Platform& platform, const std::string& path, std::string& error) {
  int handle = platform.loadPicture(path, pictureMasked);
  if (handle < 0) {
    error = assetLoadError(platform, "picture", path);
    return -1;
  }
  return centreAnchor(platform, handle);
}

// Cuts the file into w x h cells. drawLauncher picks a cell by backEnd - 1 or gfxSet - 1, so the
// sheet needs one cell for each of the two choices.
int loadCentredCells(Platform& platform, const std::string& path, int w, int h, std::string& error) {
  int handle = platform.loadPictureCells(path, w, h, 0, 2, pictureMasked);
  if (handle < 0) {
    error = assetLoadError(platform, "picture", path);
    return -1;
  }
  return centreAnchor(platform, handle);
}
}  // namespace

bool loadLauncherAssets(Game& game, std::string& error) {
  Platform& platform = game.platform;
  LauncherAssets& a = game.frame.launcherAssets;
  // The background loads under whatever mask colour was set before, since white is set only for
  // the button pictures that follow. Loading stops at the first file that fails, leaving later
  // handles at -1.
  a.back = platform.loadPicture("data\\gfx\\back.png", pictureMasked);
  if (a.back < 0) {
    error = assetLoadError(platform, "picture", "data\\gfx\\back.png");
    return false;
  }
  platform.setMaskColor(255, 255, 255);
  if ((a.runGame = loadCentred(platform, "data\\gfx\\rungame.png", error)) < 0) return false;
  if ((a.api1 = loadCentred(platform, "data\\gfx\\api1.png", error)) < 0) return false;
  if ((a.api = loadCentredCells(platform, "data\\gfx\\api.png", 381, 30, error)) < 0) return false;
  if ((a.gfx1 = loadCentred(platform, "data\\gfx\\gfx1.png", error)) < 0) return false;
  if ((a.gfx = loadCentredCells(platform, "data\\gfx\\gfx.png", 314, 30, error)) < 0) return false;
  if ((a.exit = loadCentred(platform, "data\\gfx\\exit.png", error)) < 0) return false;
  a.click = platform.loadWave("data\\sfx\\bigbutton.wav");
  if (a.click < 0) {
    error = assetLoadError(platform, "sound", "data\\sfx\\bigbutton.wav");
    return false;
  }
  // Puts the mask colour back to black for later loads; startGame sets white again after opening
  // the game display.
  platform.setMaskColor(0, 0, 0);
  return true;
}

namespace {

void updateLauncher(Game& game) {
  Platform& platform = game.platform;
  FrameState& f = game.frame;
  const LauncherAssets& a = game.frame.launcherAssets;

  // Pads move the pointer within the 640 x 480 window. Each button is then hit-tested against a 1
  // x 1 box at the pointer.
  pollInput(game.input, platform);
  movePointerWithPads(game.input, platform, 640, 480);
  for (std::size_t b = 0; b < launcherButtons; ++b) {
    if (boxesMeet(Box{buttonLeft, buttonTop[b], buttonWidth, buttonHeight},
                  Box{game.input.mouseX, game.input.mouseY, 1, 1})) {
      // A click acts only on the button under the pointer. The back end and picture set flip
      // between 1 and 2, e.g. gfxSet 2 becomes 1.
      if (mousePressed(game.input, 1)) {
        platform.playWave(a.click);
        if (b == launchButton) f.launchChoice = LauncherResult::run;
        if (b == backEndButton) f.backEnd = f.backEnd == 1 ? 2 : 1;
        if (b == pictureSetButton) f.gfxSet = f.gfxSet == 1 ? 2 : 1;
        if (b == leaveButton) f.launchChoice = LauncherResult::leave;
      }
      f.buttonHover[b] = true;
    } else {
      f.buttonHover[b] = false;
    }
  }
  // A held Escape leaves, even in the frame of a click on "run".
  if (platform.keyState(keyEscape)) f.launchChoice = LauncherResult::leave;
}

// A hovered button draws white and the others red. The colour is reset to white before the
// back-end and picture-set cells, so those cells are drawn in white whatever the hover.
void drawLauncher(Platform& platform, const FrameState& f) {
  const LauncherAssets& a = f.launcherAssets;
  platform.drawPicture(a.back, 0, 0);
  const int pictures[launcherButtons] = {a.runGame, a.api1, a.gfx1, a.exit};
  for (std::size_t b = 0; b < launcherButtons; ++b) {
    if (f.buttonHover[b])
      platform.setColor(255, 255, 255);
    else
      platform.setColor(255, 0, 0);
    platform.drawPicture(pictures[b], 320, float(buttonCentreY[b]));
    platform.setColor(255, 255, 255);
    if (b == backEndButton) platform.drawPicture(a.api, 320, 250, f.backEnd - 1);
    if (b == pictureSetButton) platform.drawPicture(a.gfx, 320, 350, f.gfxSet - 1);
  }
  platform.setColor(255, 255, 255);
}

}  // namespace

// The close request is tested after the frame is presented, so the frame in which the window
// closes is still drawn.
bool launcherFrame(Game& game) {
  updateLauncher(game);
  drawLauncher(game.platform, game.frame);
  endFrame(game);
  return !game.platform.closeRequested();
}

// A closed window means leave even if this frame chose run. Otherwise the choice stored in
// FrameState is returned and stays there until a later frame changes it.
LauncherResult launcherStep(Game& game) {
  if (!launcherFrame(game)) return LauncherResult::leave;
  return game.frame.launchChoice;
}

}  // namespace kivora
