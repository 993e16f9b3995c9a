/*
 * Draws the riders for one view: every other player first, then the view's own on top. Each rider
 * takes the picture set of player one or two and is drawn translucent while fading out. The body
 * depends on the crash state and jump pose, or is the smiling picture while on a bird. Rotation,
 * blend and alpha go back to their defaults afterwards.
 */
#include "render/draw_parts.h"
#include "render/play_drawing.h"

namespace kivora {

namespace {

// Both riders share this field order, so drawing code picks a picture by role whichever rider it
// is.
struct RiderPictures {
  Pic body, jump, crouch, grimace, grimace2, smile, fallen, leg, jumpLeg;
};

constexpr RiderPictures riderOne{Pic::plr,      Pic::plrJump,   Pic::plrCrouch,  Pic::plrGrimace, Pic::plrGrimace2,
                                 Pic::plrSmile, Pic::plrFallen, Pic::severedLeg, Pic::foreLegJump};
constexpr RiderPictures riderTwo{Pic::plr2,      Pic::plr2Jump,   Pic::plr2Crouch,  Pic::plr2Grimace, Pic::plr2Grimace2,
                                 Pic::plr2Smile, Pic::plr2Fallen, Pic::severedLeg2, Pic::foreLegJump2};

void draw(const PlayScene& scene, Pic picture, float x, float y) { scene.canvas.drawPicture(scene.pic(picture), x, y); }

void drawBody(const PlayScene& scene, const Player& p, const RiderPictures& set) {
  Canvas& canvas = scene.canvas;
  switch (p.crash.state) {
    case crashRiding:
      if (p.jumpState == poseRolling) draw(scene, set.body, p.x, p.y);
      // The jump picture is placed 24 pixels higher than the rolling and crouching ones.
      if (p.jumpState == poseJumping) draw(scene, set.jump, p.x, p.y - 24);
      if (p.jumpState == poseCrouching) draw(scene, set.crouch, p.x, p.y);
      break;
    case crashThrown:
      draw(scene, set.grimace, p.x, p.y);
      break;
    case crashFallen:
      // A fallen rider lies along the slope.
      canvas.setRotation(p.stage == stageHill ? 336.0f : p.stage == stageDownhill ? 24.0f : 0.0f);
      draw(scene, set.fallen, p.x - 16, p.y + 72);
      canvas.setRotation(0);
      break;
    default:
      break;
  }
}

void drawRider(const PlayScene& scene, const Player& p) {
  Canvas& canvas = scene.canvas;
  const RiderPictures& set = p.playerNo == 2 ? riderTwo : riderOne;
  // Alpha falls with fadeOut: 5 gives 0.75, 20 gives 0, so the whole rider vanishes together.
  const bool faded = p.crash.fadeOut > 0;
  if (faded) {
    canvas.setBlend(BlendMode::alphaBlend);
    canvas.setAlpha(float(20 - p.crash.fadeOut) / 20);
  }

  // On a bird the smiling picture replaces the body, while the wheel and leg below still follow
  // the crash state.
  if (!p.onBird) drawBody(scene, p, set);
  if (p.onBird) draw(scene, set.smile, p.x, p.y);

  // The grimace is drawn over whatever body was drawn, chosen by the stage the rider sinks in.
  if (p.crash.state == crashSunkInCrossing || p.crash.state == crashSinking) {
    if (p.stage == stageCrossing) draw(scene, set.grimace, p.x, p.y);
    if (p.stage == stageHighSection || p.stage == stageDownhill) draw(scene, set.grimace2, p.x, p.y);
  }

  // A fallen rider's wheel lies loose, drawn by drawFrontObjects, and a sinking one is drawn
  // below.
  if (p.crash.state != crashFallen && p.crash.state != crashSinking) {
    canvas.setRotation(p.wheelAngle);
    if (p.jumpState == poseRolling || p.jumpState == poseCrouching) draw(scene, Pic::wheel, p.x - 24, p.y + 90);
    if (p.jumpState == poseJumping) draw(scene, Pic::wheel, p.x - 24, p.y + 42);
    // Rotation is cleared before the leg, so only the wheel turns.
    canvas.setRotation(0);
    if (p.jumpState == poseRolling || p.jumpState == poseCrouching) draw(scene, set.leg, p.x - 38, p.y + 38);
    if (p.jumpState == poseJumping) draw(scene, set.jumpLeg, p.x - 37, p.y + 8);
  }

  // The wheel goes down with a rider sinking in the mud pit or the lake.
  if (p.crash.state == crashSinking) {
    if (p.stage == stageHighSection) draw(scene, Pic::wheel, p.x - 24, float(p.sink.depth - 8175));
    if (p.stage == stageDownhill) draw(scene, Pic::wheel, p.x - 24, float(p.sink.depth + 600));
  }

  if (faded) {
    canvas.setBlend(BlendMode::maskBlend);
    canvas.setAlpha(1);
  }
}

}  // namespace

void drawRiders(const PlayScene& scene) {
  // The view's own rider last, so it is on top.
  const int view = scene.view;
  // Two passes over the players; if none matches the view, the second pass draws nothing.
  for (const Player& p : scene.world.players)
    if (p.playerNo != view) drawRider(scene, p);
  for (const Player& p : scene.world.players)
    if (p.playerNo == view) drawRider(scene, p);
}

}  // namespace kivora
