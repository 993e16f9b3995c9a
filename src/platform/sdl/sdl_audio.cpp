/*
 * Opens SDL audio and the mixer at 44.1 kHz stereo, staying closed (silent) if either fails. load
 * gives a mixer chunk when open, or only checks the file and stores null when silent, so a wave's
 * number is its load order either way.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

namespace kivora {

namespace {
constexpr int channelCount = 32;  // plenty for every sound of two riders at once

// A null or empty message becomes "unknown reason".
std::string reason(const char* said) { return said && *said ? said : "unknown reason"; }
}  // namespace

SdlAudio::SdlAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "kivora: no sound (%s)\n", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::fprintf(stderr, "kivora: no sound (%s)\n", Mix_GetError());
    // The destructor sees open_ false, so the subsystem is quit here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(channelCount);
  open_ = true;
}

SdlAudio::~SdlAudio() {
  // Channels stop before their chunks are freed.
  if (open_) Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  if (open_) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

int SdlAudio::load(const std::string& systemPath, std::string& error) {
  Mix_Chunk* chunk = nullptr;
  if (open_) {
    chunk = Mix_LoadWAV(systemPath.c_str());
    if (!chunk) {
      error = "cannot read sound " + systemPath + ": " + reason(Mix_GetError());
      return -1;
    }
  } else {
    // No device to convert for: still check the file is a wave we could play.
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(systemPath.c_str(), &spec, &buffer, &length)) {
      error = "cannot read sound " + systemPath + ": " + reason(SDL_GetError());
      return -1;
    }
    SDL_FreeWAV(buffer);
  }
  chunks_.push_back(chunk);
  return int(chunks_.size()) - 1;
}

void SdlAudio::play(int wave) {
  if (!open_ || wave < 0 || wave >= int(chunks_.size()) || !chunks_[std::size_t(wave)]) return;
  Mix_Chunk* chunk = chunks_[std::size_t(wave)];
  // Channel -1 takes the first free one; a negative result means none.
  if (Mix_PlayChannel(-1, chunk, 0) >= 0) return;
  // The longest-playing channel is halted and reused for the new wave.
  int oldest = Mix_GroupOldest(-1);
  if (oldest < 0) return;
  Mix_HaltChannel(oldest);
  Mix_PlayChannel(oldest, chunk, 0);
}

}  // namespace kivora
