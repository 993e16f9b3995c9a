// The course checker and the autopilot plan with the course model; here its
// forecast is held against the game's own rider update, frame by frame: where
// the rider is, which pose it holds, which stage runs and whether the obstacle
// throws it off. Every kind of obstacle, on every kind of ground, at several
// speeds, frame phases and moments of jumping or crouching. The forecasts of
// the moving world (hazards, tortoises, the creature, hops, the bird and the
// lake jump) are held against the play step likewise.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "../../tools/levels/forecast.h"
#include "../../tools/levels/pose_planner.h"
#include "game/player_update.h"
#include "game/set_pieces.h"
#include "support/test_game.h"

namespace kivora::test {
namespace {

struct Place {
  const char* name;
  int level;
  float offset;  // where the obstacle stands, from the level's start
};

// Each place puts the obstacle on a different kind of ground, from the meadow to the cave.
constexpr Place places[] = {
    {"meadow", 1, 3000},        {"second level", 2, 3000}, {"before the hill", 4, 1000}, {"hill slope", 4, 6000},
    {"hilltop", 4, 19600},      {"plateau", 5, 3000},      {"downhill", 6, 3000},        {"low ground", 6, 18960},
    {"boulder field", 7, 3000}, {"cave", 9, 1000},
};
constexpr float speeds[] = {120, 151, 187, 220};
constexpr int phases = 6;  // where the frames fall against the obstacle, in sixths of a step

// One scenario for `rideBoth`. The action key is held only on `pressFrame` and released on every
// other frame.
struct Ride {
  ObjectKind kind;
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
  // The obstacle's absolute x is its level's base plus the place's offset.
  const float ox = float(levelBase(r.place->level)) + r.place->offset;
  course::Obstacle o;
  o.kind = r.kind;
  o.x = ox;
  o.y = levelObjectY(r.place->level, int(r.kind), ox);  // a kind is its level-file row

  World& world = game.world;
  // The same Game is reused for every ride, so the lists are emptied first. This leaves only this
  // obstacle and this rider.
  world.emptyLists();
  addWorldObject(world, o.kind, o.x, o.y);
  const float step = riderStep(r.speed);
  Player& p = world.players.append();
  p.playerNo = 1;
  p.lives = 5;
  p.stage = stageOfLevel(r.place->level);
  p.banner.level = r.place->level;
  p.speed = r.speed;
  // The rider starts 360 pixels before the obstacle, shifted by phase/6 of one step. Phase 3
  // starts half a step later than phase 0, so frames fall at different points against the
  // obstacle.
  p.x = ox - 360 + step * float(r.phase) / phases;
  // The camera sits 450 pixels behind the rider, the same offset the model uses in `stageAtView(x
  // - 450)`.
  p.camera.x = p.x - 450;
  p.y = groundLine(p.x);

  const course::PoseMachine m(r.speed);
  int state = m.rolling(0);
  float x = p.x;
  // The loop ends once the model's x is 300 pixels past the obstacle, or earlier when the rider is
  // thrown.
  for (int f = 0; x < ox + 300; ++f) {
    const int action = f == r.pressFrame ? r.action : course::actNone;
    auto& keys = world.playerInput[playerIndex(1)];
    // Keys are cleared every frame so a press lasts exactly one frame.
    keys = {};
    keys[Action::jump] = action == course::actJump;
    keys[Action::crouch] = action == course::actCrouch;
    PlayContext play = playContext(game);
    updatePlayer(play, p);

    // The model is advanced by the same action and one step, so after this both sides describe the
    // same frame.
    state = m.next(state, action);
    x += step;
    const Pose pose = m.pose(state);
    const Stage stage = course::stageAtView(x - 450);
    const bool hit = course::hits(o, x, groundLine(x), pose, stage);
    const bool thrown = p.crash.state != crashRiding;

    // Exactly at the foot of the downhill no rule sets y, so the game keeps
    // the last slope height for that frame (2.5 pixels higher at most).
    const bool sameGround = p.y == groundLine(x) || x == downhillFootX;
    char buf[200];
    // Positions are compared with exact float equality. Pose counts only while riding, since a
    // thrown rider's pose no longer follows the model.
    if (p.x != x || !sameGround || p.stage != stage || (!thrown && p.jumpState != pose) || thrown != hit) {
      std::snprintf(buf, sizeof buf,
                    "frame %d: game x %.2f y %.2f stage %d pose %d %s; model x %.2f y %.2f stage %d pose %d %s", f,
                    double(p.x), double(p.y), int(p.stage), int(p.jumpState), thrown ? "thrown" : "riding", double(x),
                    double(groundLine(x)), int(stage), int(pose), hit ? "hit" : "clear");
      return buf;
    }
    // Once thrown, the game's rider stops following the riding model, so later frames would prove
    // nothing.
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
    for (ObjectKind kind : course::placedKinds)
      for (float speed : speeds)
        for (int phase = 0; phase < phases; ++phase) {
          // Presses are tried on every frame up to the number of steps needed to ride 560 pixels
          // at this speed.
          const int lastFrame = int(560 / riderStep(speed));
          for (int action : {course::actNone, course::actJump, course::actCrouch})
            for (int press = 0; press <= (action == course::actNone ? 0 : lastFrame); ++press) {
              const Ride ride{kind, &place, speed, phase, action, press};
              const std::string difference = rideBoth(t.game, ride);
              ++runs;
              // Reads the single rider left by the ride just run.
              hits += t.game.world.players.begin()->crash.state != crashRiding;
              if (difference.empty()) continue;
              // Only the first five disagreements go into the failure message, so it stays
              // readable.
              if (++disagreements <= 5) first += describe(ride) + ": " + difference + "\n";
            }
        }
  std::printf("%d runs, %d of them thrown off, %d disagreements\n", runs, hits, disagreements);
  EXPECT_EQ(disagreements, 0) << first;
  // Both outcomes must occur, or the comparison proves little.
  EXPECT_GT(hits, runs / 10);
  EXPECT_LT(hits, runs - runs / 10);
}

// A started game with an empty world, in which nothing new is released.
struct QuietWorld {
  TestGame t;
  World& world = t.game.world;
  PlayContext play = playContext(t.game);
  QuietWorld() {
    t.start();
    t.platform.recording = false;
    world.emptyLists();
    // Countdowns of 1 << 30 frames keep the rock event and the boulder slots from releasing
    // anything during a test.
    world.pieces.rockEventTimer = 1 << 30;
    for (BoulderSlot& slot : world.boulderSlots) slot.countdown = 1 << 30;
  }
  // A rider riding at this place and speed, its view as in play.
  Player& rider(Stage stage, float x, float speed) {
    Player& p = world.players.append();
    p.playerNo = 1;
    p.lives = 5;
    p.stage = stage;
    p.banner.level = int(stage);  // each stage ridden here is its level's own
    p.speed = speed;
    p.x = x;
    // The camera is 450 pixels behind, as in play.
    p.camera.x = x - 450;
    p.y = groundLine(x);
    p.birdCalled = true;
    return p;
  }
  // Holds this one action for the frame, or nothing.
  void press(std::optional<Action> action) {
    // Every key is released first, so passing nullopt leaves the rider with no input at all.
    world.playerInput[playerIndex(1)] = {};
    if (action) world.playerInput[playerIndex(1)][*action] = true;
  }
};

std::string objectText(const WorldObject& o) {
  char buf[120];
  std::snprintf(buf, sizeof buf, "x %.2f y %.2f angle %.1f fade %d rest %d", double(o.x), double(o.y), double(o.angle),
                o.fade, o.rest);
  return buf;
}

TEST(RulesAgreement, HazardPathsAreWhereThePlayStepMovesThem) {
  struct Case {
    const char* name;
    ObjectKind kind;
    float x, y;
    int fallSpeed, rest;
  };
  // Rocks are released 1064 pixels before level 5 begins. `foot` is where a rolling rock starts to
  // fade.
  const float release = float(levelBase(5) - 1064), foot = rollingRockFadeX;
  const Case cases[] = {
      {"slow rock from the hilltop", kindRollingRock, release, -8140, 4, 0},
      {"rock at middle speed", kindRollingRock, release, -8140, 5, 0},
      {"fast rock", kindRollingRock, release, -8140, 6, 0},
      {"rock just above the foot", kindRollingRock, foot + 3, -600, 6, 0},
      {"slow boulder", kindBoulder, float(boulderSlotFromX(1)) + 10, -100, 5, 0},
      {"fast boulder", kindBoulder, float(boulderSlotFromX(14)) + 1000, -100, 10, 0},
      {"boulder not landing on a whole step", kindBoulder, float(boulderSlotFromX(7)), -100, 7, 0},
      {"boulder about to fade", kindBoulder, float(boulderSlotFromX(3)), boulderGroundY, 8, boulderRestFrames - 2},
  };
  for (const Case& c : cases) {
    QuietWorld q;
    WorldObject& o = addWorldObject(q.world, c.kind, c.x, c.y);
    o.fallSpeed = c.fallSpeed;
    o.rest = c.rest;
    const int frames = 5000;
    // `hazardPath` gives the forecast state for each frame, where entry f is the object before its
    // f-th update.
    const std::vector<WorldObject> path = course::hazardPath(o, frames);
    int goneAt = -1;
    for (int f = 0; f < frames && goneAt < 0; ++f) {
      // The forecast counts the object as gone once its fade reaches hazardFadeFrames. The game
      // must have removed it at that same frame.
      const bool forecastGone = path[std::size_t(f)].fade >= hazardFadeFrames;
      if (q.world.worldObjects.size() == 0) {
        goneAt = f;
        ASSERT_TRUE(forecastGone) << c.name << ": gone at frame " << f << ", forecast "
                                  << objectText(path[std::size_t(f)]);
        break;
      }
      const WorldObject& g = *q.world.worldObjects.begin();
      const WorldObject& m = path[std::size_t(f)];
      // All five fields must match exactly on every frame, not just within a tolerance.
      ASSERT_TRUE(g.x == m.x && g.y == m.y && g.angle == m.angle && g.fade == m.fade && g.rest == m.rest)
          << c.name << ", frame " << f << ": game " << objectText(g) << ", forecast " << objectText(m);
      // Both update routines run each frame whatever the kind, as in play, so each must leave the
      // other kind alone.
      updateRollingRocks(q.play);
      updateFallingBoulders(q.play);
    }
    // The hazard must actually vanish within 5000 frames. A goneAt of -1 fails this check.
    EXPECT_GT(goneAt, 0) << c.name << ": still there after " << frames << " frames";
  }
}

TEST(RulesAgreement, TortoiseAndCreatureForecastsFollowThePlayStep) {
  struct Case {
    CreaturePhase phase;
    int counter;
  };
  for (const Case& c : {Case{creatureAwake, 0}, Case{creatureAwake, 174}, Case{creatureResting, 0},
                        Case{creatureResting, 100}, Case{creatureResting, 174}}) {
    QuietWorld q;
    q.world.pieces.dinoPhase = c.phase;
    q.world.pieces.dinoCounter = c.counter;
    // The four tortoises start at different depths and directions, so the forecast is tested from
    // several starting points.
    q.world.tortoiseBob = {{{0, 4, false}, {21.9f, 7, false}, {10, 5, true}, {0.1f, 6, true}}};
    const int frames = 800;
    const std::vector<char> rests = course::creatureRestsAhead(c.phase, c.counter, frames);
    std::array<course::TortoiseForecast, tortoiseCount> tortoises;
    for (std::size_t n = 0; n < tortoises.size(); ++n) tortoises[n] = course::forecastTortoise(q.world.tortoiseBob[n], frames);
    int wakes = 0, unknown = 0;
    for (int f = 0; f < frames; ++f) {
      const bool resting = q.world.pieces.dinoPhase == creatureResting;
      ASSERT_EQ(resting, rests[std::size_t(f)] != 0)
          << "creature from phase " << int(c.phase) << " counter " << c.counter << ", frame " << f;
      // Counts changes from resting to awake, so each case must see the creature wake at least
      // twice.
      if (f > 0 && !resting && rests[std::size_t(f - 1)]) ++wakes;
      for (std::size_t n = 0; n < tortoises.size(); ++n) {
        const course::TortoiseForecast& t = tortoises[n];
        // Frames the forecast marks as unknown are skipped, not compared. The count shows such
        // frames do occur.
        if (!t.known[std::size_t(f)]) {
          ++unknown;
          continue;
        }
        ASSERT_EQ(q.world.tortoiseBob[n].depth, t.depth[std::size_t(f)]) << "tortoise " << n << ", frame " << f;
      }
      updateTortoises(q.play);
      updateDinoPhase(q.play);
    }
    EXPECT_GE(wakes, 2);
    EXPECT_GT(unknown, 0);  // the tortoises turn at the bottom within the frames
  }
}

TEST(RulesAgreement, HopsLandWhenTheForecastSays) {
  struct Case {
    int lane;
    Action action;
  };
  const float crossing = float(levelBase(3));
  for (bool second : {false, true})
    for (const Case& c :
         {Case{laneNearBank, Action::right}, Case{2, Action::right}, Case{laneLastTortoise, Action::right},
          Case{laneFirstTortoise, Action::left}, Case{3, Action::left}, Case{laneLastTortoise, Action::left}}) {
      QuietWorld q;
      q.world.pieces.dinoPhase = creatureResting;
      // Speed 0 with locked camera and controls holds the rider at the crossing, so only the hop
      // moves it.
      Player& p = q.rider(stageCrossing, crossing + 1132, 0);
      p.secondCrossing = second;
      if (second) p.x += float(secondCrossingOffset);
      p.camera.x = p.x - 108;
      p.camera.locked = true;
      p.controlsLocked = true;
      p.lane = c.lane;
      // A right press targets the next lane and a left press the previous one.
      const int target = c.lane + (c.action == Action::right ? 1 : -1);
      int landed = -1;
      for (int f = 0; f < 100 && landed < 0; ++f) {
        q.press(f == 0 ? std::optional(c.action) : std::nullopt);
        updatePlayer(q.play, p);
        if (p.lane == target) landed = f;
      }
      // Every lane, direction and crossing must land on the same forecast frame.
      EXPECT_EQ(landed, course::hopLandingFrame)
          << "hop from lane " << c.lane << (c.action == Action::right ? " forward" : " back") << " in crossing "
          << (second ? 2 : 1);
    }
}

TEST(RulesAgreement, BirdCatchAndLakeJumpAreForeseen) {
  const float speed = birdRideSpeed, step = riderStep(speed);
  int catches = 0, misses = 0;
  // Where the bird hangs, from the rider's x in the next step.
  for (float from :
       {birdGrabFromX - step - 0.5f, birdGrabFromX - step, birdGrabFromX - step + 0.25f, birdGrabFromX + 100})
    for (float gap :
         {-40.0f, -32.5f, -32.0f, -31.75f, -24.5f, -1.0f, 0.0f, 0.5f, 23.5f, 24.0f, 31.0f, 31.9f, 32.0f, 33.0f}) {
      QuietWorld q;
      Player& p = q.rider(stageHighSection, from, speed);
      p.camera.y = highViewY;
      p.y = highGroundY;
      Bird& bird = q.world.birds.append();
      bird.owner = 1;
      bird.y = -8454;
      // The bird is placed so that bird.x + 40 lies `gap` ahead of the rider's x after this step.
      bird.x = from + step + gap - 40;
      const float birdX = bird.x, nx = from + step;
      q.press(Action::jump);
      updatePlayer(q.play, p);
      // A single jump frame decides the catch, and the forecast must agree in every case.
      EXPECT_EQ(p.onBird, course::jumpCatchesBird(nx, birdX))
          << "rider from x " << from << ", bird hanging " << gap << " ahead";
      (p.onBird ? catches : misses) += 1;
    }
  EXPECT_GT(catches, 10);
  EXPECT_GT(misses, 10);

  {
    QuietWorld q;
    Bird& bird = q.world.birds.append();
    bird.owner = 1;
    bird.x = float(levelBase(5)) - 200;
    bird.y = -9000;
    const float start = bird.x;
    for (int f = 1; f <= 600; ++f) {
      updateBirds(q.play);
      ASSERT_EQ(q.world.birds.size(), 1u);
      // Each frame the game's bird moves, the distance flown must forecast exactly that frame
      // number.
      ASSERT_FLOAT_EQ(course::birdFrames(q.world.birds.begin()->x - start), float(f)) << "bird, frame " << f;
    }
  }

  int flights = 0;
  // Speeds around 200 and jump points at and just beyond both ends of the launch range test the
  // edges of the lake jump.
  for (float speed : {199.0f, 200.0f, 201.0f, 215.0f, 220.0f})
    for (float at : {lakeLaunchFromX - 0.5f, lakeLaunchFromX, lakeLaunchFromX + 0.5f, lakeLaunchFromX + 50,
                     lakeLaunchToX - 0.5f, lakeLaunchToX}) {
      QuietWorld q;
      // The rider starts one step back, so the jump frame takes it to `at`.
      const float from = at - riderStep(speed), nx = from + riderStep(speed);
      Player& p = q.rider(stageDownhill, from, speed);
      q.press(Action::jump);
      updatePlayer(q.play, p);
      const bool flies = course::jumpClearsLake(nx, speed);
      ASSERT_EQ(p.flight.active, flies) << "jump at x " << at << ", speed " << speed;
      if (!flies) continue;
      ++flights;
      // The count starts at 1 to include the jump frame itself.
      int frames = 1;
      q.press(std::nullopt);
      while (p.flight.active && frames < 200) {
        updatePlayer(q.play, p);
        ++frames;
      }
      // A flight must always last lakeFlightFrames and end at lakeLandingX, whatever the speed or
      // launch point.
      EXPECT_EQ(frames, lakeFlightFrames) << "flight from x " << at << ", speed " << speed;
      EXPECT_EQ(p.x, lakeLandingX);
    }
  EXPECT_GT(flights, 5);
}

}  // namespace
}  // namespace kivora::test
