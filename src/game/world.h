// The running world: its plain records, the five lists that own them, and the
// global simulation state. Records have no operations; the play step, the set
// pieces and the drawing are procedures over this state.
#pragma once

#include <array>
#include <string>

#include "core/record_list.h"
#include "core/text.h"

namespace kivora {

// Player::crashState.
enum CrashState : int {
  crashRiding = 0,
  crashThrown = 1,           // hit: thrown off the wheel, the fall begins
  crashFallen = 2,           // lying on the ground while the wheel bounces away
  crashSunkInCrossing = 10,  // a tortoise dived under the rider
  crashSinking = 11,         // going under in the mud pit or the lake
};

// Player::jumpState: the rider's pose, which decides what can hit it.
enum Pose : int { poseRolling = 0, poseJumping = 1, poseCrouching = 2 };

// Player::stage: whose section of the course runs for the rider. Level 8 runs
// as the crossing again, so no stage 8 is ever set.
enum Stage : int {
  stageLevel1 = 1,
  stageLevel2 = 2,
  stageCrossing = 3,
  stageHill = 4,
  stageHighSection = 5,  // the plateau with the mud pit and the bird
  stageDownhill = 6,     // down to the lake and its jump
  stageBoulderField = 7,
  stageCave = 9,  // with the finish
};

// The stage a level runs as.
constexpr int stageOfLevel(int level) { return level == 8 ? stageCrossing : level; }

// Player::sinkPhase in the mud pit or the lake.
enum SinkPhase : int { sinkNone = 0, sinkWheelGoesUnder = 1, sinkRiderGoesUnder = 2, sinkGone = 3 };

// Player::bigJumpPhase of the lake flight.
enum FlightPhase : int { flightRising = 0, flightFalling = 1, flightLanded = 2 };

// Player::lane in a crossing: the banks and the four tortoises between them.
enum Lane : int { laneNearBank = 0, laneFirstTortoise = 1, laneLastTortoise = 4, laneFarBank = 5 };

// Player::hopDir.
enum HopDirection : int { hopForward = 1, hopBack = 2 };

// Player::bannerPhase of the level banner: fades in, holds, fades out.
enum BannerPhase : int { bannerHidden = 0, bannerFadingIn = 1, bannerHeld = 2, bannerFadingOut = 50 };

// World::dinoPhase: the creature by the fourth tortoise.
enum CreaturePhase : int { creatureAwake = 0, creatureResting = 1 };

struct Player {
  float x = 0;
  float y = 0;
  float speed = 0;
  int crashState = crashRiding;
  int jumpState = poseRolling;
  int jumpTimer = 0;
  int rollSoundTimer = 0;
  int helpTimer = 0;
  int helpShowTimer = 0;
  int playerNo = 0;
  int stage = 0;
  int deathTimer = 0;
  int dying = 0;
  int lane = laneNearBank;
  float wheelAngle = 0;
  float score = 0;
  float checkpointScore = 0;
  int hopping = 0;
  float hopStep = 0;
  int hopDir = 0;
  float hopVel = 0;
  float hopFalling = 0;
  int hopFrame = 0;
  int secondCrossing = 0;
  int sinkTimer = 0;
  int bigJump = 0;
  float bigJumpVel = 0;
  int bigJumpPhase = flightRising;
  float step = 0;
  float camX = 0;
  float camY = 0;
  int camLocked = 0;
  int controlsLocked = 0;
  int jumpCooldown = 0;
  int bannerAlpha = 0;
  int bannerPhase = bannerHidden;
  int shownLevel = 0;
  float looseWheelX = 0;
  float looseWheelY = 0;
  float looseWheelBob = 0;
  float looseWheelVel = 0;
  float looseWheelFalling = 0;
  int sinkDepth = 0;
  int lives = 0;
  int onBird = 0;
  int sinkPhase = sinkNone;
  int birdCalled = 0;
  int fadeOut = 0;
  float viewShift = 0;
  int speedTick = 0;
};

// Obstacle kinds.
enum ObjectKind : int {
  kindRock = 1,
  kindFlatRock = 2,
  kindTree = 3,
  kindLog = 4,
  kindThornUp = 5,
  kindThornDown = 6,
  kindRollingRock = 11,
  kindBoulder = 12,
};

struct WorldObject {
  float x = 0;
  float y = 0;
  int kind = 0;
  int column = 0;
  float angle = 0;
  int fallSpeed = 0;
  int fade = 0;
  int rest = 0;
};

struct Bird {
  float x = 0;
  float y = 0;
  int owner = 0;
  int tick = 0;
  int frame = 0;
  int used = 0;
};

struct CrashStar {
  float x = 0;
  float y = 0;
  float size = 0;
  int shrinking = 0;
  int owner = 0;
};

// Actions of the key bindings and of playerInput.
enum Action : int { actionLeft = 1, actionRight = 2, actionJump = 3, actionCrouch = 4, actionSpeed = 5 };

constexpr int levelCount = 9;
// World x where each level begins (index 0 unused).
constexpr std::array<int, 11> levelBase = {0, 0, 16384, 32768, 34816, 55025, 67241, 88400, 105027, 107100, 0};
// World y of level-file objects by row (kind).
constexpr std::array<int, 11> rowY = {0, 646, 657, 456, 652, 0, 0, 0, 0, 0, 0};
constexpr float finishX = 122512;
// Level 8 runs the crossing of level 3 again, this far along.
constexpr int secondCrossingOffset = levelBase[8] - levelBase[3];

struct World {
  RecordList<Player> players;
  RecordList<WorldObject> worldObjects;
  RecordList<Bird> birds;
  RecordList<CrashStar> crashStars;
  RecordList<TextLabel> textLabels;

  int newGame = 0;
  std::array<std::array<int, 6>, 3> playerInput{};  // [player 1..2][action 1..5]
  std::array<int, 3> playerOut{};
  std::array<int, 3> finalScore{};
  std::array<int, 3> birdRequest{};
  std::array<std::array<float, 4>, 5> tortoiseBob{};  // [tortoise 1..4][1 depth, 2 rate, 3 direction]
  int dinoPhase = creatureAwake;
  int dinoCounter = 0;
  int rockEventTimer = 0;
  int rockPending = 0;
  std::array<std::array<int, 4>, 15> boulderSlots{};  // [slot 1..14][1 countdown, 2 last draw, 3 drop request]
  std::array<int, 4> boulderBoxA{};                   // left, top, width, height
  std::array<int, 4> boulderBoxB{};

  // Level data, read once at start-up.
  std::array<std::array<std::array<int, 51>, 11>, 11> levelTable{};  // [level][row][column]
  std::array<std::array<int, 11>, 11> levelRowHeader{};

  // Evening tint clock.
  int duskStep = 1;
  int duskCounter = 0;

  // Where each view is drawn, [view 1..2]: its player's x; a view without a
  // player keeps the x of the view drawn before it (the last frame's last view
  // for the first). Brought up to date before each play drawing.
  std::array<float, 3> viewX{};
  float lastViewX = 0;

  // Ending scene.
  float heartX = 0;
  float heartY = 0;
  int heartAngle = 0;

  // Empties all five lists.
  void emptyLists() {
    players.clear();
    worldObjects.clear();
    birds.clear();
    crashStars.clear();
    textLabels.clear();
  }
};

// The player with this number, or nullptr.
inline Player* findPlayer(World& world, int playerNo) {
  Player* found = nullptr;
  world.players.visit([&](Player& p) {
    if (!found && p.playerNo == playerNo) found = &p;
  });
  return found;
}

inline const Player* findPlayer(const World& world, int playerNo) {
  for (const Player& p : world.players)
    if (p.playerNo == playerNo) return &p;
  return nullptr;
}

// True unless the boxes are apart; touching edges overlap.
inline bool boxesOverlap(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) {
  return !(x1 > x2 + w2 || x1 + w1 < x2 || y1 > y2 + h2 || y1 + h1 < y2);
}

}  // namespace kivora
