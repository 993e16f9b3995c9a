/*
 * Decides whether a recorded run of one game may be accepted and which hiscore entries it reached.
 * verifyRun decodes the bytes and refuses whole sessions, level files other than the server's, and
 * runs that cannot start. It then replays frame by frame on a HeadlessPlatform with a GameWatch as
 * the tape. GameWatch forwards each tape call to the RunReplayer and, after every frame, collects
 * committed name entries and notes the first refusal. Any refusal clears the entries, so only a
 * run that matched its recording and ended right after its name entry keeps them.
 */
#include "app/run_verification.h"

#include "app/game.h"
#include "app/main_loop.h"
#include "app/recorded_sessions.h"
#include "menus/score_file.h"
#include "platform/headless/headless_platform.h"
#include "replay/recorded_runs.h"
#include "replay/run_tape.h"

namespace kivora {

namespace {

// Passes the replay through and follows the game: each name entry the moment it
// is committed (the row that was open for a name closes), and where the game stands.
class GameWatch : public RunTape {
 public:
  GameWatch(Game& game, RunReplayer& replay, std::int64_t frames, std::vector<ReachedEntry>& entries)
      : game_(game), replay_(replay), frames_(frames), entries_(entries) {}
  std::uint32_t startRun(const RunStart& start) override { return replay_.startRun(start); }
  bool wantsFrame() const override { return replay_.wantsFrame(); }
  void pass(InputSample& sample) override { replay_.pass(sample); }
  void frameDone(const FrameResult& result) override {
    replay_.frameDone(result);
    const MenuState& menu = game_.menu;
    // A row that was open for a name last frame has just closed, so its name is final. For
    // example, openRow_ 3 with entryRow now 0 records the row at hiscoreRow(3).
    if (openRow_ > 0 && menu.entryRow != openRow_) {
      const HiscoreEntry& row = menu.hiscoreTable[hiscoreRow(openRow_)];
      entries_.push_back(
          ReachedEntry{row.name, scoreTextValue(row.score), menu.playerCount, game_.frame.gfxSet, menu.timeOfDay});
    }
    // A row is remembered only while in name entry, so the test above fires once per entry.
    openRow_ = result.phase == RunPhase::nameEntry ? menu.entryRow : 0;
    // The first replayed frame must already be in the game; a run that starts in a menu is
    // refused.
    if (replay_.framesPlayed() == 1 && result.phase != RunPhase::inGame) refusal = "the run does not start a game";
    if (refusal.empty() && result.phase == RunPhase::entryDone) {
      // The game's name entry is over: its run ends here.
      if (replay_.framesPlayed() < frames_) refusal = "the run goes on after its name entry";
      ended = true;
    }
    // Until the entry is done, only in-game, score-check and name-entry phases are allowed;
    // anything else means the player went back to the menus.
    if (refusal.empty() && !ended && result.phase != RunPhase::inGame && result.phase != RunPhase::scoreCheck &&
        result.phase != RunPhase::nameEntry)
      refusal = "the game was left before its name entry";
  }

  std::string refusal;
  bool ended = false;

 private:
  Game& game_;
  RunReplayer& replay_;
  std::int64_t frames_;
  std::vector<ReachedEntry>& entries_;
  int openRow_ = 0;
};

}  // namespace

RunVerification verifyRun(const std::string& bytes, const std::string& dataRoot) {
  RunVerification verdict;
  RecordedRun run;
  std::string error;
  if (!decodeRecording(bytes, run, error)) {
    verdict.refusal = "damaged: " + error;
    return verdict;
  }
  if (!run.game) {
    verdict.refusal = "a whole session, not the run of one game";
    return verdict;
  }
  ReplayFolder folder(run, dataRoot);
  if (!folder.ready()) {
    verdict.refusal = "the replay could not start: " + folder.error();
    return verdict;
  }
  HeadlessPlatform platform(folder.root(), dataRoot);
  platform.recording = false;
  platform.files().setThrowaway();
  // Compared before the game is built, so a mismatch replays nothing.
  if (levelFilesDigest(platform) != run.levelDigest) {
    verdict.refusal = "played on other level files than this server's";
    return verdict;
  }
  Game game(platform);
  game.frame.gfxSet = run.gfxSet;
  RunReplayer replayer(run);
  GameWatch watch(game, replayer, run.frameCount, verdict.entries);
  game.tape = &watch;
  // startGame is called directly, so no launcher runs. With the watch as tape, startRun takes the
  // seed from the replay.
  if (!startGame(game, error)) {
    verdict.refusal = "the game could not start: " + error;
    return verdict;
  }
  // The main menu as a new game starts from it; the key and score files are read by its first frame.
  startFromRun(game, *run.game);
  // Stops when the tape runs out, the entry ends or the first refusal appears. frameDone is still
  // called for the frame in which runFrame returned false.
  while (watch.wantsFrame() && !watch.ended && watch.refusal.empty()) {
    bool more = runFrame(game);
    watch.frameDone(frameResult(game));
    if (!more) break;
  }
  verdict.frames = replayer.framesPlayed();
  verdict.digest = replayer.lastDigest();
  // A mismatch with the recording outranks the watch's own refusal. The checks run in this order
  // so the verdict names a single reason.
  if (replayer.firstDifference() != 0)
    verdict.refusal = "the replay parts from the recording at frame " + std::to_string(replayer.firstDifference()) +
                      ": " + replayer.difference();
  else if (!watch.refusal.empty())
    verdict.refusal = watch.refusal;
  else if (!watch.ended)
    verdict.refusal = "the run ends before its name entry is over";
  else if (verdict.entries.empty())
    verdict.refusal = "the replay reaches no hiscore entry";
  if (!verdict.refusal.empty()) verdict.entries.clear();
  return verdict;
}

}  // namespace kivora
