#include "app/run_verification.h"

#include "app/game.h"
#include "app/recorded_sessions.h"
#include "menus/score_file.h"

namespace kivora {

namespace {

// Passes the replay through and notes each name entry the moment it is committed:
// the row that was open for a name is closed again.
class EntryWatch : public RunTape {
 public:
  EntryWatch(Game& game, RunTape& replay, std::vector<ReachedEntry>& entries)
      : game_(game), replay_(replay), entries_(entries) {}
  std::uint32_t startRun(const RunStart& start) override { return replay_.startRun(start); }
  bool wantsFrame() const override { return replay_.wantsFrame(); }
  void pass(InputSample& sample) override { replay_.pass(sample); }
  void frameDone(const FrameResult& result) override {
    replay_.frameDone(result);
    const MenuState& menu = game_.menu;
    if (openRow_ > 0 && menu.entryRow != openRow_) {
      const auto& row = menu.hiscoreTable[std::size_t(openRow_)];
      entries_.push_back(ReachedEntry{row[1], scoreTextValue(row[2]), menu.playerCount, game_.frame.gfxSet,
                                      menu.timeOfDay});
    }
    openRow_ = menu.menuScreen == screenHiscores ? menu.entryRow : 0;
  }

 private:
  Game& game_;
  RunTape& replay_;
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
  ReplayOutcome outcome = replayHeadless(run, dataRoot, [&](Game& game, RunTape& replay) {
    return std::make_unique<EntryWatch>(game, replay, verdict.entries);
  });
  verdict.frames = outcome.frames;
  verdict.digest = outcome.digest;
  if (!outcome.error.empty())
    verdict.refusal = "the game could not start: " + outcome.error;
  else if (outcome.firstDifference != 0)
    verdict.refusal = "the replay parts from the recording at frame " + std::to_string(outcome.firstDifference) +
                      ": " + outcome.difference;
  else if (verdict.entries.empty())
    verdict.refusal = "the replay reaches no hiscore entry";
  if (!verdict.refusal.empty()) verdict.entries.clear();
  return verdict;
}

}  // namespace kivora
