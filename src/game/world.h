// The running world: its plain records, the four lists that own them, and the
// global simulation state. Records have no operations; the play step, the set
// pieces and the drawing are procedures over this state.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/actions.h"
#include "core/record_list.h"
#include "game/random_draw.h"

namespace kivora {

// Crash::state.
enum class CrashState : int {
  crashRiding = 0,
  crashThrown = 1,           // hit: thrown off the wheel, the fall begins
  crashFallen = 2,           // lying on the ground while the wheel bounces away
  crashSunkInCrossing = 10,  // a tortoise dived under the rider
  crashSinking = 11,         // going under in the mud pit or the lake
};
using enum CrashState;

// Player::jumpState: the rider's pose, which decides what can hit it.
enum class Pose : int { poseRolling = 0, poseJumping = 1, poseCrouching = 2 };
using enum Pose;
constexpr Pose allPoses[] = {poseRolling, poseJumping, poseCrouching};

// Player::stage: whose section of the course runs for the rider. Level 8 runs
// as the crossing again, so no stage 8 is ever set.
enum class Stage : int {
  stageLevel1 = 1,
  stageLevel2 = 2,
  stageCrossing = 3,
  stageHill = 4,
  stageHighSection = 5,  // the plateau with the mud pit and the bird
  stageDownhill = 6,     // down to the lake and its jump
  stageBoulderField = 7,
  stageCave = 9,  // with the finish
};
using enum Stage;

// The stage a level runs as.
constexpr Stage stageOfLevel(int level) { return level == 8 ? stageCrossing : Stage(level); }

// Sink::phase in the mud pit or the lake.
enum class SinkPhase : int { sinkNone = 0, sinkWheelGoesUnder = 1, sinkRiderGoesUnder = 2, sinkGone = 3 };
using enum SinkPhase;

// Flight::phase of the lake flight.
enum class FlightPhase : int { flightRising = 0, flightFalling = 1, flightLanded = 2 };
using enum FlightPhase;

// Player::lane in a crossing, counted from the near bank over the four
// tortoises to the far bank: a count, stepped by hops, so a plain int.
constexpr int laneNearBank = 0, laneFirstTortoise = 1, laneLastTortoise = 4, laneFarBank = 5;
constexpr int tortoiseCount = laneLastTortoise - laneFirstTortoise + 1;
// The tortoise (World::tortoiseBob) under a tortoise lane.
constexpr std::size_t tortoiseOfLane(int lane) { return std::size_t(lane - laneFirstTortoise); }

// Hop::dir.
enum class HopDirection : int { hopNone = 0, hopForward = 1, hopBack = 2 };
using enum HopDirection;

// Banner::phase of the level banner: fades in, holds (counting from 2
// up to 50), fades out; the count makes it an int.
constexpr int bannerHidden = 0, bannerFadingIn = 1, bannerHeld = 2, bannerFadingOut = 50;

// SetPieceState::dinoPhase: the creature by the fourth tortoise.
enum class CreaturePhase : int { creatureAwake = 0, creatureResting = 1 };
using enum CreaturePhase;

// The wheel a crash throws off: where it is and how it bounces. Reset by
// assignment (`p.looseWheel = {}`) when the rider comes back.
struct LooseWheel {
  float x = 0;
  float y = 0;
  float bob = 0;
  float vel = 0;
  bool falling = false;  // digested as the float it once was
};

// A rider's hop between tortoises in a crossing.
struct Hop {
  bool active = false;
  float step = 0;
  HopDirection dir = hopNone;
  float vel = 0;
  bool falling = false;  // digested as the float it once was
  int frame = 0;
};

// The lake flight. Its speed and phase outlive it: the next launch sets them.
struct Flight {
  bool active = false;
  float vel = 0;
  FlightPhase phase = flightRising;
};

// The view a rider is drawn in: its top left in the world, held still in a crossing.
struct Camera {
  float x = 0;
  float y = 0;
  bool locked = false;
};

// The level banner, and the level the rider is in as far as the banner and respawning know it.
struct Banner {
  int alpha = 0;
  int phase = bannerHidden;
  int level = 0;
};

// The help text: frames ridden without a key, and frames left to show it.
struct HelpHint {
  int timer = 0;
  int showTimer = 0;
};
// The help shows for its first 150 frames at the start of a game and of each life.
constexpr HelpHint helpAtStart{.timer = 0, .showTimer = 150};

// A crash from the throw to the fade: reset by assignment (`p.crash = {}`) when the life is taken.
struct Crash {
  CrashState state = crashRiding;
  int timer = 0;  // frames since the crash
  bool dying = false;
  int fadeOut = 0;
};

// Going under in the mud pit or the lake. The phase outlives the sinking: the next one sets it.
struct Sink {
  int depth = 0;
  SinkPhase phase = sinkNone;
};

// A rider. Where each record is reset: the whole rider by `Player{}` for a new
// game (setUpNewGame); `looseWheel`, `camera` and the riding state by respawnPlayer;
// `crash` by takeLife and crossingDeath.
struct Player {
  float x = 0;
  float y = 0;
  float speed = 0;
  Crash crash;
  Pose jumpState = poseRolling;
  int jumpTimer = 0;
  int rollSoundTimer = 0;
  HelpHint help;
  int playerNo = 0;
  Stage stage{};
  int lane = laneNearBank;
  float wheelAngle = 0;
  float score = 0;
  float checkpointScore = 0;
  Hop hop;
  bool secondCrossing = false;
  int crossingSinkTimer = 0;  // frames a tortoise has had the rider under
  Flight flight;
  float step = 0;
  Camera camera;
  bool controlsLocked = false;
  int jumpCooldown = 0;
  Banner banner;
  LooseWheel looseWheel;
  Sink sink;
  int lives = 0;
  bool onBird = false;
  bool birdCalled = false;
  float viewShift = 0;
  int speedTick = 0;
};

// Obstacle kinds.
enum class ObjectKind : int {
  kindRock = 1,
  kindFlatRock = 2,
  kindTree = 3,
  kindLog = 4,
  kindThornUp = 5,
  kindThornDown = 6,
  // Rows 7 to 10 of a level file: built like the others, but no rule hits them and
  // nothing draws them (the level files fill them, so they are kept).
  kindRow7 = 7,
  kindRow8 = 8,
  kindRow9 = 9,
  kindRow10 = 10,
  kindRollingRock = 11,
  kindBoulder = 12,
};
using enum ObjectKind;

struct WorldObject {
  float x = 0;
  float y = 0;
  ObjectKind kind{};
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
  bool used = false;
};

struct CrashStar {
  float x = 0;
  float y = 0;
  float size = 0;
  bool shrinking = false;
  int owner = 0;
};

// A crossing tortoise's dive: how deep it is, how fast it moves (x 20), and
// whether it is coming up.
struct TortoiseBob {
  float depth = 0;
  float rate = 0;
  bool rising = false;
};

// One of the boulder field's drop points: frames until it may drop again, its
// last draw, and a drop asked for.
constexpr int boulderSlotCount = 14;
// Frames a boulder slot waits after it dropped one.
constexpr int boulderSlotPause = 125;

struct BoulderSlot {
  int countdown = 0;
  int lastDraw = 0;
  bool dropRequest = false;
};

// Left, top, width, height in whole pixels.
struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Box&) const = default;
};

constexpr int levelCount = 9;
// World x where each level begins, levels 1..9 from the first.
constexpr std::array<int, levelCount> levelStarts = {0, 16384, 32768, 34816, 55025, 67241, 88400, 105027, 107100};
constexpr int levelBase(int level) { return levelStarts[std::size_t(level - 1)]; }
// A level file's rows (each an ObjectKind, 1..10) and the slots of each row.
constexpr int levelRows = 10, levelColumns = 50;
// World y of level-file objects by row, rows 1..10 from the first; rows 5..10 take y 0.
constexpr std::array<int, levelRows> levelRowYs = {646, 657, 456, 652, 0, 0, 0, 0, 0, 0};
constexpr int levelRowY(int row) { return levelRowYs[std::size_t(row - 1)]; }
constexpr float finishX = 122512;

// What entering a level sets besides its stage, banner and checkpoint.
enum class LevelEntrySets : int { nothingMore, nearBank, secondCrossing };
// One level change: a rider on stage `from` whose camera reaches `enteredAt` enters `level`.
struct LevelChange {
  int level;
  Stage from;
  int enteredAt;  // camera x
  LevelEntrySets sets;
};
// The level changes by x, in course order, read by changeLevel. The second crossing (level 8)
// ends otherwise: its far bank leads straight into the cave (level 9).
constexpr std::array<LevelChange, 7> levelChanges = {{
    {2, Stage::stageLevel1, levelBase(2), LevelEntrySets::nothingMore},
    {3, Stage::stageLevel2, levelBase(3), LevelEntrySets::nothingMore},
    {4, Stage::stageCrossing, levelBase(3) + 2048, LevelEntrySets::nearBank},  // the first crossing's far side
    {5, Stage::stageHill, levelBase(4) + 20209, LevelEntrySets::nothingMore},
    {6, Stage::stageHighSection, levelBase(5) + 12216, LevelEntrySets::nothingMore},
    {7, Stage::stageDownhill, levelBase(7), LevelEntrySets::nothingMore},
    {8, Stage::stageBoulderField, levelBase(8), LevelEntrySets::secondCrossing},
}};
// Level 8 runs the crossing of level 3 again, this far along.
constexpr int secondCrossingOffset = levelBase(8) - levelBase(3);

// The set pieces' shared state that every new game starts afresh: a new field
// here is reset with the rest by `world.pieces = {}` in setUpNewGame.
struct SetPieceState {
  std::array<bool, maxPlayers> birdRequest{};  // by playerIndex
  CreaturePhase dinoPhase = creatureAwake;
  int dinoCounter = 0;
  int rockEventTimer = 0;
  bool rockPending = false;
};

// What a view's heads-up lines read: its rider's speed and score.
struct HudReading {
  float speed = 0;
  float score = 0;
};
// The heads-up lines as the views last showed them, kept for the digest alone: the HUD draws from
// the riders, but the recordings hold the lines as they stood in a text list, where a rider who
// left the game left his last ones until the game ended.
struct ShownHud {
  int views = 0;                                                 // views a game set up lines for; 0 outside a game
  std::array<std::optional<HudReading>, maxPlayers> lastRead{};  // by playerIndex; none before the first view update
};

struct World {
  RecordList<Player> players;
  RecordList<WorldObject> worldObjects;
  RecordList<Bird> birds;
  RecordList<CrashStar> crashStars;
  ShownHud shownHud;  // set by setUpNewGame and prepareViews

  bool newGame = false;
  std::array<PerAction<bool>, maxPlayers> playerInput{};  // by playerIndex
  std::array<bool, maxPlayers> playerOut{};               // by playerIndex
  std::array<int, maxPlayers> finalScore{};               // by playerIndex
  SetPieceState pieces;                                   // reset by assignment for each new game (setUpNewGame)
  std::array<TortoiseBob, tortoiseCount> tortoiseBob{};   // from the near bank
  std::array<BoulderSlot, boulderSlotCount> boulderSlots{};  // west to east
  Box boulderBoxA{};
  Box boulderBoxB{};

  // Level data, read once at start-up.
  // By level, row and slot, each from the first: the value the file gives the slot (<= 0 empty).
  std::array<std::array<std::array<int, levelColumns>, levelRows>, levelCount> levelTable{};

  // Evening tint clock.
  int duskStep = 1;
  int duskCounter = 0;

  // Where each view is drawn, by view (0 the top): its player's x; a view without a
  // player keeps the x of the view drawn before it (the last frame's last view
  // for the first). Brought up to date before each play drawing.
  std::array<float, maxPlayers> viewX{};
  float lastViewX = 0;

  // Ending scene.
  float heartX = 0;
  float heartY = 0;
  int heartAngle = 0;

  // The game's random generator: the play step draws from it through PlayContext::randomInt.
  RandomDraw random;

  // Empties all four lists and forgets the game's heads-up lines.
  void emptyLists() {
    players.clear();
    worldObjects.clear();
    birds.clear();
    crashStars.clear();
    shownHud = {};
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
inline bool boxesMeet(const Box& a, const Box& b) {
  return !(a.x > b.x + b.w || a.x + a.w < b.x || a.y > b.y + b.h || a.y + a.h < b.y);
}

}  // namespace kivora
