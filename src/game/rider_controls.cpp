/*
 * Turns one rider's held actions into motion: left and right step within the view, or, with the
 * speed toggle held, change speed on the counting tick; jump and crouch start a timed pose; the
 * rolling sound and the wheel turn follow.
 */
#include "game/rider_controls.h"

#include "game/play_context.h"
#include "game/rider_motion.h"

namespace kivora {

void runRiderControls(PlayContext& game, Player& p) {
  // Any player number but 2 reads player 1's input.
  const auto& in = game.world.playerInput[playerIndex(p.playerNo == 2 ? 2 : 1)];
  const bool speedToggle = in[Action::speed];

  int pushedRight = 0;
  if (in[Action::right]) {
    if (!speedToggle)
      pushedRight = pushForward(p.x, p.camera.x, p.step) ? 1 : 0;
    else if (speedTickCounts(p.speedTick))
      p.speed = fasterSpeed(p.speed);
  }

  int pushedLeft = 0;
  if (in[Action::left]) {
    if (!speedToggle)
      pushedLeft = pushBack(p.x, p.camera.x, p.step) ? 1 : 0;
    else if (speedTickCounts(p.speedTick))
      p.speed = slowerSpeed(p.speed);
  }

  if (in[Action::jump] && p.jumpState == poseRolling && p.jumpCooldown == 0) {
    game.play(Snd::jump);
    p.jumpState = poseJumping;
    p.jumpTimer = 0;
  }
  // Jump is checked first, so holding both starts a jump; the crouch then fails its rolling test.
  if (in[Action::crouch] && p.jumpState == poseRolling && p.jumpCooldown == 0) {
    game.play(Snd::crouch);
    p.jumpState = poseCrouching;
    p.jumpTimer = 0;
  }

  if (p.jumpState != poseRolling) {
    p.jumpTimer += 1;
    if (float(p.jumpTimer) >= poseDuration(p.step)) {
      p.jumpCooldown = poseCooldownFrames;
      p.jumpState = poseRolling;
      p.jumpTimer = 0;
    }
  }
  if (p.jumpCooldown > 0) p.jumpCooldown -= 1;

  // The rolling sound repeats faster with speed; it pauses in the air.
  const float threshold = rollSoundInterval(p.speed);
  if (pushedLeft == 0 && (p.jumpState == poseRolling || p.jumpState == poseCrouching)) p.rollSoundTimer += 1;
  if (float(p.rollSoundTimer) >= threshold) {
    p.rollSoundTimer = 0;
    game.play(Snd::go);
  }

  // The wheel stays still in the air and while a back push really moved the rider.
  if (p.jumpState != poseJumping && pushedLeft == 0) {
    p.wheelAngle += wheelTurn(p.speed, pushedRight == 1);
  }
}

}  // namespace kivora
