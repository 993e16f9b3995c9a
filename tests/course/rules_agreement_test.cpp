// The course checker and the autopilot plan with the course model; here its
// forecast is held against the game's own rider update, frame by frame: where
// the rider is, which pose it holds, which stage runs and whether the obstacle
// throws it off. Every kind of obstacle, on every kind of ground, at several
// speeds, frame phases and moments of jumping or crouching.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../../tools/levels/pose_planner.h"
#include "game/player_update.h"
#include "support/test_game.h"

namespace kivora::test {
namespace {

struct Place {
  const char* name;
  int level;
  float offset;  // where the obstacle stands, from the level's start
};

constexpr Place places[] = {
    {"meadow", 1, 3000},        {"second level", 2, 3000}, {"before the hill", 4, 1000}, {"hill slope", 4, 6000},
    {"hilltop", 4, 19600},      {"plateau", 5, 3000},      {"downhill", 6, 3000},        {"low ground", 6, 18960},
    {"boulder field", 7, 3000}, {"cave", 9, 1000},
};
constexpr int kinds[] = {kindRock, kindFlatRock, kindTree, kindLog, kindThornUp, kindThornDown};
constexpr float speeds[] = {120, 151, 187, 220};
constexpr int phases = 6;  // where the frames fall against the obstacle, in sixths of a step

struct Ride {
  int kind;
  const Place* place;
  float speed;
  int phase;
  int action;  // course::actNone, actJump or actCrouch
  int pressFrame;
};

std::string describe(const Ride& r) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "%s at the %s, speed %.0f, phase %d/6, %s at frame %d", course::kindName(r.kind),
                r.place->name, double(r.speed), r.phase,
                r.action == course::actJump     ? "jump"
                : r.action == course::actCrouch ? "crouch"
                                                : "no key",
                r.pressFrame);
  return buf;
}

// Rides the rider past the obstacle in the game and in the model together.
// Returns an empty string when they agree on every frame, else the first
// difference.
std::string rideBoth(Game& game, const Ride& r) {
  const float ox = float(levelBase[std::size_t(r.place->level)]) + r.place->offset;
  course::Obstacle o;
  o.kind = r.kind;
  o.x = ox;
  o.y = levelObjectY(r.place->level, r.kind, ox);

  World& world = game.world;
  world.emptyLists();
  addWorldObject(world, o.kind, o.x, o.y);
  const float step = riderStep(r.speed);
  Player& p = world.players.append();
  p.playerNo = 1;
  p.lives = 5;
  p.stage = stageOfLevel(r.place->level);
  p.shownLevel = r.place->level;
  p.speed = r.speed;
  p.x = ox - 360 + step * float(r.phase) / phases;
  p.camX = p.x - 450;
  p.y = groundLine(p.x);

  const course::PoseMachine m(r.speed);
  int state = m.rolling(0);
  float x = p.x;
  for (int f = 0; x < ox + 300; ++f) {
    const int action = f == r.pressFrame ? r.action : course::actNone;
    auto& keys = world.playerInput[1];
    keys = {};
    keys[actionJump] = action == course::actJump;
    keys[actionCrouch] = action == course::actCrouch;
    PlayContext play = playContext(game);
    updatePlayer(play, p);

    state = m.next(state, action);
    x += step;
    const int pose = m.pose(state);
    const int stage = course::stageAtView(x - 450);
    const bool hit = course::hits(o, x, groundLine(x), pose, stage);
    const bool thrown = p.crashState != crashRiding;

    // Exactly at the foot of the downhill no rule sets y, so the game keeps
    // the last slope height for that frame (2.5 pixels higher at most).
    const bool sameGround = p.y == groundLine(x) || x == downhillFootX;
    char buf[200];
    if (p.x != x || !sameGround || p.stage != stage || (!thrown && p.jumpState != pose) || thrown != hit) {
      std::snprintf(buf, sizeof buf,
                    "frame %d: game x %.2f y %.2f stage %d pose %d %s; model x %.2f y %.2f stage %d pose %d %s", f,
                    double(p.x), double(p.y), p.stage, p.jumpState, thrown ? "thrown" : "riding", double(x),
                    double(groundLine(x)), stage, pose, hit ? "hit" : "clear");
      return buf;
    }
    if (thrown) break;
  }
  return "";
}

TEST(RulesAgreement, TheCourseModelForeseesWhatTheGameDoes) {
  TestGame t;
  t.start();
  t.platform.recording = false;
  int runs = 0, hits = 0, disagreements = 0;
  std::string first;
  for (const Place& place : places)
    for (int kind : kinds)
      for (float speed : speeds)
        for (int phase = 0; phase < phases; ++phase) {
          const int lastFrame = int(560 / riderStep(speed));
          for (int action : {course::actNone, course::actJump, course::actCrouch})
            for (int press = 0; press <= (action == course::actNone ? 0 : lastFrame); ++press) {
              const Ride ride{kind, &place, speed, phase, action, press};
              const std::string difference = rideBoth(t.game, ride);
              ++runs;
              hits += t.game.world.players.begin()->crashState != crashRiding;
              if (difference.empty()) continue;
              if (++disagreements <= 5) first += describe(ride) + ": " + difference + "\n";
            }
        }
  std::printf("%d runs, %d of them thrown off, %d disagreements\n", runs, hits, disagreements);
  EXPECT_EQ(disagreements, 0) << first;
  // Both outcomes must occur, or the comparison proves little.
  EXPECT_GT(hits, runs / 10);
  EXPECT_LT(hits, runs - runs / 10);
}

}  // namespace
}  // namespace kivora::test
