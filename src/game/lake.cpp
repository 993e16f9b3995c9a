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
  if (p.camera.x > l6 + 900 && p.camera.x < 85151) p.camera.y = highViewY + (p.camera.x - (l6 + 900)) / 2;
  if (p.x > downhillFootX && p.y != flatGroundY && p.crash.state == crashRiding && !p.flight.active) p.y = flatGroundY;
  if (p.camera.x > 85151 && p.camera.y != 0) p.camera.y = 0;
  if (p.crash.state == crashRiding && !p.flight.active) {
    if (onLakeBankUp(p.x)) p.y = lakeBankUpY(p.x);
    if (onLakeBankDown(p.x)) p.y = lakeBankDownY(p.x);
  }
}

void fly(Player& p) {
  p.controlsLocked = true;
  p.speed = 220;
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
  sinkInMud(p, 800);
  // Only a jump begun inside the launch zone this very frame, and fast enough, carries over the lake.
  if (inLakeLaunchZone(p.x) && !p.flight.active && p.jumpState == poseJumping && p.jumpTimer == 1 &&
      p.crash.state == crashRiding && fastEnoughForLake(p.speed)) {
    p.flight.active = true;
    p.flight.phase = flightRising;
    game.play(Snd::success);
    p.x = lakeTakeOffX;
    p.y = 510;
    p.flight.vel = lakeFlightVel;
    p.score += 1000;
  }
  if (p.flight.active) fly(p);
}

}  // namespace kivora
