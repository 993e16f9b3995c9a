/*
 * Checks each generated sound effect under the build directory's data/sfx. Each must load as
 * 16-bit mono PCM and share one sample rate with the others. It must last between 0.03 s and its
 * own limit, peak loud enough without reaching full scale, and start and end near silence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "asset_files.h"
#include "support/test_game.h"

namespace kivora {
namespace {

// maxSeconds is the inclusive upper bound on this file's duration; the lower bound of 0.03 s is
// shared by all.
struct SoundCase {
  const char* file;
  double maxSeconds;
};

// Short effects; the ending tune runs a few seconds.
const SoundCase sounds[] = {
    {"fall.wav", 0.5},      {"jump.wav", 0.5},        {"crouch.wav", 0.5},   {"go.wav", 0.5},      {"bash.wav", 0.5},
    {"hop.wav", 0.5},       {"sunken.wav", 0.5},      {"deepsink.wav", 0.5}, {"success.wav", 0.5}, {"ending.wav", 6.0},
    {"bigbutton.wav", 0.5}, {"smallbutton.wav", 0.5}, {"level.wav", 0.5},
};

TEST(GeneratedSounds, ArePcm16AtOneRateAudibleUnclippedAndFaded) {
  int rate = 0;
  for (const SoundCase& c : sounds) {
    SCOPED_TRACE(c.file);
    test::Wave w = test::readWave(test::buildDir() + "/data/sfx/" + c.file);
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.channels, 1);
    // The first file read sets the reference rate; every later file is compared against it.
    if (rate == 0) rate = w.rate;
    EXPECT_EQ(w.rate, rate) << "every sound shares one rate";
    // With one channel, each sample is one frame, so 11025 samples at 22050 Hz give 0.5 s. That is
    // exactly the short effects' limit and still passes EXPECT_LE.
    double seconds = double(w.samples.size()) / w.rate;
    EXPECT_GT(seconds, 0.03);
    EXPECT_LE(seconds, c.maxSeconds);
    int peak = 0;
    for (std::int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
    // Integer division makes the threshold 8191, so a peak of 8191 itself fails.
    EXPECT_GT(peak, 32767 / 4) << "too quiet to match the others";
    // A peak of exactly 32767 counts as clipped. So does -32768, whose absolute value is 32768
    // once widened to int.
    EXPECT_LT(peak, 32767) << "clipped";
    // Faded in and out: no click at either end.
    EXPECT_LT(std::abs(int(w.samples.front())), 200);
    EXPECT_LT(std::abs(int(w.samples.back())), 200);
  }
  EXPECT_GT(rate, 0);
}

}  // namespace
}  // namespace kivora
