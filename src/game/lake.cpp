// Level 6: the downhill run, the lake with its banks, and the jump over it.
#include "game/ground_line.h"
#include "game/play_context.h"
#include "game/set_piece_places.h"
#include "game/stage_sections.h"

namespace kivora {
namespace {

constexpr float l6 = float(levelBase[6]);

void followGround(Player& p) {
  if (onDownhill(p.x)) p.y = downhillY(p.x);
  if (p.camX > l6 + 900 && p.camX < 85151) p.camY = highViewY + (p.camX - (l6 + 900)) / 2;
  if (p.x > downhillFootX && p.y != flatGroundY && p.crashState == crashRiding && !p.bigJump) p.y = flatGroundY;
  if (p.camX > 85151 && p.camY != 0) p.camY = 0;
  if (p.crashState == crashRiding && !p.bigJump) {
    if (onLakeBankUp(p.x)) p.y = lakeBankUpY(p.x);
    if (onLakeBankDown(p.x)) p.y = lakeBankDownY(p.x);
  }
}

void fly(Player& p) {
  p.controlsLocked = true;
  p.speed = 220;
  p.jumpState = poseRolling;
  p.jumpTimer = 0;
  if (p.bigJumpPhase == flightRising) {
    p.bigJumpVel -= lakeFlightPull;
    p.y -= p.bigJumpVel;
    if (p.bigJumpVel == 0) p.bigJumpPhase = flightFalling;
  }
  if (p.bigJumpPhase == flightFalling) {
    p.bigJumpVel += lakeFlightPull;
    p.y += p.bigJumpVel;
    if (p.bigJumpVel == lakeFlightVel) {  // landed on the far bank
      p.bigJumpPhase = flightLanded;
      p.x = lakeLandingX;
      p.bigJump = false;
      p.controlsLocked = false;
      p.jumpState = poseRolling;
      p.jumpTimer = 0;
    }
  }
}

}  // namespace

void runDownhill(PlayContext& game, Player& p) {
  followGround(p);
  if (inLake(p.x) && !p.bigJump && p.crashState != crashSinking) {
    p.crashState = crashSinking;
    p.y -= 16;
    game.play(Snd::deepsink);
    p.sinkPhase = sinkWheelGoesUnder;
  }
  sinkInMud(p, 800);
  // Only a jump begun inside the launch zone this very frame, and fast enough, carries over the lake.
  if (inLakeLaunchZone(p.x) && !p.bigJump && p.jumpState == poseJumping && p.jumpTimer == 1 &&
      p.crashState == crashRiding && fastEnoughForLake(p.speed)) {
    p.bigJump = true;
    p.bigJumpPhase = flightRising;
    game.play(Snd::success);
    p.x = lakeTakeOffX;
    p.y = 510;
    p.bigJumpVel = lakeFlightVel;
    p.score += 1000;
  }
  if (p.bigJump) fly(p);
}

}  // namespace kivora
