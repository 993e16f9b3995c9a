// Many complete games with random key input through the real main loop, one and two players,
// checking the world's invariants after every frame and the heap between the first and last game.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "menus/score_file.h"
#include "support/test_game.h"

namespace kivora {
namespace {

// Returns atoi of the variable's text when it is set and the fallback only when it is unset; text
// that is not a number gives 0.
int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v ? std::atoi(v) : fallback;
}

struct Soak {
  test::TestGame t;
  std::mt19937 rng;
  long frames = 0;
  // The key choices and the world's own random numbers share one seed, so the same seed replays
  // the same games.
  explicit Soak(unsigned seed) : rng(seed) {
    t.start();
    t.platform.recording = false;
    t.game.world.random.seed(seed);
  }
  // Both bounds are included: pick(0, 9) gives one of ten values.
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  // ASSERT failures here leave only this function, so callers keep running; the test loop stops on
  // HasFatalFailure.
  void checkInvariants() {
    const World& w = t.game.world;
    for (const Player& p : w.players) {
      const float fields[] = {p.x,
                              p.y,
                              p.speed,
                              p.wheelAngle,
                              p.score,
                              p.checkpointScore,
                              p.hop.step,
                              p.hop.vel,
                              p.flight.vel,
                              p.step,
                              p.camera.x,
                              p.camera.y,
                              p.looseWheel.x,
                              p.looseWheel.y,
                              p.looseWheel.bob,
                              p.looseWheel.vel,
                              p.viewShift};
      for (float f : fields) ASSERT_TRUE(std::isfinite(f)) << "frame " << frames;
      ASSERT_GE(p.lives, -1);
      ASSERT_LE(p.lives, 5);
      // The speed band of 120 to 220 is checked only in this state; a crashed or camera-locked
      // rider, one on a bird or one in flight may leave it.
      bool riding = p.crash.state == crashRiding && !p.camera.locked && !p.onBird && !p.flight.active;
      if (riding) {
        ASSERT_GE(p.speed, 120) << "frame " << frames;
        ASSERT_LE(p.speed, 220) << "frame " << frames;
      }
      ASSERT_GE(p.score, 0);
    }
    for (const WorldObject& o : w.worldObjects) {
      ASSERT_TRUE(std::isfinite(o.x) && std::isfinite(o.y) && std::isfinite(o.angle));
      ASSERT_GE(o.fade, 0);
      ASSERT_LE(o.fade, 20);
    }
    for (const Bird& b : w.birds) ASSERT_TRUE(std::isfinite(b.x) && std::isfinite(b.y));
    for (const CrashStar& s : w.crashStars) {
      ASSERT_TRUE(std::isfinite(s.size));
      ASSERT_GE(s.size, 0);
      ASSERT_LE(s.size, 10);
    }
    // Rows must run from the highest score value to the lowest, judged by scoreTextValue and not
    // by the text, with equal values allowed.
    const HiscoreTable& table = t.game.menu.hiscoreTable;
    for (std::size_t row = 0; row < table.size(); ++row) {
      ASSERT_LE(table[row].name.size(), 10u);
      ASSERT_FALSE(table[row].score.empty());
      if (row > 0) {
        ASSERT_GE(scoreTextValue(table[row - 1].score), scoreTextValue(table[row].score));
      }
    }
  }

  // The frame is counted before it runs, so a failure message names the frame that broke the
  // invariant.
  bool frame() {
    ++frames;
    bool running = t.frames(1);
    checkInvariants();
    return running;
  }

  // Random presses of both players' keys and of the pause key, for one whole game.
  void playOneGame(int players) {
    // Keys still held from the previous game would otherwise carry into this one.
    t.platform.releaseAllKeys();
    t.game.menu.playerCount = players;
    frame();
    t.click(512, 246);
    // Counts the click's two frames; frames that click() waits out while clickGuard is above zero
    // are not counted.
    frames += 2;
    ASSERT_EQ(t.game.frame.gameMode, modePlaying);
    const int keys[] = {37, 39, 38, 40, 163, 83, 70, 69, 68, 81};
    long started = frames;
    // About one game in ten quits from the pause screen, 3000 counted frames after the game
    // starts.
    bool quitFromPause = pick(0, 9) == 0;
    while (t.game.frame.gameMode != modeMenus) {
      ASSERT_LT(frames - started, 200000) << "a game that never ends";
      int k = keys[pick(0, 9)];
      // Each frame one of the ten keys is set down with chance 2/3 and up with chance 1/3; the
      // others keep their state, so several can be held at once.
      t.platform.setKey(k, pick(0, 2) != 0);
      // The two taps run four frames, so they are counted here and frame() is skipped; the loop
      // condition then sees whether the game left for the menus.
      if (quitFromPause && frames - started == 3000) {
        t.tap(keyEscape);
        t.tap(keyY);
        frames += 4;
        continue;
      }
      // On average once in 4001 frames.
      if (pick(0, 4000) == 0) {  // a pause and a resume now and then
        t.tap(keyEscape);
        t.tap(keyN);
        frames += 4;
      }
      // The program must not end in the middle of a game.
      ASSERT_TRUE(frame());
    }
    // The game has ended by any path: nothing of it is left.
    EXPECT_TRUE(t.game.world.players.empty());
    EXPECT_TRUE(t.game.world.worldObjects.empty());
    EXPECT_TRUE(t.game.world.birds.empty());
    EXPECT_TRUE(t.game.world.crashStars.empty());
    // Type a name if asked, then go back to the main menu.
    t.platform.releaseAllKeys();
    // At most six rounds, each holding a random key code from 65 to 90 for one frame and then
    // tapping Enter; it stops once no entry row is open and no score check is pending.
    for (int i = 0; i < 6 && (t.game.menu.entryRow > 0 || t.game.menu.scoreCheckPending); ++i) {
      t.hold(65 + pick(0, 25));
      frame();
      t.platform.releaseAllKeys();
      t.tap(keyEnter);
      frames += 2;
    }
    EXPECT_EQ(t.game.menu.entryRow, 0);
    if (t.game.menu.menuScreen != screenMainMenu) {
      t.tap(keyEscape);
      frames += 2;
    }
    EXPECT_EQ(t.game.menu.menuScreen, screenMainMenu);
  }
};

// mallinfo2().uordblks is glibc's count of bytes now allocated and in use.
std::size_t heapInUse() { return mallinfo2().uordblks; }

TEST(Soak, ManyRandomGamesKeepTheWorldSoundAndTheHeapFlat) {
  const int games = envInt("KIVORA_SOAK_GAMES", 200);
  // A fixed seed keeps every run of the soak test playing the same games.
  Soak soak(20261213);
  std::size_t afterFirst = 0;
  for (int game = 1; game <= games && !HasFatalFailure(); ++game) {
    // Odd games have one player and even games two.
    soak.playOneGame(game % 2 == 0 ? 2 : 1);
    // The baseline is taken after game 2, so growth is measured over games 3 onwards.
    if (game == 2) afterFirst = heapInUse();  // one game of each kind has warmed every cache
  }
  std::size_t afterLast = heapInUse();
  std::printf("soak: %d games, %ld frames, heap %zu -> %zu bytes\n", games, soak.frames, afterFirst, afterLast);
  // With two games or fewer there is no later game to compare, so the 64 KiB limit is not checked.
  if (games > 2) {
    EXPECT_LT(afterLast, afterFirst + 64 * 1024) << "the heap grows from game to game";
  }
}

}  // namespace
}  // namespace kivora
