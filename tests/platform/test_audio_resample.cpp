// Pitch by resampling: the pure resampler, the quantised pitch steps, the per-sound cache of
// copies, and the null device playing (and timing) a sound at a pitch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <numbers>
#include <vector>

#include "audio/resample.hpp"
#include "platform/audio/audio.hpp"

namespace platform::audio_detail {
namespace {

constexpr int kStereo = 2;

// A sine tone of `frames` stereo frames, the right channel the left inverted, so a copy that
// mixes the channels up shows.
std::vector<std::int16_t> tone(std::size_t frames) {
  std::vector<std::int16_t> samples;
  for (std::size_t k = 0; k < frames; ++k) {
    // One period is 50 frames. The peak of 20000 stays within 16 bits, so negating it for the
    // right channel cannot overflow.
    const double s = std::sin(2 * std::numbers::pi * static_cast<double>(k) / 50);
    const auto left = static_cast<std::int16_t>(std::lround(s * 20000));
    samples.push_back(left);
    samples.push_back(static_cast<std::int16_t>(-left));
  }
  return samples;
}

TEST(CueOptionsResample, AThousandFrameToneAtPitchTwoPlaysFiveHundredEveryOtherFrame) {
  const std::vector<std::int16_t> original = tone(1000);
  const std::vector<std::int16_t> copy = resample(original, kStereo, 2);
  ASSERT_EQ(copy.size(), 500u * kStereo);
  for (std::size_t k = 0; k < 500; ++k) {
    // Samples are interleaved, so frame k starts at index 2k. At pitch 2 it comes from original
    // frame 2k, at index 4k: copy frame 3 (samples 6 and 7) equals samples 12 and 13. Positions
    // fall on whole frames, so the match is exact.
    ASSERT_EQ(copy[2 * k], original[4 * k]) << k;
    ASSERT_EQ(copy[2 * k + 1], original[4 * k + 1]) << k;
  }
}

TEST(CueOptionsResample, ALowerPitchInterpolatesBetweenNeighbouringFrames) {
  const std::vector<std::int16_t> original{0, 100, 1000, -100, 2000, 300};  // three frames
  // Copy frame k reads the original at k * 0.5. Frame 3 reads at 1.5: left (1000 + 2000) / 2 =
  // 1500, right (-100 + 300) / 2 = 100. Frame 5 reads at 2.5, past the last frame, which is held.
  const std::vector<std::int16_t> copy = resample(original, kStereo, 0.5);
  // Six frames: each original frame, then the midpoint to the next (the last held).
  EXPECT_EQ(copy, (std::vector<std::int16_t>{0, 100, 500, 0, 1000, -100, 1500, 100, 2000, 300,
                                             2000, 300}));
}

TEST(CueOptionsResample, PitchOneCopiesTheSoundAndNoSamplesGiveNoCopy) {
  const std::vector<std::int16_t> original = tone(37);
  EXPECT_EQ(resample(original, kStereo, 1), original);
  EXPECT_TRUE(resample({}, kStereo, 2).empty());
  // 1 / 16 of a frame would round to none. The minimum is for a sound that has frames; empty input
  // above stays empty.
  EXPECT_EQ(resampledFrames(1, 16), 1u) << "a copy keeps at least one frame";
}

// A requested pitch and the one expected to play, in whole steps of 1/64.
struct StepCase {
  double pitch;
  double played;
};

class CueOptionsPitchSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(CueOptionsPitchSteps, APitchPlaysAtTheNearestSixtyFourthWithinBounds) {
  EXPECT_DOUBLE_EQ(quantisedPitch(GetParam().pitch), GetParam().played) << GetParam().pitch;
}

// Finite positive pitches are held between 1/16 and 16. Zero, negative, NaN and infinite ones play
// at 1 instead, so infinity does not become 16 as 100 does.
INSTANTIATE_TEST_SUITE_P(
    Table, CueOptionsPitchSteps,
    ::testing::Values(StepCase{1, 1}, StepCase{1.1875, 1.1875},
                      StepCase{1.19, 1.1875},         // 76.16 steps
                      StepCase{1.2, 1.203125},        // 76.8 steps
                      StepCase{1 + 1.0 / 128, 1 + 1.0 / 64},  // half a step rounds up
                      StepCase{2.5, 2.5}, StepCase{100, 16}, StepCase{0.01, 1.0 / 16},
                      StepCase{0, 1}, StepCase{-2, 1},
                      StepCase{std::numeric_limits<double>::quiet_NaN(), 1},
                      StepCase{std::numeric_limits<double>::infinity(), 1}));

TEST(CueOptionsPitchedCopies, TheSamePitchTwiceResamplesOnceAndKeepsItsCopyInPlace) {
  const std::vector<std::int16_t> original = tone(1000);
  PitchedCopies copies(original, kStereo);
  // The reference is held while another pitch is added below, so the cache must keep each copy at
  // its address when it grows.
  const std::vector<std::int16_t>& first = copies.at(pitchSteps(2));
  EXPECT_EQ(first.size(), 500u * kStereo);
  EXPECT_EQ(&copies.at(pitchSteps(2)), &first);
  EXPECT_EQ(copies.resampled(), 1);
  const std::vector<std::int16_t>& higher = copies.at(pitchSteps(1.5));
  EXPECT_EQ(copies.resampled(), 2);
  // 1000 / 1.5 is 666.67 frames, which gives 667.
  EXPECT_EQ(higher.size(), 667u * kStereo);
  EXPECT_EQ(copies.at(pitchSteps(2)).data(), first.data()) << "a later copy moves no other";
}

// --- the null device at a pitch ---

PlayOptions at(double pitch, double pan = 0) {
  PlayOptions options;
  options.pitch = pitch;
  options.pan = pan;
  return options;
}

const std::filesystem::path kSounds = std::filesystem::path(VOSTREL_TEST_DATA_DIR) / "sounds";

class CueOptionsNullDevice : public ::testing::Test {
 protected:
  // Sets the clock to 0 before a test plays anything. update takes the time itself, not a step, so
  // update(250) means 250 ms after that start.
  CueOptionsNullDevice() { audio.update(0); }

  Audio audio;
  std::vector<bool> ended;
};

TEST_F(CueOptionsNullDevice, AnEffectAtPitchTwoIsVoicedSoAndCompletesInHalfItsLength) {
  const SoundHandle tone = audio.loadSound(kSounds / "tone_250ms.wav");
  ASSERT_DOUBLE_EQ(tone.lengthMs(), 250);
  PlayOptions options = at(2);
  // One loop is one repeat, so the sound plays twice: 2 * 125 = 250 ms. passMs below covers a
  // single pass, whatever the loops.
  options.loops = 1;
  options.onComplete = [this](Channel, bool completed) { ended.push_back(completed); };
  const Channel channel = audio.play(tone, options);
  EXPECT_EQ(audio.voicing(channel), (Voicing{.pan = 0, .pitch = 2, .passMs = 125}));
  EXPECT_DOUBLE_EQ(tone.lengthMs(), 250) << "the sound itself keeps its length";
  audio.update(249);
  EXPECT_TRUE(ended.empty()) << "two passes of 125 ms";
  // The completion arrives from within update, once the clock reaches the end of the last pass,
  // and just once.
  audio.update(250);
  EXPECT_EQ(ended, std::vector<bool>{true});
  EXPECT_EQ(audio.voicing(channel), Voicing{}) << "an idle channel";
}

TEST_F(CueOptionsNullDevice, TheDeviceRecordsTheQuantisedPitchAndTheClampedPan) {
  const SoundHandle tone = audio.loadSound(kSounds / "tone_250ms.wav");
  const Channel channel = audio.play(tone, at(1.19, 1.7));
  // The pass is timed by the quantised pitch: 250 / 1.1875 is about 210.5 ms, where the requested
  // 1.19 would give about 210.1. The pan of 1.7 is cut to 1.
  EXPECT_EQ(audio.voicing(channel), (Voicing{.pan = 1, .pitch = 1.1875, .passMs = 250 / 1.1875}));
}

TEST_F(CueOptionsNullDevice, TheMusicVoiceHasNeitherPitchNorPan) {
  const StreamHandle music = audio.loadStream(kSounds / "tone_400ms.ogg");
  const Channel channel = audio.play(music, at(2, -1));
  // The options are ignored without failing the play: the stream runs at pitch 1 for its full
  // length, where pitch 2 would have halved it.
  EXPECT_EQ(audio.voicing(channel), (Voicing{.pan = 0, .pitch = 1, .passMs = music.lengthMs()}));
}

}  // namespace
}  // namespace platform::audio_detail
