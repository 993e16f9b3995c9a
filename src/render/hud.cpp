#include <cstdio>

#include "app/game.h"
#include "core/text.h"
#include "render/draw_parts.h"

namespace kivora {

namespace {

// Speed 120..220 shows as 10..80; below 9 it reads 0.
int speedValue(float speed) {
  int s = int(10 + (speed - 120) * 0.7f + 0.5f);
  return s < 9 ? 0 : s;
}

void setLabel(TextLabel& label, const char* text, float x, float y) {
  label.text.assign(text);  // keeps the label's buffer
  label.x = x;
  label.y = y;
}

void drawLabels(Game& game, const Player& p, int view, bool twoPlayers) {
  char speedText[32], scoreText[40];
  std::snprintf(speedText, sizeof speedText, "Speed: %d", speedValue(p.speed));
  std::snprintf(scoreText, sizeof scoreText, "Score: %lld", static_cast<long long>(p.score + 0.5f));
  const float shift = twoPlayers ? float(384 * (2 - p.playerNo)) : 0;
  const int speedSlot = twoPlayers ? view : 1;
  const int scoreSlot = twoPlayers ? view + 2 : 3;
  const int font = game.pic(Pic::font);
  // Menu labels with the same slots are rewritten too; the game's own come later and cover them.
  game.world.textLabels.visit([&](TextLabel& label) {
    if (label.slot == speedSlot) {
      setLabel(label, speedText, 2, 700 - shift);
      drawLabel(game.platform, font, label);
    } else if (label.slot == scoreSlot) {
      setLabel(label, scoreText, 2, 716 - shift);
      drawLabel(game.platform, font, label);
    }
  });
}

void drawBanner(Game& game, const Player& p, bool twoPlayers) {
  Platform& platform = game.platform;
  platform.setColor(0, 255, 0);
  platform.setBlend(BlendMode::alphaBlend);
  platform.setAlpha(float(p.bannerAlpha) / 100);
  const float d = game.frame.gfxSet == 2 ? 10 : 0;
  const float y = twoPlayers ? (p.playerNo == 1 ? 192.0f : 576.0f) : 384.0f;
  platform.drawPicture(game.pic(Pic::level), 487 + d, y);
  const float digitX = twoPlayers ? 582 + d : 582 - d;
  if (p.shownLevel >= 1 && p.shownLevel <= levelCount)
    platform.drawPicture(game.pic(Pic::numbers), digitX, y, p.shownLevel - 1);
  platform.setBlend(BlendMode::maskBlend);
  platform.setAlpha(1);
  platform.setColor(255, 255, 255);
}

void drawPlayerHud(Game& game, Player& p, int view) {
  Platform& platform = game.platform;
  const bool twoPlayers = game.menu.playerCount == 2;

  platform.setBlend(BlendMode::alphaBlend);
  platform.setAlpha(0.5f);
  platform.drawPicture(game.pic(Pic::slab), 0, twoPlayers ? float(384 * (p.playerNo - 1) + 311) : 695.0f);
  platform.setBlend(BlendMode::maskBlend);
  platform.setAlpha(1);

  const float livesY = twoPlayers ? float(730 - 384 * (2 - p.playerNo)) : 730.0f;
  const int icon = game.pic(Pic::smlwhl);
  for (int i = 1; i <= p.lives; ++i) platform.drawPicture(icon, float(8 + 22 * (i - 1)), livesY);

  drawLabels(game, p, view, twoPlayers);

  // A dying rider's own view goes black; the help shows again once it is back.
  platform.setClearColor(0, 0, 0);
  if (p.dying == 1) {
    p.helpTimer = 0;
    p.helpShowTimer = 150;
    platform.clearFrame();
  }

  if (p.dying != 1 && p.helpTimer == 0)
    platform.drawPicture(game.pic(Pic::help), 929, twoPlayers ? float(384 * (p.playerNo - 1) + 64) : 200.0f);

  if (p.bannerPhase > bannerHidden) drawBanner(game, p, twoPlayers);
}

}  // namespace

void drawViewHud(Game& game, int view) {
  Platform& platform = game.platform;
  if (Player* p = findPlayer(game.world, view)) drawPlayerHud(game, *p, view);

  if ((view == 1 || view == 2) && game.world.playerOut[std::size_t(view)] == 1) {
    platform.tilePicture(game.pic(Pic::death), 0, 0);
    platform.drawPicture(game.pic(Pic::mGameOver), 512, view == 1 ? 192.0f : 576.0f);
  }
}

void drawDivider(Game& game) {
  game.platform.setViewport(0, 0, 1024, 768);
  game.platform.drawPicture(game.pic(Pic::midbar), 0, 380);
}

}  // namespace kivora
