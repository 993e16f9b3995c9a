// The recorded-run reader against arbitrary bytes: never a crash, and whatever
// it accepts is a consistent run that reads back the same once written.
#include <cstdint>
#include <cstdlib>
#include <string>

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
  RecordedRun again;
  if (!decodeRecording(encodeRecording(run), again, error) || again.frameCount != run.frameCount ||
      again.frames.size() != run.frames.size() || again.finalDigest != run.finalDigest)
    std::abort();
  return 0;
}
