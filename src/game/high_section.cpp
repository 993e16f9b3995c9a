// Level 5: the plateau whose mud pit can only be crossed hanging from the rider's bird.
#include "game/ground_line.h"
#include "game/play_context.h"
#include "game/set_piece_places.h"
#include "game/stage_sections.h"

namespace kivora {
namespace {

constexpr float mudPitBottomY = -7932;  // a rider sunk this deep in the mud pit is lost
// A rider hangs below its bird, this far ahead and down.
constexpr float hangAheadOfBird = 30, hangBelowBird = 158;
constexpr float birdRideScore = 1000;

void tryGrab(PlayContext& game, Player& p) {
  game.world.birds.visit([&](Bird& bird) {
    if (bird.owner != p.playerNo) return;
    if (p.x > birdGrabFromX && p.jumpState == poseJumping && birdWithinReach(p.x, bird.x) && !p.onBird && !bird.used &&
        p.crash.state == crashRiding) {
      p.onBird = true;
      game.play(Snd::success);
    }
  });
}

void ride(PlayContext& game, Player& p) {
  game.world.birds.visit([&](Bird& bird) {
    if (bird.owner != p.playerNo) return;
    bird.used = true;
    p.x = bird.x + hangAheadOfBird;
    p.speed = birdRideSpeed;  // the view keeps pace with the bird
    p.jumpState = poseRolling;
    p.controlsLocked = true;
    p.jumpTimer = 0;
    p.y = bird.y + hangBelowBird;
    if (p.x > birdReleaseX) {
      p.onBird = false;
      p.score += birdRideScore;
      p.y = highGroundY;
      p.jumpState = poseRolling;
      p.controlsLocked = false;
      p.jumpTimer = 0;
    }
  });
}

}  // namespace

void runHighSection(PlayContext& game, Player& p) {
  if (inMudPit(p.x) && p.crash.state == crashRiding && !p.onBird) {
    p.crash.state = crashSinking;
    game.play(Snd::deepsink);
    p.sink.phase = sinkWheelGoesUnder;
  }
  sinkInMud(p, mudPitBottomY);
  // One bird per life.
  if (!p.birdCalled && p.crash.state == crashRiding) {
    p.birdCalled = true;
    game.world.pieces.birdRequest[playerIndex(p.playerNo)] = true;
  }
  tryGrab(game, p);
  if (p.onBird) ride(game, p);
}

}  // namespace kivora
