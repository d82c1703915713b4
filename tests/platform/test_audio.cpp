/*
 * Drives Audio on a stepped clock and checks when plays complete, which channels they take and how
 * loud they are. Time moves through update(), so a typical test starts a play, goes to a moment
 * with at() or frames(), then reads the state and the completions gathered in `ended`. A play
 * counts from the time of the last update. Its onComplete gets true when the sound ran to its end
 * and false when it was stopped, replaced or faded out. The expected moments follow from the
 * lengths of the three test sounds: 250, 300 and 400 ms.
 */
#include "platform/audio/audio.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "support/capture.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

// One frame at 30 frames a second. It has no exact binary value, so summed frames can miss a round
// time by a tiny amount, which several tests rely on.
constexpr double kFrameMs = 1000.0 / 30;
// Must stay above the three paths built from it, as these are initialized in the order written.
const fs::path kSounds = fs::path(VOSTREL_TEST_DATA_DIR) / "sounds";
const fs::path kWav250 = kSounds / "tone_250ms.wav";
const fs::path kOgg400 = kSounds / "tone_400ms.ogg";
const fs::path kMp3300 = kSounds / "tone_300ms.mp3";

// One call of onComplete as it arrived. The defaulted comparison lets a test check the whole list
// at once, order and count included.
struct Ended {
  Channel channel;
  bool completed;
  friend bool operator==(const Ended&, const Ended&) = default;
};

class AudioTest : public ::testing::Test {
 protected:
  // The first update puts the audio's time at 0, so that plays started before any step count from
  // there.
  AudioTest() { audio.update(0); }

  // Steps the way the loop does: the clock accumulates frame times, rounding and all.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.advance(kFrameMs);
      audio.update(clock.nowMs());
    }
  }
  // Jumps straight to an absolute time in a single update. Calling it again with the same time
  // still runs an update, which is enough to deliver a pending completion.
  void at(double ms) {
    clock.set(ms);
    audio.update(ms);
  }
  // Adds the recording listener to the given options, replacing any onComplete already set in
  // them.
  PlayOptions recorded(PlayOptions options = {}) {
    options.onComplete = [this](Channel c, bool completed) { ended.push_back({c, completed}); };
    return options;
  }

  SteppedClock clock;
  Audio audio;
  std::vector<Ended> ended;
};

// --- completions on the null device ---

struct LengthCase {
  // `loops` counts the passes after the first, so the end is length times (loops + 1): the 250 ms
  // sound with 2 loops ends at 750.
  const char* name;
  fs::path file;
  bool stream;
  int loops;
  double endsAtMs;
};

class CompletionTime : public AudioTest, public ::testing::WithParamInterface<LengthCase> {};

// One millisecond before the end nothing may have happened. At the end the completion comes and
// the channel is free in the same update, and five seconds later there is still just one
// completion.
TEST_P(CompletionTime, CompletesAtTheLengthOfItsPassesNotBefore) {
  const LengthCase& c = GetParam();
  PlayOptions options = recorded();
  options.loops = c.loops;
  const Channel channel = c.stream ? audio.play(audio.loadStream(c.file), options)
                                   : audio.play(audio.loadSound(c.file), options);
  ASSERT_TRUE(channel.valid());
  at(c.endsAtMs - 1);
  EXPECT_TRUE(ended.empty());
  EXPECT_TRUE(audio.isActive(channel));
  at(c.endsAtMs);
  EXPECT_EQ(ended, (std::vector<Ended>{{channel, true}}));
  EXPECT_FALSE(audio.isActive(channel));
  at(c.endsAtMs + 5000);
  EXPECT_EQ(ended.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CompletionTime,
    ::testing::Values(LengthCase{"wav_once", kWav250, false, 0, 250},
                      LengthCase{"wav_two_more", kWav250, false, 2, 750},
                      LengthCase{"ogg_stream", kOgg400, true, 0, 400},
                      LengthCase{"mp3_stream_one_more", kMp3300, true, 1, 600},
                      LengthCase{"mp3_sound", kMp3300, false, 0, 300}),
    [](const auto& p) { return std::string(p.param.name); });

// The frame step rarely meets an end exactly: 250 ms falls between frame 7 and frame 8, so the
// completion comes on frame 8. For the 500 ms play the fifteenth frame must count although the
// summed time lies a hair below it; an exact comparison would finish one frame late.
TEST_F(AudioTest, SteppedFramesCompleteOnTheFrameAtOrAfterTheEnd) {
  const SoundHandle tone = audio.loadSound(kWav250);
  const Channel once = audio.play(tone, recorded());
  PlayOptions twoPasses = recorded();
  twoPasses.loops = 1;  // 500 ms: fifteen accumulated frames round to just under it
  const Channel two = audio.play(tone, twoPasses);
  frames(7);  // 233 ms
  EXPECT_TRUE(ended.empty());
  frames(1);  // 267 ms
  EXPECT_EQ(ended, (std::vector<Ended>{{once, true}}));
  // Fourteen frames make about 467 ms, which is too early for the second play.
  frames(6);
  EXPECT_EQ(ended.size(), 1u);
  frames(1);
  EXPECT_EQ(ended.back(), (Ended{two, true}));
}

TEST_F(AudioTest, EndlessLoopNeverCompletesUntilStopped) {
  PlayOptions options = recorded();
  // A negative count means no last pass, so after 240 passes of the sound there is still no
  // completion. Only the stop brings one, with false.
  options.loops = -1;
  const Channel channel = audio.play(audio.loadSound(kWav250), options);
  at(60'000);
  EXPECT_TRUE(ended.empty());
  EXPECT_TRUE(audio.stop(channel));
  at(60'001);
  EXPECT_EQ(ended, (std::vector<Ended>{{channel, false}}));
}

// stop() frees the channel at once but leaves the listener to the next update, so a caller is
// never re-entered by its own stop. A second stop finds nothing active and returns false.
TEST_F(AudioTest, StopCompletesWithFalseAtTheNextUpdateAndOnlyOnce) {
  const Channel channel = audio.play(audio.loadSound(kWav250), recorded());
  at(100);
  EXPECT_TRUE(audio.stop(channel));
  EXPECT_TRUE(ended.empty());  // never from inside stop()
  EXPECT_FALSE(audio.isActive(channel));
  EXPECT_FALSE(audio.stop(channel));
  // The time has not moved since the stop; the update alone delivers the completion.
  at(100);
  EXPECT_EQ(ended, (std::vector<Ended>{{channel, false}}));
  at(1000);  // the sound's own end never comes
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(AudioTest, StopAllEndsEveryChannelIncludingStreams) {
  const Channel a = audio.play(audio.loadSound(kWav250), recorded());
  const Channel b = audio.play(audio.loadStream(kOgg400), recorded());
  // Nothing is delivered by stopAll() itself either. The completions follow at the next update,
  // here in channel order.
  audio.stopAll();
  at(10);
  EXPECT_EQ(ended, (std::vector<Ended>{{a, false}, {b, false}}));
  EXPECT_EQ(audio.activeCount(), 0);
}

// --- channels ---

TEST_F(AudioTest, PlaysTakeTheFirstFreeChannel) {
  const SoundHandle tone = audio.loadSound(kWav250);
  EXPECT_EQ(audio.findFreeChannel(), Channel{1});
  EXPECT_EQ(audio.play(tone), Channel{1});
  EXPECT_EQ(audio.play(tone), Channel{2});
  EXPECT_EQ(audio.play(tone), Channel{3});
  audio.stop(Channel{2});
  EXPECT_EQ(audio.findFreeChannel(), Channel{2});
  EXPECT_EQ(audio.play(tone), Channel{2});
  EXPECT_EQ(audio.play(tone), Channel{4});
  EXPECT_EQ(audio.activeCount(), 4);
}

// The replaced play completes with false, and its old end at 250 ms must not end the new one.
// Started at 200, the new play lasts until 450.
TEST_F(AudioTest, ANamedChannelReplacesWhatPlaysThere) {
  const SoundHandle tone = audio.loadSound(kWav250);
  const Channel first = audio.play(tone, recorded());
  at(200);
  PlayOptions onFirst = recorded();
  onFirst.channel = first;
  EXPECT_EQ(audio.play(tone, onFirst), first);
  at(201);
  EXPECT_EQ(ended, (std::vector<Ended>{{first, false}}));
  at(449);  // the new play runs its own full length from 200 ms
  EXPECT_TRUE(audio.isActive(first));
  at(450);
  EXPECT_EQ(ended, (std::vector<Ended>{{first, false}, {first, true}}));
}

TEST_F(AudioTest, ANamedFreeChannelIsUsedAndAnUnknownOneRefused) {
  const SoundHandle tone = audio.loadSound(kWav250);
  PlayOptions options;
  options.channel = Channel{7};
  EXPECT_EQ(audio.play(tone, options), Channel{7});
  // Using channel 7 by name leaves the lower ones free, so the search still answers 1.
  EXPECT_EQ(audio.findFreeChannel(), Channel{1});
  testing::LogCapture warnings("WARN");
  // One past the last channel and a negative number are both refused with the empty channel and
  // one warning each, instead of falling back to a free channel.
  options.channel = Channel{audio.channelCount() + 1};
  EXPECT_EQ(audio.play(tone, options), Channel{});
  options.channel = Channel{-1};
  EXPECT_EQ(audio.play(tone, options), Channel{});
  EXPECT_EQ(warnings.lines.size(), 2u);
}

TEST_F(AudioTest, WhenEveryChannelIsTakenAPlayStartsNothingAndNeverCompletes) {
  // A separate Audio with two channels, so that two plays fill it. It needs its own first update,
  // as the fixture steps only its own.
  Audio two({AudioBackend::Null, 2});
  two.update(0);
  const SoundHandle tone = two.loadSound(kWav250);
  bool called = false;
  PlayOptions options;
  options.onComplete = [&](Channel, bool) { called = true; };
  ASSERT_TRUE(two.play(tone).valid());
  ASSERT_TRUE(two.play(tone).valid());
  EXPECT_EQ(two.findFreeChannel(), Channel{});
  // The refused play gives back the empty channel, and its listener is not called even after the
  // others have ended and channel 1 is free again.
  EXPECT_EQ(two.play(tone, options), Channel{});
  two.update(10'000);
  EXPECT_FALSE(called);
  EXPECT_EQ(two.findFreeChannel(), Channel{1});
}

// A refused play hands its caller an empty channel, which may then be passed on unchecked. Each
// call must return false, leave the other channels as they were and log nothing above DEBUG.
TEST_F(AudioTest, CallsWithoutAChannelTouchNothing) {
  const Channel sound = audio.play(audio.loadSound(kWav250), recorded());
  const Channel music = audio.play(audio.loadStream(kOgg400), recorded());
  testing::LogCapture log;
  EXPECT_FALSE(audio.stop(Channel{}));
  EXPECT_FALSE(audio.fadeOut(Channel{}, 100));
  EXPECT_FALSE(audio.setChannelVolume(Channel{}, 0));
  EXPECT_FALSE(audio.fadeChannelVolume(Channel{}, 0, 100));
  at(100);
  EXPECT_TRUE(audio.isActive(sound));
  EXPECT_TRUE(audio.isActive(music));
  EXPECT_EQ(audio.outputVolume(sound), 1);
  EXPECT_EQ(audio.outputVolume(music), 1);
  EXPECT_TRUE(ended.empty());
  for (const std::string& line : log.lines) EXPECT_EQ(line.rfind("DEBUG ", 0), 0u) << line;
}

// Streams exclude each other while effects play on. The new stream does not reuse the intro's
// channel, so the false completion of the intro cannot be mistaken for one of the new stream.
TEST_F(AudioTest, StartingAStreamStopsTheStreamThatPlays) {
  const Channel effect = audio.play(audio.loadSound(kWav250), recorded());
  const Channel intro = audio.play(audio.loadStream(kOgg400), recorded());
  const Channel next = audio.play(audio.loadStream(kMp3300), recorded());
  EXPECT_NE(next, intro);
  EXPECT_FALSE(audio.isActive(intro));
  EXPECT_TRUE(audio.isActive(effect));
  at(1);
  EXPECT_EQ(ended, (std::vector<Ended>{{intro, false}}));
}

// The game's music: an intro played once, then a loop started from the intro's completion.
TEST_F(AudioTest, AListenerCanStartTheLoopAsTheIntroEnds) {
  const StreamHandle intro = audio.loadStream(kOgg400);
  const StreamHandle loop = audio.loadStream(kMp3300);
  Channel loopChannel;
  PlayOptions options;
  // The listener starts another play from within update(), so the channels must bear being changed
  // while completions are delivered. A stopped intro returns early and starts no loop.
  options.onComplete = [&](Channel c, bool completed) {
    ended.push_back({c, completed});
    if (!completed) return;
    PlayOptions forever = recorded();
    // Without this the loop would end after 300 ms instead of still playing at 100 seconds.
    forever.loops = -1;
    loopChannel = audio.play(loop, forever);
  };
  const Channel introChannel = audio.play(intro, options);
  at(400);
  EXPECT_EQ(ended, (std::vector<Ended>{{introChannel, true}}));
  ASSERT_TRUE(loopChannel.valid());
  at(100'000);
  EXPECT_TRUE(audio.isActive(loopChannel));
  audio.stop(loopChannel);
  at(100'001);
  EXPECT_EQ(ended.back(), (Ended{loopChannel, false}));
}

// Both sounds end in the same update and the first listener throws. The error goes to the error
// report with its context, and channel 2 still gets its completion.
TEST_F(AudioTest, AFailingListenerIsReportedAndTheOthersStillRun) {
  testing::ErrorCapture errors;
  const SoundHandle tone = audio.loadSound(kWav250);
  PlayOptions failing;
  failing.onComplete = [](Channel, bool) { throw std::runtime_error("boom"); };
  audio.play(tone, failing);
  audio.play(tone, recorded());
  at(250);
  ASSERT_EQ(errors.errors.size(), 1u);
  EXPECT_EQ(errors.errors[0].message, "boom");
  EXPECT_EQ(errors.errors[0].context, "audio onComplete");
  EXPECT_EQ(ended, (std::vector<Ended>{{Channel{2}, true}}));
}

// --- loading ---

struct BadFile {
  // `stream` selects the loading path. The text file goes through both, so each decoder has to
  // refuse content that does not match its extension.
  const char* name;
  fs::path file;
  bool stream;
};

class BadFiles : public AudioTest, public ::testing::WithParamInterface<BadFile> {};

// A failed load gives an empty handle, and playing that handle is refused quietly: the single
// warning, which names the file, covers both steps.
TEST_P(BadFiles, LogOneWarningAndPlayNothing) {
  const BadFile& c = GetParam();
  testing::LogCapture warnings("WARN");
  bool called = false;
  PlayOptions options;
  options.onComplete = [&](Channel, bool) { called = true; };
  Channel channel;
  if (c.stream) {
    const StreamHandle handle = audio.loadStream(c.file);
    EXPECT_TRUE(handle.empty());
    channel = audio.play(handle, options);
  } else {
    const SoundHandle handle = audio.loadSound(c.file);
    EXPECT_TRUE(handle.empty());
    channel = audio.play(handle, options);
  }
  EXPECT_FALSE(channel.valid());
  at(10'000);
  EXPECT_FALSE(called);
  EXPECT_EQ(audio.activeCount(), 0);
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find(c.file.string()), std::string::npos) << warnings.lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFiles,
    ::testing::Values(BadFile{"missing_sound", kSounds / "nowhere.wav", false},
                      BadFile{"missing_stream", kSounds / "nowhere.ogg", true},
                      BadFile{"text_sound", kSounds / "not_a_sound.wav", false},
                      BadFile{"text_stream", kSounds / "not_a_sound.wav", true}),
    [](const auto& p) { return std::string(p.param.name); });

// A default handle answers with an empty path and a length of 0, so it can be asked without a
// check first.
TEST_F(AudioTest, HandlesKnowTheirPathAndLength) {
  const SoundHandle tone = audio.loadSound(kWav250);
  EXPECT_EQ(tone.path(), kWav250.string());
  EXPECT_DOUBLE_EQ(tone.lengthMs(), 250);
  EXPECT_EQ(SoundHandle().path(), "");
  EXPECT_EQ(SoundHandle().lengthMs(), 0);
}

// Works on a copy of the sound in a folder named after the process, because its tests delete the
// file to find out whether a load came from the cache.
class AudioCacheTest : public AudioTest {
 protected:
  AudioCacheTest() {
    fs::create_directories(dir);
    fs::copy_file(kWav250, file, fs::copy_options::overwrite_existing);
  }
  ~AudioCacheTest() override { fs::remove_all(dir); }

  const fs::path dir = fs::temp_directory_path() / ("audio_cache_" + std::to_string(getpid()));
  // Declared after `dir`, from which it is built; both are ready before the constructor's body
  // creates the folder and copies the file.
  const fs::path file = dir / "tone.wav";
};

TEST_F(AudioCacheTest, APathLoadsOnceWhileAHandleOrAChannelHoldsIt) {
  SoundHandle first = audio.loadSound(file);
  fs::remove(file);  // from here on only the cache can answer
  SoundHandle again = audio.loadSound(file);
  EXPECT_EQ(again, first);
  // The same file written with an extra "." must find the same entry, as a fresh load could only
  // fail by now.
  EXPECT_EQ(audio.loadSound(dir / "." / "tone.wav"), first);
  PlayOptions forever;
  forever.loops = -1;
  audio.play(first, forever);
  // With both handles gone, the endless play is the only thing keeping the data.
  first.reset();
  again.reset();
  EXPECT_FALSE(audio.loadSound(file).empty());  // the playing channel holds it
}

TEST_F(AudioCacheTest, ReleasedDataIsLoadedAfreshNextTime) {
  SoundHandle handle = audio.loadSound(file);
  const Channel channel = audio.play(handle);
  handle.reset();
  audio.stop(channel);
  // After this update neither a handle nor the stopped channel holds the data. With the file gone
  // as well, the load has to fail and warn, which proves that the cache did not keep it.
  at(1);
  fs::remove(file);
  testing::LogCapture warnings("WARN");
  EXPECT_TRUE(audio.loadSound(file).empty());
  EXPECT_EQ(warnings.lines.size(), 1u);
}

// The file is loaded both ways before either is played. If the two shared one entry, the sound
// would count as a stream and stop `a`.
TEST_F(AudioTest, SoundsAndStreamsOfOnePathAreSeparate) {
  const SoundHandle sound = audio.loadSound(kOgg400);
  const StreamHandle stream = audio.loadStream(kOgg400);
  const Channel a = audio.play(audio.loadStream(kMp3300));
  audio.play(sound);
  EXPECT_TRUE(audio.isActive(a));  // an effect is no stream
  audio.play(stream);
  EXPECT_FALSE(audio.isActive(a));
}

// --- volumes and fades ---

TEST_F(AudioTest, MasterMultipliesEveryChannelAndMusicOnlyStreams) {
  // The output is the channel's own volume times the master, and for streams times the music
  // volume as well: 0.5 x 0.5 = 0.25 for the sound, 0.8 x 0.5 x 0.5 = 0.2 for the stream. The
  // channel's own volume stays as it was set.
  PlayOptions half;
  half.volume = 0.5;
  const Channel sound = audio.play(audio.loadSound(kWav250), half);
  PlayOptions most;
  most.volume = 0.8;
  const Channel stream = audio.play(audio.loadStream(kOgg400), most);
  audio.setMasterVolume(0.5);
  audio.setMusicVolume(0.5);
  EXPECT_DOUBLE_EQ(audio.outputVolume(sound), 0.25);
  EXPECT_DOUBLE_EQ(audio.outputVolume(stream), 0.2);
  EXPECT_DOUBLE_EQ(audio.channelVolume(sound), 0.5);
  // Plays started later get the factors at once.
  const Channel later = audio.play(audio.loadSound(kWav250));
  EXPECT_DOUBLE_EQ(audio.outputVolume(later), 0.5);
  // The 2 is cut to 1, so the stream comes to 0.8 x 1 x 0.5 = 0.4.
  audio.setMasterVolume(2);  // volumes stay within 0 to 1
  EXPECT_EQ(audio.masterVolume(), 1);
  EXPECT_DOUBLE_EQ(audio.outputVolume(stream), 0.4);
}

TEST_F(AudioTest, AChannelFadeMovesLinearlyAndEndsOnItsValueAtItsEndTime) {
  PlayOptions forever;
  forever.loops = -1;
  const Channel channel = audio.play(audio.loadSound(kWav250), forever);
  audio.setMasterVolume(0.5);
  // From 1 to 0.2 in 500 ms, the halfway point is 0.6, and the master volume halves that to 0.3 at
  // the output.
  EXPECT_TRUE(audio.fadeChannelVolume(channel, 0.2, 500));
  at(250);
  EXPECT_NEAR(audio.channelVolume(channel), 0.6, 1e-9);
  EXPECT_NEAR(audio.outputVolume(channel), 0.3, 1e-9);
  // The new fade replaces the old one and runs from 250 to 750 ms. Fourteen frames reach about
  // 717, the fifteenth the end.
  audio.fadeChannelVolume(channel, 1, 500);  // from where it is, 0.6
  frames(14);
  EXPECT_LT(audio.channelVolume(channel), 1);
  frames(1);  // fifteen accumulated frames round to just under 500 ms
  // Compared exactly: the last step sets the target itself rather than a value computed close to
  // it.
  EXPECT_EQ(audio.channelVolume(channel), 1);
  frames(30);
  EXPECT_EQ(audio.channelVolume(channel), 1);
  EXPECT_TRUE(audio.isActive(channel));
}

// The fade-out would have stopped the channel at 500 ms. Setting a volume cancels both the fading
// and that stop, so the channel still plays at 1000.
TEST_F(AudioTest, SettingAVolumeEndsTheFade) {
  PlayOptions forever;
  forever.loops = -1;
  const Channel channel = audio.play(audio.loadSound(kWav250), forever);
  audio.fadeOut(channel, 500);
  at(100);
  audio.setChannelVolume(channel, 0.7);
  at(1000);
  EXPECT_TRUE(audio.isActive(channel));
  EXPECT_DOUBLE_EQ(audio.outputVolume(channel), 0.7);
}

// The stop comes with the end of the fade, and its false completion is delivered in that same
// update. The stream loops, so its own 400 ms length cannot end it first.
TEST_F(AudioTest, FadeOutSilencesThenStopsWithFalse) {
  PlayOptions forever = recorded();
  forever.loops = -1;
  const Channel channel = audio.play(audio.loadStream(kOgg400), forever);
  audio.fadeOut(channel, 2000);
  at(1000);
  EXPECT_NEAR(audio.outputVolume(channel), 0.5, 1e-9);
  at(1999);
  EXPECT_TRUE(audio.isActive(channel));
  at(2000);
  EXPECT_FALSE(audio.isActive(channel));
  EXPECT_EQ(ended, (std::vector<Ended>{{channel, false}}));
}

// The sound's end at 250 ms comes long before the fade's at 2000. It counts as a natural end, so
// the listener gets true.
TEST_F(AudioTest, ASoundThatEndsDuringItsFadeOutCompletes) {
  const Channel channel = audio.play(audio.loadSound(kWav250), recorded());
  audio.fadeOut(channel, 2000);
  at(250);
  EXPECT_EQ(ended, (std::vector<Ended>{{channel, true}}));
}

// The fade starts at silence before any update, so no loud first moment is heard. Halfway, at 1500
// of 3000 ms, the output is half of the 0.8 asked for.
TEST_F(AudioTest, FadeInStartsSilentAndReachesTheVolume) {
  PlayOptions options;
  options.volume = 0.8;
  options.fadeInMs = 3000;
  options.loops = -1;
  const Channel channel = audio.play(audio.loadStream(kOgg400), options);
  EXPECT_EQ(audio.outputVolume(channel), 0);
  at(1500);
  EXPECT_NEAR(audio.outputVolume(channel), 0.4, 1e-9);
  at(3000);
  EXPECT_DOUBLE_EQ(audio.outputVolume(channel), 0.8);
}

// The music volume is one value shared by the streams, not a fade on each channel. It goes from 1
// to 0.6, thus 0.8 at half time, and the effect stays at 1.
TEST_F(AudioTest, TheMusicVolumeFadesEveryStreamButNoEffect) {
  PlayOptions forever;
  forever.loops = -1;
  const Channel effect = audio.play(audio.loadSound(kWav250), forever);
  const Channel music = audio.play(audio.loadStream(kOgg400), forever);
  audio.fadeMusicVolume(0.6, 500);
  at(250);
  EXPECT_NEAR(audio.musicVolume(), 0.8, 1e-9);
  EXPECT_NEAR(audio.outputVolume(music), 0.8, 1e-9);
  at(500);
  EXPECT_DOUBLE_EQ(audio.outputVolume(music), 0.6);
  EXPECT_EQ(audio.outputVolume(effect), 1);
  // A stream started after the fade plays at the faded music volume.
  const Channel next = audio.play(audio.loadStream(kMp3300), forever);
  EXPECT_DOUBLE_EQ(audio.outputVolume(next), 0.6);
}

// --- pause ---

TEST_F(AudioTest, PauseAllStopsTimeForWhatPlaysFadesIncluded) {
  const Channel sound = audio.play(audio.loadSound(kWav250), recorded());
  PlayOptions forever;
  forever.loops = -1;
  const Channel music = audio.play(audio.loadStream(kOgg400), forever);
  audio.fadeChannelVolume(music, 0, 1000);
  at(100);
  audio.pauseAll();
  EXPECT_TRUE(audio.isPaused(sound));
  EXPECT_TRUE(audio.isActive(sound));
  const Channel fresh = audio.play(audio.loadSound(kWav250), recorded());
  EXPECT_FALSE(audio.isPaused(fresh));
  at(1100);
  EXPECT_EQ(ended, (std::vector<Ended>{{fresh, true}}));
  // The fade had done 100 of its 1000 ms at the pause and stands at 0.9 a full second later.
  EXPECT_NEAR(audio.outputVolume(music), 0.9, 1e-9);
  audio.resumeAll();
  EXPECT_FALSE(audio.isPaused(sound));
  at(1249);
  EXPECT_EQ(ended.size(), 1u);
  at(1250);  // 150 ms were left at the pause
  EXPECT_EQ(ended.back(), (Ended{sound, true}));
  // 100 ms before the pause and 150 after it make a quarter of the fade.
  EXPECT_NEAR(audio.outputVolume(music), 0.75, 1e-9);
}

// The stop comes during the pause, so the later resume must not bring the sound back to run to its
// end with true.
TEST_F(AudioTest, AStoppedPausedChannelCompletesWithFalse) {
  const Channel channel = audio.play(audio.loadSound(kWav250), recorded());
  audio.pauseAll();
  audio.stop(channel);
  audio.resumeAll();
  at(1000);
  EXPECT_EQ(ended, (std::vector<Ended>{{channel, false}}));
}

}  // namespace
}  // namespace platform
