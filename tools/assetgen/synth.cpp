/*
 * Turns a text sound recipe into 16-bit mono samples and writes them as a WAV file. synthesise
 * reads the recipe line by line. "length" allocates a zeroed mix buffer and must come before any
 * "tone" or "noise" line, each of which adds one enveloped voice into that buffer. "peak" sets the
 * final level. After the last line, both ends of the mix are faded and the whole mix is scaled so
 * its loudest sample reaches the peak. writeWave then writes a 44-byte RIFF header followed by the
 * samples, little-endian.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace kivora::assetgen {

namespace {
constexpr double pi = 3.14159265358979323846;

// Only the fractional turn matters. Square swings ±0.6, saw ±0.7, and triangle and sine ±1. Any
// other shape name gives a sine.
double wave(const std::string& shape, double phase) {  // phase in turns
  double f = phase - std::floor(phase);
  if (shape == "square") return f < 0.5 ? 0.6 : -0.6;
  if (shape == "triangle") return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
  if (shape == "saw") return (2 * f - 1) * 0.7;
  return std::sin(2 * pi * f);
}

double envelope(double t, double dur, double attack, double decay) {
  // Rises linearly over attack, then decays exponentially from 1. For example, with decay 10, a
  // point 0.1 s after the attack is at e^-1 ≈ 0.37.
  double e = attack > 0 && t < attack ? t / attack : std::exp(-decay * std::max(0.0, t - attack));
  // Each voice ends with a short fade so it never clicks off.
  double release = std::min(0.01, dur / 4);
  // The last min(10 ms, dur / 4) of the voice ramps linearly to zero.
  if (t > dur - release) e *= std::max(0.0, (dur - t) / release);
  return e;
}
}  // namespace

bool synthesise(const std::string& recipeFile, std::vector<std::int16_t>& samples, std::string& error) {
  std::ifstream in(recipeFile);
  if (!in) {
    error = recipeFile + ": cannot be read";
    return false;
  }
  std::vector<double> mix;
  double peak = 0.7;
  // A fixed seed makes each recipe's noise identical on every run. The sequence continues across
  // the noise lines of one recipe.
  std::uint32_t seed = 12345;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // A '#' anywhere starts a comment that runs to the end of the line.
    std::size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string kind;
    if (!(words >> kind)) continue;
    auto fail = [&](const std::string& why) {
      error = recipeFile + ":" + std::to_string(number) + ": " + why;
      return false;
    };
    if (kind == "length") {
      double seconds = 0;
      if (!(words >> seconds) || seconds <= 0 || seconds > 30) return fail("length must be 0..30 seconds");
      // A later length line reallocates the buffer and discards the voices mixed so far.
      mix.assign(std::size_t(seconds * sampleRate), 0.0);
    } else if (kind == "peak") {
      if (!(words >> peak) || peak <= 0 || peak > 0.95) return fail("peak must be above 0 and at most 0.95");
    } else if (kind == "tone" || kind == "noise") {
      if (mix.empty()) return fail("length must come first");
      std::string shape = "noise";
      if (kind == "tone" && !(words >> shape)) return fail("the wave is missing");
      if (kind == "tone" && shape != "sine" && shape != "square" && shape != "triangle" && shape != "saw")
        return fail("unknown wave " + shape);
      double start, dur, f0, f1, amp, attack, decay;
      // The two kinds take their numbers in different orders: a tone takes start dur f0 f1 amp
      // attack decay, and noise takes start dur amp attack decay f0 f1.
      bool ok = kind == "tone" ? bool(words >> start >> dur >> f0 >> f1 >> amp >> attack >> decay)
                               : bool(words >> start >> dur >> amp >> attack >> decay >> f0 >> f1);
      if (!ok || start < 0 || dur <= 0 || f0 <= 0 || f1 <= 0) return fail("expected numbers: see the header");
      std::size_t first = std::size_t(start * sampleRate);
      std::size_t count = std::size_t(dur * sampleRate);
      double phase = 0, low = 0;
      // Voices running past the end of the buffer are cut off.
      for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        double t = double(i) / sampleRate;
        // An exponential sweep: 200 to 800 Hz over 1 s passes 400 Hz at 0.5 s.
        double freq = f0 * std::pow(f1 / f0, t / dur);
        double v;
        if (kind == "tone") {
          // The phase is accumulated rather than computed from t, so changing frequency never
          // jumps the waveform.
          phase += freq / sampleRate;
          v = wave(shape, phase);
        } else {
          seed = seed * 1664525u + 1013904223u;
          // Takes the top 24 bits of the generator, mapped to [-1, 1).
          double white = double(seed >> 8) / double(1u << 24) * 2 - 1;
          // A one-pole low-pass with its cutoff at freq. Higher freq brings k closer to 1, letting
          // more of the raw noise through.
          double k = 1 - std::exp(-2 * pi * freq / sampleRate);
          low += k * (white - low);
          v = low;
        }
        mix[first + i] += amp * envelope(t, dur, attack, decay) * v;
      }
    } else {
      return fail("unknown line " + kind);
    }
  }
  if (mix.empty()) {
    error = recipeFile + ": no length given";
    return false;
  }
  // Fade both ends, then bring the loudest sample to the recipe's peak.
  std::size_t fadeIn = sampleRate / 500, fadeOut = sampleRate / 50;
  // fadeIn is sampleRate / 500 samples (2 ms) and fadeOut is sampleRate / 50 samples (20 ms).
  for (std::size_t i = 0; i < mix.size(); ++i) {
    if (i < fadeIn) mix[i] *= double(i) / double(fadeIn);
    std::size_t left = mix.size() - 1 - i;
    if (left < fadeOut) mix[i] *= double(left) / double(fadeOut);
  }
  double loudest = 0;
  for (double v : mix) loudest = std::max(loudest, std::fabs(v));
  // A silent mix is an error, which also avoids dividing by zero below.
  if (loudest < 1e-6) {
    error = recipeFile + ": the recipe makes no sound";
    return false;
  }
  samples.resize(mix.size());
  // With peak 0.7, the loudest sample becomes ±22937 (0.7 × 32767, rounded).
  for (std::size_t i = 0; i < mix.size(); ++i) samples[i] = std::int16_t(std::lround(mix[i] / loudest * peak * 32767));
  return true;
}

bool writeWave(const std::string& path, const std::vector<std::int16_t>& samples, std::string& error) {
  std::FILE* fp = std::fopen(path.c_str(), "wb");
  if (!fp) {
    error = path + ": cannot be written";
    return false;
  }
  auto u32 = [&](std::uint32_t v) {
    unsigned char b[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
    std::fwrite(b, 1, 4, fp);
  };
  auto u16 = [&](std::uint16_t v) {
    unsigned char b[2] = {std::uint8_t(v), std::uint8_t(v >> 8)};
    std::fwrite(b, 1, 2, fp);
  };
  // Two bytes per sample. The RIFF size covers everything after its first 8 bytes: 36 header bytes
  // plus the data.
  std::uint32_t bytes = std::uint32_t(samples.size() * 2);
  std::fwrite("RIFF", 1, 4, fp);
  u32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, fp);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(sampleRate);
  // Byte rate and block align follow from one channel of 16-bit samples.
  u32(sampleRate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, fp);
  u32(bytes);
  // The uint16 cast keeps the two's-complement bits, and u16 writes the low byte first.
  for (std::int16_t s : samples) u16(std::uint16_t(s));
  // Checks for a failed fwrite anywhere above, and close is checked as well.
  bool ok = !std::ferror(fp);
  ok = std::fclose(fp) == 0 && ok;
  if (!ok) error = path + ": cannot be written";
  return ok;
}

}  // namespace kivora::assetgen
