#include "render/draw_parts.h"
#include "render/play_drawing.h"

namespace kivora {

namespace {

// Translucent by the fade step (0 opaque, 20 invisible) for one picture.
void drawFaded(Platform& platform, int picture, float x, float y, int fade) {
  platform.setBlend(BlendMode::alphaBlend);
  platform.setAlpha(float(20 - fade) / 20);
  platform.drawPicture(picture, x, y);
  platform.setBlend(BlendMode::maskBlend);
  platform.setAlpha(1);
}

}  // namespace

void drawTrees(const PlayScene& scene) {
  const int tree = scene.pic(Pic::tree);
  for (const WorldObject& o : scene.world.worldObjects)
    if (o.kind == kindTree) scene.platform.drawPicture(tree, o.x, o.y);
}

void drawThorns(const PlayScene& scene) {
  const int up = scene.pic(Pic::thornUp), down = scene.pic(Pic::thornDown);
  for (const WorldObject& o : scene.world.worldObjects) {
    if (o.kind == kindThornUp) scene.platform.drawPicture(up, o.x, 404);
    if (o.kind == kindThornDown) scene.platform.drawPicture(down, o.x, 612);
  }
}

void drawNearObjects(const PlayScene& scene) {
  Platform& platform = scene.platform;
  const float px = scene.viewX;
  for (const WorldObject& o : scene.world.worldObjects) {
    if (o.x < px - 1200 || o.x > px + 1200) continue;
    switch (o.kind) {
      case kindRock:
        platform.drawPicture(scene.pic(Pic::rock), o.x, o.y);
        break;
      case kindFlatRock:
        // From the high section on, flat rocks are stones.
        if (o.x < float(levelBase[5]))
          platform.drawPicture(scene.pic(Pic::heal), o.x, o.y - 2);
        else
          platform.drawPicture(scene.pic(Pic::rock2), o.x, o.y - 10);
        break;
      case kindLog:
        // A log not yet passed lies behind the riders; passed ones come in front.
        if (o.x >= px - 28) platform.drawPicture(scene.pic(Pic::log), o.x, o.y);
        break;
      case kindRollingRock:
        platform.setRotation(o.angle);
        drawFaded(platform, scene.pic(Pic::rock), o.x, o.y, o.fade);
        platform.setRotation(0);
        break;
      default:
        break;
    }
  }
}

void drawBirds(const PlayScene& scene) {
  for (const Bird& b : scene.world.birds) {
    if (b.owner == 1) scene.platform.drawPicture(scene.pic(Pic::bird), b.x, b.y, b.frame);
    if (b.owner == 2) scene.platform.drawPicture(scene.pic(Pic::bird2), b.x, b.y, b.frame);
  }
}

void drawCrashStars(const PlayScene& scene) {
  Platform& platform = scene.platform;
  const int star = scene.pic(Pic::star);
  // Stars fade with the rider they belong to; both riders' stars show in both views.
  for (const Player& p : scene.world.players) {
    for (const CrashStar& s : scene.world.crashStars) {
      if (s.owner != p.playerNo) continue;
      platform.setScale(s.size / 10, s.size / 10);
      if (p.fadeOut > 0) {
        platform.setBlend(BlendMode::alphaBlend);
        platform.setAlpha(float(20 - p.fadeOut) / 20);
      }
      platform.drawPicture(star, s.x, s.y);
      if (p.fadeOut > 0) {
        platform.setBlend(BlendMode::maskBlend);
        platform.setAlpha(1);
      }
    }
  }
  platform.setScale(1, 1);
}

void drawFrontObjects(const PlayScene& scene) {
  Platform& platform = scene.platform;
  const World& world = scene.world;
  const float px = scene.viewX;

  const int log = scene.pic(Pic::log);
  for (const WorldObject& o : world.worldObjects)
    if (o.kind == kindLog && o.x < px - 28) platform.drawPicture(log, o.x, o.y);

  const int boulder = scene.pic(Pic::boulder);
  for (const WorldObject& o : world.worldObjects) {
    if (o.kind != kindBoulder) continue;
    if (o.fade > 0)
      drawFaded(platform, boulder, o.x, o.y, o.fade);
    else
      platform.drawPicture(boulder, o.x, o.y);
  }

  const int wheel = scene.pic(Pic::wheel);
  for (const Player& p : world.players) {
    if (p.crashState != crashFallen) continue;
    if (p.fadeOut > 0)
      drawFaded(platform, wheel, p.looseWheelX, p.looseWheelY, p.fadeOut);
    else
      platform.drawPicture(wheel, p.looseWheelX, p.looseWheelY);
  }
}

}  // namespace kivora
