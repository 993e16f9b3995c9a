#include <algorithm>

#include "game/ground_line.h"
#include "game/hazards.h"
#include "render/draw_parts.h"
#include "render/play_drawing.h"

namespace kivora {

namespace {

// Translucent by the fade step (0 opaque, 20 invisible) for one picture.
void drawFaded(Canvas& canvas, int picture, float x, float y, int fade) {
  canvas.setBlend(BlendMode::alphaBlend);
  canvas.setAlpha(float(20 - fade) / 20);
  canvas.drawPicture(picture, x, y);
  canvas.setBlend(BlendMode::maskBlend);
  canvas.setAlpha(1);
}

// The flat ground's contact line: a rock, a flat rock or a log rests on it,
// from the row the level puts its kind on.
constexpr float contactLineY = 660;

// A dark oval where the obstacle meets the ground, turned with the slopes.
void drawShadow(const PlayScene& scene, const WorldObject& o) {
  Canvas& canvas = scene.canvas;
  canvas.setRotation(onHillSlope(o.x) ? uphillTurn : onDownhill(o.x) ? downhillTurn : 0);
  canvas.drawPicture(scene.pic(Pic::shadow), o.x, o.y + contactLineY - float(levelRowY(int(o.kind))));
  canvas.setRotation(0);
}

// A boulder's shadow waits on the ground under it, small while the boulder is high and full
// as it lands, so a rider sees where it will fall; it fades with the boulder.
void drawBoulderShadow(const PlayScene& scene, const WorldObject& o) {
  Canvas& canvas = scene.canvas;
  constexpr float drop = boulderGroundY - boulderDropY;
  const float size = 1 - 0.6f * std::clamp((boulderGroundY - o.y) / drop, 0.0f, 1.0f);
  canvas.setScale(size, size);
  if (o.fade > 0)
    drawFaded(canvas, scene.pic(Pic::shadow), o.x, contactLineY, o.fade);
  else
    canvas.drawPicture(scene.pic(Pic::shadow), o.x, contactLineY);
  canvas.setScale(1, 1);
}

}  // namespace

void drawTrees(const PlayScene& scene) {
  const int tree = scene.pic(Pic::tree);
  for (const WorldObject& o : scene.world.worldObjects)
    if (o.kind == kindTree) scene.canvas.drawPicture(tree, o.x, o.y);
}

void drawThorns(const PlayScene& scene) {
  const int up = scene.pic(Pic::thornUp), down = scene.pic(Pic::thornDown);
  for (const WorldObject& o : scene.world.worldObjects) {
    if (o.kind == kindThornUp) scene.canvas.drawPicture(up, o.x, 404);
    if (o.kind == kindThornDown) scene.canvas.drawPicture(down, o.x, 612);
  }
}

void drawNearObjects(const PlayScene& scene) {
  Canvas& canvas = scene.canvas;
  const float px = scene.viewX;
  for (const WorldObject& o : scene.world.worldObjects) {
    if (o.x < px - 1200 || o.x > px + 1200) continue;
    if (o.kind == kindRock || o.kind == kindFlatRock || o.kind == kindLog) drawShadow(scene, o);
    if (o.kind == kindBoulder) drawBoulderShadow(scene, o);
    switch (o.kind) {
      case kindRock:
        canvas.drawPicture(scene.pic(Pic::rock), o.x, o.y);
        break;
      case kindFlatRock:
        // From the high section on, flat rocks are stones.
        if (o.x < float(levelBase(5)))
          canvas.drawPicture(scene.pic(Pic::heal), o.x, o.y - 2);
        else
          canvas.drawPicture(scene.pic(Pic::rock2), o.x, o.y - 10);
        break;
      case kindLog:
        // A log not yet passed lies behind the riders; passed ones come in front.
        if (o.x >= px - 28) canvas.drawPicture(scene.pic(Pic::log), o.x, o.y);
        break;
      case kindRollingRock:
        canvas.setRotation(o.angle);
        drawFaded(canvas, scene.pic(Pic::rock), o.x, o.y, o.fade);
        canvas.setRotation(0);
        break;
      default:
        break;
    }
  }
}

void drawBirds(const PlayScene& scene) {
  for (const Bird& b : scene.world.birds) {
    if (b.owner == 1) scene.canvas.drawPicture(scene.pic(Pic::bird), b.x, b.y, b.frame);
    if (b.owner == 2) scene.canvas.drawPicture(scene.pic(Pic::bird2), b.x, b.y, b.frame);
  }
}

void drawCrashStars(const PlayScene& scene) {
  Canvas& canvas = scene.canvas;
  const int star = scene.pic(Pic::star);
  // Stars fade with the rider they belong to; both riders' stars show in both views.
  for (const Player& p : scene.world.players) {
    for (const CrashStar& s : scene.world.crashStars) {
      if (s.owner != p.playerNo) continue;
      canvas.setScale(s.size / 10, s.size / 10);
      if (p.crash.fadeOut > 0) {
        canvas.setBlend(BlendMode::alphaBlend);
        canvas.setAlpha(float(20 - p.crash.fadeOut) / 20);
      }
      canvas.drawPicture(star, s.x, s.y);
      if (p.crash.fadeOut > 0) {
        canvas.setBlend(BlendMode::maskBlend);
        canvas.setAlpha(1);
      }
    }
  }
  canvas.setScale(1, 1);
}

void drawFrontObjects(const PlayScene& scene) {
  Canvas& canvas = scene.canvas;
  const World& world = scene.world;
  const float px = scene.viewX;

  const int log = scene.pic(Pic::log);
  for (const WorldObject& o : world.worldObjects)
    if (o.kind == kindLog && o.x < px - 28) canvas.drawPicture(log, o.x, o.y);

  const int boulder = scene.pic(Pic::boulder);
  for (const WorldObject& o : world.worldObjects) {
    if (o.kind != kindBoulder) continue;
    if (o.fade > 0)
      drawFaded(canvas, boulder, o.x, o.y, o.fade);
    else
      canvas.drawPicture(boulder, o.x, o.y);
  }

  const int wheel = scene.pic(Pic::wheel);
  for (const Player& p : world.players) {
    if (p.crash.state != crashFallen) continue;
    if (p.crash.fadeOut > 0)
      drawFaded(canvas, wheel, p.looseWheel.x, p.looseWheel.y, p.crash.fadeOut);
    else
      canvas.drawPicture(wheel, p.looseWheel.x, p.looseWheel.y);
  }
}

}  // namespace kivora
