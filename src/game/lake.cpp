// Level 6: the downhill run, the lake with its banks, and the jump over it.
#include "game/ground_line.h"
#include "game/play_context.h"
#include "game/set_piece_places.h"
#include "game/stage_sections.h"

namespace kivora {
namespace {

// The view follows the downhill run down between these camera x, then stands at the lake's level.
constexpr float downhillViewFromX = float(levelBase(6)) + 900;
constexpr float downhillViewToX = 85151;
constexpr float takeOffY = 510;
constexpr float flightSpeed = 220;  // the speed shown while flying
constexpr float flightScore = 1000;
constexpr float lakeBottomY = 800;  // a rider sunk this deep in the lake is lost

void followGround(Player& p) {
  if (onDownhill(p.x)) p.y = downhillY(p.x);
  if (p.camera.x > downhillViewFromX && p.camera.x < downhillViewToX)
    p.camera.y = highViewY + (p.camera.x - downhillViewFromX) / 2;
  if (p.x > downhillFootX && p.y != flatGroundY && p.crash.state == crashRiding && !p.flight.active) p.y = flatGroundY;
  if (p.camera.x > downhillViewToX && p.camera.y != 0) p.camera.y = 0;
  if (p.crash.state == crashRiding && !p.flight.active) {
    if (onLakeBankUp(p.x)) p.y = lakeBankUpY(p.x);
    if (onLakeBankDown(p.x)) p.y = lakeBankDownY(p.x);
  }
}

void fly(Player& p) {
  p.controlsLocked = true;
  p.speed = flightSpeed;
  p.jumpState = poseRolling;
  p.jumpTimer = 0;
  if (p.flight.phase == flightRising) {
    p.flight.vel -= lakeFlightPull;
    p.y -= p.flight.vel;
    if (p.flight.vel == 0) p.flight.phase = flightFalling;
  }
  if (p.flight.phase == flightFalling) {
    p.flight.vel += lakeFlightPull;
    p.y += p.flight.vel;
    if (p.flight.vel == lakeFlightVel) {  // landed on the far bank
      p.flight.phase = flightLanded;
      p.x = lakeLandingX;
      p.flight.active = false;
      p.controlsLocked = false;
      p.jumpState = poseRolling;
      p.jumpTimer = 0;
    }
  }
}

}  // namespace

void runDownhill(PlayContext& game, Player& p) {
  followGround(p);
  if (inLake(p.x) && !p.flight.active && p.crash.state != crashSinking) {
    p.crash.state = crashSinking;
    p.y -= 16;
    game.play(Snd::deepsink);
    p.sink.phase = sinkWheelGoesUnder;
  }
  sinkInMud(p, lakeBottomY);
  // Only a jump begun inside the launch zone this very frame, and fast enough, carries over the lake.
  if (inLakeLaunchZone(p.x) && !p.flight.active && p.jumpState == poseJumping && p.jumpTimer == 1 &&
      p.crash.state == crashRiding && fastEnoughForLake(p.speed)) {
    p.flight.active = true;
    p.flight.phase = flightRising;
    game.play(Snd::success);
    p.x = lakeTakeOffX;
    p.y = takeOffY;
    p.flight.vel = lakeFlightVel;
    p.score += flightScore;
  }
  if (p.flight.active) fly(p);
}

}  // namespace kivora
