#include "game/rider_controls.h"

#include "frame/game.h"

namespace kivora {

float jumpDuration(const Player& p) { return 6 / p.step * 35 + 0.5f; }

void runRiderControls(Game& game, Player& p) {
  const auto& in = game.world.playerInput[std::size_t(p.playerNo == 2 ? 2 : 1)];
  const bool speedToggle = in[actionSpeed] == 1;

  int pushedRight = 0;
  if (in[actionRight] == 1) {
    if (!speedToggle) {
      p.x += p.step;
      if (p.x > p.camX + 900)
        p.x = p.camX + 900;
      else
        pushedRight = 1;
    } else if (p.speedTick == 1) {
      p.speed += 1;
      if (p.speed > 220) p.speed = 220;
    }
  }

  int pushedLeft = 0;
  if (in[actionLeft] == 1) {
    if (!speedToggle) {
      p.x -= p.step;
      if (p.x < p.camX + 200)
        p.x = p.camX + 200;
      else
        pushedLeft = 1;
    } else if (p.speedTick == 1) {
      p.speed -= 1;
      if (p.speed < 120) p.speed = 120;
    }
  }

  if (in[actionJump] == 1 && p.jumpState == poseRolling && p.jumpCooldown == 0) {
    game.play(Snd::jump);
    p.jumpState = poseJumping;
    p.jumpTimer = 0;
  }
  if (in[actionCrouch] == 1 && p.jumpState == poseRolling && p.jumpCooldown == 0) {
    game.play(Snd::crouch);
    p.jumpState = poseCrouching;
    p.jumpTimer = 0;
  }

  if (p.jumpState != poseRolling) {
    p.jumpTimer += 1;
    if (float(p.jumpTimer) >= jumpDuration(p)) {
      p.jumpCooldown = 5;
      p.jumpState = poseRolling;
      p.jumpTimer = 0;
    }
  }
  if (p.jumpCooldown > 0) p.jumpCooldown -= 1;

  // The rolling sound repeats faster with speed; it pauses in the air.
  const float threshold = 30 - (p.speed - 120) * 0.175f;
  if (pushedLeft == 0 && (p.jumpState == poseRolling || p.jumpState == poseCrouching)) p.rollSoundTimer += 1;
  if (float(p.rollSoundTimer) >= threshold) {
    p.rollSoundTimer = 0;
    game.play(Snd::go);
  }

  if (p.jumpState != poseJumping && pushedLeft == 0) {
    if (pushedRight == 1)
      p.wheelAngle += 12 * p.speed / 120;
    else
      p.wheelAngle += 6 * p.speed / 120;
  }
}

}  // namespace kivora
