// Level 5: the plateau whose mud pit can only be crossed hanging from the rider's bird.
#include "game/play_context.h"
#include "game/ground_line.h"
#include "game/set_piece_places.h"
#include "game/stage_sections.h"

namespace kivora {
namespace {

void tryGrab(PlayContext& game, Player& p) {
  game.world.birds.visit([&](Bird& bird) {
    if (bird.owner != p.playerNo) return;
    if (p.x > birdGrabFromX && p.jumpState == poseJumping && birdWithinReach(p.x, bird.x) && p.onBird == 0 &&
        bird.used == 0 && p.crashState == crashRiding) {
      p.onBird = 1;
      game.play(Snd::success);
    }
  });
}

void ride(PlayContext& game, Player& p) {
  game.world.birds.visit([&](Bird& bird) {
    if (bird.owner != p.playerNo) return;
    bird.used = 1;
    p.x = bird.x + 30;
    p.speed = birdRideSpeed;  // the view keeps pace with the bird
    p.jumpState = poseRolling;
    p.controlsLocked = 1;
    p.jumpTimer = 0;
    p.y = bird.y + 158;
    if (p.x > birdReleaseX) {
      p.onBird = 0;
      p.score += 1000;
      p.y = highGroundY;
      p.jumpState = poseRolling;
      p.controlsLocked = 0;
      p.jumpTimer = 0;
    }
  });
}

}  // namespace

void runHighSection(PlayContext& game, Player& p) {
  if (inMudPit(p.x) && p.crashState == crashRiding && p.onBird == 0) {
    p.crashState = crashSinking;
    game.play(Snd::deepsink);
    p.sinkPhase = sinkWheelGoesUnder;
  }
  sinkInMud(p, -7932);
  // One bird per life.
  if (p.birdCalled == 0 && p.crashState == crashRiding) {
    p.birdCalled = 1;
    game.world.birdRequest[std::size_t(p.playerNo)] = 1;
  }
  tryGrab(game, p);
  if (p.onBird == 1) ride(game, p);
}

}  // namespace kivora
