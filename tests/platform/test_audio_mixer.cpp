// The SDL_mixer back end on SDL's "dummy" audio driver. This is the real device path: the
// driver consumes audio in real time, so these tests wait on the wall clock, each bounded at
// two seconds. They are skipped where no SDL audio device opens at all.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/audio/audio.hpp"
#include "support/capture.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

const fs::path kSounds = fs::path(VOSTREL_TEST_DATA_DIR) / "sounds";
constexpr auto kTimeout = std::chrono::seconds(2);

struct Ended {
  Channel channel;
  bool completed;
  friend bool operator==(const Ended&, const Ended&) = default;
};

class MixerAudioTest : public ::testing::Test {
 protected:
  static AudioOptions mixer() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // tests never make noise
    return {AudioBackend::SdlMixer, 8};
  }

  void SetUp() override {
    if (audio.backend() != AudioBackend::SdlMixer) GTEST_SKIP() << "no SDL audio device";
  }

  PlayOptions recorded(PlayOptions options = {}) {
    options.onComplete = [this](Channel c, bool completed) { ended.push_back({c, completed}); };
    return options;
  }

  // Runs the loop in real time until `count` completions arrived or the timeout passed.
  void waitForCompletions(std::size_t count) {
    const auto start = steady_clock::now();
    while (ended.size() < count && steady_clock::now() - start < kTimeout) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      audio.update(std::chrono::duration<double, std::milli>(steady_clock::now() - start).count());
    }
  }

  Audio audio{mixer()};
  std::vector<Ended> ended;
};

TEST_F(MixerAudioTest, PlaysAWavAndReportsItsCompletionFromUpdate) {
  const auto start = steady_clock::now();
  const Channel channel = audio.play(audio.loadSound(kSounds / "tone_250ms.wav"), recorded());
  ASSERT_EQ(channel, Channel{1});
  waitForCompletions(1);
  EXPECT_EQ(ended, (std::vector<Ended>{{channel, true}}));
  EXPECT_GE(steady_clock::now() - start, std::chrono::milliseconds(150));
  EXPECT_FALSE(audio.isActive(channel));
}

TEST_F(MixerAudioTest, PlaysAStreamToItsEnd) {
  const Channel channel = audio.play(audio.loadStream(kSounds / "tone_400ms.ogg"), recorded());
  ASSERT_TRUE(channel.valid());
  waitForCompletions(1);
  EXPECT_EQ(ended, (std::vector<Ended>{{channel, true}}));
}

// SDL_mixer reports a halted sound's end too, on the spot: it must not end the play that
// replaces it on the same channel.
TEST_F(MixerAudioTest, AStoppedPlayEndsWithFalseAndItsReplacementRunsToItsEnd) {
  const SoundHandle tone = audio.loadSound(kSounds / "tone_250ms.wav");
  PlayOptions forever = recorded();
  forever.loops = -1;
  const Channel first = audio.play(tone, forever);
  PlayOptions again = recorded();
  again.channel = first;
  ASSERT_EQ(audio.play(tone, again), first);
  audio.update(0);
  EXPECT_EQ(ended, (std::vector<Ended>{{first, false}}));
  EXPECT_TRUE(audio.isActive(first));
  waitForCompletions(2);
  EXPECT_EQ(ended, (std::vector<Ended>{{first, false}, {first, true}}));
}

TEST_F(MixerAudioTest, TheDeviceGetsEveryVolumeFactor) {
  PlayOptions forever;
  forever.loops = -1;
  forever.volume = 0.5;
  const Channel sound = audio.play(audio.loadSound(kSounds / "tone_250ms.wav"), forever);
  const Channel music = audio.play(audio.loadStream(kSounds / "tone_400ms.ogg"), forever);
  audio.setMasterVolume(0.5);
  audio.setMusicVolume(0.5);
  EXPECT_DOUBLE_EQ(audio.outputVolume(sound), 0.25);  // 32 of SDL_mixer's 128 steps
  EXPECT_DOUBLE_EQ(audio.outputVolume(music), 0.125);
}

TEST_F(MixerAudioTest, LengthsAgreeWithTheNullDevice) {
  Audio silent;
  for (const char* name : {"tone_250ms.wav", "tone_400ms.ogg", "tone_300ms.mp3"}) {
    EXPECT_NEAR(audio.loadSound(kSounds / name).lengthMs(),
                silent.loadSound(kSounds / name).lengthMs(), 0.1)
        << name;
    EXPECT_NEAR(audio.loadStream(kSounds / name).lengthMs(),
                silent.loadStream(kSounds / name).lengthMs(), 0.1)
        << name;
  }
}

// SDL_mixer has no pitch of its own: the device plays a resampled copy, as long as the null
// device times the play, panned as asked.
TEST_F(MixerAudioTest, CueOptionsAPitchedEffectPlaysItsShorterCopyToItsEnd) {
  Audio silent;
  const SoundHandle tone = audio.loadSound(kSounds / "tone_250ms.wav");
  PlayOptions options;
  options.pan = -0.5;
  options.pitch = 2;
  const Channel channel = audio.play(tone, recorded(options));
  const Voicing expected =
      silent.voicing(silent.play(silent.loadSound(kSounds / "tone_250ms.wav"), options));
  const Voicing played = audio.voicing(channel);
  EXPECT_EQ(played.pitch, 2);
  EXPECT_EQ(played.pan, -0.5);
  EXPECT_NEAR(played.passMs, expected.passMs, 0.1);
  EXPECT_NEAR(played.passMs, tone.lengthMs() / 2, 0.1);
  waitForCompletions(1);
  EXPECT_EQ(ended, (std::vector<Ended>{{channel, true}}));

  options.pitch = 2.001;  // the same step
  const Channel again = audio.play(tone, options);
  EXPECT_EQ(audio.voicing(again).passMs, played.passMs);
  EXPECT_EQ(audio.voicing(audio.play(tone)).pitch, 1);
}

TEST_F(MixerAudioTest, ASecondDeviceFallsBackToSilence) {
  testing::LogCapture warnings("WARN");
  Audio second(mixer());
  EXPECT_EQ(second.backend(), AudioBackend::Null);
  EXPECT_EQ(warnings.lines.size(), 1u);
  EXPECT_TRUE(second.play(second.loadSound(kSounds / "tone_250ms.wav")).valid());
}

}  // namespace
}  // namespace platform
