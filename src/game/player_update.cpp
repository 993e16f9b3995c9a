#include "game/player_update.h"

#include "game/collisions.h"
#include "game/crash.h"
#include "game/help_timer.h"
#include "game/play_context.h"
#include "game/rider_controls.h"
#include "game/rider_motion.h"
#include "game/scoring.h"
#include "game/set_pieces.h"

namespace kivora {

void updatePlayer(PlayContext& game, Player& p) {
  // The view scrolls with the rider unless a crossing holds it.
  p.step = riderStep(p.speed);
  if (!p.camera.locked) {
    p.x += p.step;
    p.camera.x += p.step;
  }

  p.speedTick = nextSpeedTick(p.speedTick);

  if (p.crash.state == crashRiding && !p.controlsLocked) runRiderControls(game, p);

  // A crashed rider stops the view from the next frame.
  if (p.crash.state != crashRiding) p.speed = 0;

  updateViewShift(game, p);
  addDistanceScore(p);
  updateLevelBanner(game, p);
  runStageSection(game, p);
  changeLevel(p);
  if (p.crash.state == crashRiding) testCollisions(game, p);
  runCrashTimeline(game, p);
  updateHelpTimer(p);
  pulseCrashStars(game, p);
  bounceLooseWheel(p);
}

}  // namespace kivora
