// A small synthesiser for the game's sounds. A recipe is a text file:
//   length SECONDS                 total length
//   peak LEVEL                     the loudest sample, 0..1 of full scale
//   tone WAVE START DUR F0 F1 AMP ATTACK DECAY
//        WAVE sine|square|triangle|saw; the pitch glides F0 -> F1 (Hz) over DUR;
//        linear ATTACK (s), then exp(-DECAY * t)
//   noise START DUR AMP ATTACK DECAY CUT0 CUT1
//        white noise through a low-pass gliding CUT0 -> CUT1 (Hz)
// '#' starts a comment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kivora::assetgen {

constexpr int sampleRate = 22050;

// Mixes a recipe into 16-bit samples. False with a message naming the file and line.
bool synthesise(const std::string& recipeFile, std::vector<std::int16_t>& samples, std::string& error);
bool writeWave(const std::string& path, const std::vector<std::int16_t>& samples, std::string& error);

}  // namespace kivora::assetgen
