/*
 * Draws the far background for one view from its player's x and camera: a sky chosen by time of
 * day, a hill sky lower down, and two scenery rows that lag the camera. Each is switched on by
 * ranges of the player's x.
 */
#include "render/draw_parts.h"
#include "render/play_drawing.h"

namespace kivora {

void drawSkyScenery(const PlayScene& scene, const Player& viewPlayer) {
  Canvas& canvas = scene.canvas;
  const float px = viewPlayer.x;
  const float camX = viewPlayer.camera.x;
  const float camY = viewPlayer.camera.y;

  bool sky = px < float(levelBase(9));
  bool scenery = sky;
  bool hill = px >= 36000 && px <= 86500;
  // The high section has open sky only.
  if (px >= 54500 && px <= 65000) hill = scenery = false;

  Pic skyPic = Pic::sky1, hillSky = Pic::sky1x;
  bool knownTime = true;
  switch (scene.timeOfDay) {
    case TimeOfDay::day:
      break;
    case TimeOfDay::evening:
      skyPic = Pic::sky2, hillSky = Pic::sky2x;
      break;
    case TimeOfDay::night:
      skyPic = Pic::sky3, hillSky = Pic::sky3x;
      break;
    default:
      // An unknown time draws no sky pictures, but the scenery rows still follow their own test.
      knownTime = false;
  }

  if (sky && knownTime) canvas.drawPicture(scene.pic(skyPic), camX, camY);
  if (hill && knownTime) canvas.drawPicture(scene.pic(hillSky), camX, camY + 394);
  if (scenery) {
    // The far row drifts at 5 % of the camera's speed, both rows sink at 1 %.
    const float farY = 281 + camY - 0.01f * camY;
    const int far = scene.pic(Pic::scen2);
    for (int i = 0; i < 14; ++i) canvas.drawPicture(far, float(1024 * i) + camX - 0.05f * camX, farY);
    canvas.drawPicture(scene.pic(Pic::scen1), camX, 394 + camY - 0.01f * camY);
  }
}

}  // namespace kivora
