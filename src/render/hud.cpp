#include <algorithm>

#include "core/text.h"
#include "game/views.h"
#include "render/draw_parts.h"
#include "render/play_drawing.h"

namespace kivora {

namespace {

// The lives, a small wheel each, from the left.
constexpr int livesLeft = 8, lifeStep = 22;

// Where the strip's plank ends: past the longest line and the last life, so the
// ground line shows beside it rather than under it.
float plateEnd(const Player& p, const HudLines& lines) {
  constexpr int margin = 10;
  int end = livesLeft + lifeStep * std::max(p.lives, 0);
  for (const TextLabel* line : {&lines.speed, &lines.score})
    end = std::max(end, int(line->x + 0.5f) + fontAdvance * (int(line->text.size()) + 1));
  return float(end + margin);
}

void drawBanner(const PlayScene& scene, const Player& p, bool twoPlayers) {
  Canvas& canvas = scene.canvas;
  canvas.setColor(0, 255, 0);
  canvas.setBlend(BlendMode::alphaBlend);
  canvas.setAlpha(float(p.banner.alpha) / 100);
  const float d = scene.gfxSet == 2 ? 10 : 0;
  const float y = twoPlayers ? (p.playerNo == 1 ? 192.0f : 576.0f) : 384.0f;
  canvas.drawPicture(scene.pic(Pic::level), 487 + d, y);
  const float digitX = twoPlayers ? 582 + d : 582 - d;
  if (p.banner.level >= 1 && p.banner.level <= levelCount)
    canvas.drawPicture(scene.pic(Pic::numbers), digitX, y, p.banner.level - 1);
  canvas.setBlend(BlendMode::maskBlend);
  canvas.setAlpha(1);
  canvas.setColor(255, 255, 255);
}

void drawPlayerHud(const PlayScene& scene, const Player& p) {
  Canvas& canvas = scene.canvas;
  const bool twoPlayers = scene.playerCount == 2;
  const HudLines lines = hudLines(readHud(p), p.playerNo, twoPlayers);

  canvas.setBlend(BlendMode::alphaBlend);
  canvas.setAlpha(0.5f);
  // The plank's one end is its picture's right edge; the rest stands off the screen to the left.
  const int slab = scene.pic(Pic::slab);
  canvas.drawPicture(slab, plateEnd(p, lines) - float(scene.canvas.pictureWidth(slab)),
                     twoPlayers ? float(384 * (p.playerNo - 1) + 311) : 695.0f);
  canvas.setBlend(BlendMode::maskBlend);
  canvas.setAlpha(1);

  const float livesY = twoPlayers ? float(730 - 384 * (2 - p.playerNo)) : 730.0f;
  const int icon = scene.pic(Pic::smlwhl);
  for (int i = 0; i < p.lives; ++i) canvas.drawPicture(icon, float(livesLeft + lifeStep * i), livesY);

  const int font = scene.pic(Pic::font);
  drawLabel(canvas, font, lines.speed);
  drawLabel(canvas, font, lines.score);

  // A dying rider's own view goes black.
  canvas.setClearColor(0, 0, 0);
  if (p.crash.dying) canvas.clearFrame();

  if (!p.crash.dying && p.help.timer == 0)
    canvas.drawPicture(scene.pic(Pic::help), 929, twoPlayers ? float(384 * (p.playerNo - 1) + 64) : 200.0f);

  if (p.banner.phase > bannerHidden) drawBanner(scene, p, twoPlayers);
}

}  // namespace

void drawViewHud(const PlayScene& scene, int view) {
  Canvas& canvas = scene.canvas;
  if (const Player* p = findPlayer(scene.world, view)) drawPlayerHud(scene, *p);

  if (isPlayerNo(view) && scene.world.playerOut[playerIndex(view)]) {
    canvas.tilePicture(scene.pic(Pic::death), 0, 0);
    canvas.drawPicture(scene.pic(Pic::mGameOver), 512, view == 1 ? 192.0f : 576.0f);
  }
}

void drawDivider(const PlayScene& scene) {
  scene.canvas.setViewport(0, 0, 1024, 768);
  scene.canvas.drawPicture(scene.pic(Pic::midbar), 0, 380);
}

}  // namespace kivora
