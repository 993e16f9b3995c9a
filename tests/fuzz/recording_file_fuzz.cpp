// The recorded-run reader against arbitrary bytes: never a crash, and whatever
// it accepts is a consistent run within the reader's limits that reads back
// the same once written.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "menus/key_file.h"
#include "menus/score_file.h"
#include "replay/recording_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kivora;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  RecordedRun run;
  std::string error;
  if (!decodeRecording(bytes, run, error)) {
    if (error.empty() || error.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  std::int64_t frames = 0;
  for (const RecordedFrames& span : run.frames) {
    if (span.count < 1) std::abort();
    frames += span.count;
  }
  if (frames != run.frameCount || (run.gfxSet != 1 && run.gfxSet != 2)) std::abort();
  // The limits: what the game reads of its files, and no frames past the digests' reach.
  if ((run.keyFile && run.keyFile->size() > std::size_t(keyFileSize)) ||
      (run.scoreFile && run.scoreFile->size() > std::size_t(longestScoreFile)) ||
      run.frameCount > std::int64_t(run.checkpoints.size() + 1) * checkpointEvery)
    std::abort();
  std::string again = encodeRecording(run);
  RecordedRun back;
  if (again.size() > maxRecordingBytes || !decodeRecording(again, back, error) || back.frameCount != run.frameCount ||
      back.frames.size() != run.frames.size() || back.finalDigest != run.finalDigest)
    std::abort();
  return 0;
}
