// Wave playback with SDL2_mixer. Without an audio device the game goes on
// silent: waves still load (so a missing file is still reported) and play nothing.
#pragma once

#include <string>
#include <vector>

struct Mix_Chunk;

namespace kivora {

class SdlAudio {
 public:
  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool silent() const { return !open_; }
  // systemPath of the system; -1 with error naming the file when it is missing or not a wave.
  int load(const std::string& systemPath, std::string& error);
  // Every call starts a new playback; the oldest one gives way when all channels are busy.
  void play(int wave);

 private:
  bool open_ = false;
  std::vector<Mix_Chunk*> chunks_;  // null for a wave loaded while silent
};

}  // namespace kivora
