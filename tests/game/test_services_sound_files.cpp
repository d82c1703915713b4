// The placeholder sounds the build generates: a file for every path the effect and music
// tables name, each one a sound the platform can time, each effect at a pitch of its own, each
// piece's intro longer than its fade-in and unlike its loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "plan.hpp"
#include "platform/audio/audio.hpp"
#include "platform/runtime.hpp"
#include "services/audio_cues.hpp"
#include "services/desktop_audio.hpp"
#include "support/runtime_options.hpp"
#include "synth.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::dorvex {
namespace {

namespace fs = std::filesystem;

TEST(SoundFiles, EveryFileTheTablesNameIsGeneratedAndTimed) {
  platform::Audio device;
  struct Range {
    double shortest;
    double longest;
  };
  auto check = [&](const std::string& path, bool stream, Range range) {
    SCOPED_TRACE(path);
    const fs::path file = generatedSoundRoot() / path;
    ASSERT_TRUE(fs::is_regular_file(file));
    const double ms = stream ? device.loadStream(file).lengthMs() : device.loadSound(file).lengthMs();
    EXPECT_GE(ms, range.shortest);
    EXPECT_LE(ms, range.longest);
  };
  for (const EffectRow& row : effectRows()) {
    check(effectPath(row.stem, row.extension), false, {100, 600});
  }
  for (const MusicRow& row : musicRows()) {
    // Longer than the 3 s fade-in, so the fade is heard to its end before the loop.
    check(musicPath(row.intro), true, {3500, 10'000});
    check(musicPath(row.loop), true, {3000, 10'000});
  }
}

TEST(SoundFiles, EachFileIsPlannedOnceAndEachEffectHasAPitchOfItsOwn) {
  const auto plans = sndgen::soundPlans(effectRows(), musicRows());
  std::set<std::string> paths;
  std::set<double> effectPitches;
  int effects = 0;
  for (const sndgen::SoundPlan& plan : plans) {
    EXPECT_TRUE(paths.insert(plan.path).second) << plan.path;
    if (plan.kind == sndgen::SoundKind::Tone || plan.kind == sndgen::SoundKind::Noise) {
      ++effects;
      EXPECT_TRUE(effectPitches.insert(plan.pitchHz).second) << plan.path;
      EXPECT_LT(plan.pitchHz, 22050 / 4.0) << plan.path << ": well below the sample rate's half";
    }
  }
  EXPECT_EQ(effects, 117) << "119 rows, two pairs of which share a file";
  EXPECT_EQ(plans.size() - effects, 11u) << "five pieces of two files, the title of one";
  EXPECT_TRUE(paths.contains("assets/sound/fieldTouch.wav"));
}

TEST(SoundFiles, AnIntroSoundsUnlikeItsLoopAndEveryRunWritesTheSameSamples) {
  const auto plans = sndgen::soundPlans(effectRows(), musicRows());
  const auto find = [&](const std::string& path) {
    for (const sndgen::SoundPlan& p : plans) {
      if (p.path == path) return p;
    }
    ADD_FAILURE() << path;
    return sndgen::SoundPlan{};
  };
  sndgen::SoundPlan intro = find(musicPath("bgm_menu_intro"));
  sndgen::SoundPlan loop = find(musicPath("bgm_menu_loop"));
  loop.lengthMs = intro.lengthMs;  // compare like with like
  const auto a = sndgen::synthesize(intro, 22050);
  EXPECT_NE(a, sndgen::synthesize(loop, 22050));
  EXPECT_EQ(a, sndgen::synthesize(intro, 22050));
}

TEST(SoundFiles, EverySoundIsHeardAndNoneIsClippedFlat) {
  for (const sndgen::SoundPlan& plan : sndgen::soundPlans(effectRows(), musicRows())) {
    const auto samples = sndgen::synthesize(plan, 22050);
    ASSERT_FALSE(samples.empty()) << plan.path;
    int peak = 0;
    int atFullScale = 0;
    for (const std::int16_t s : samples) {
      peak = std::max(peak, std::abs(int(s)));
      atFullScale += std::abs(int(s)) >= 32767;
    }
    EXPECT_GT(peak, 32767 / 10) << plan.path << ": too quiet to hear";
    EXPECT_LT(atFullScale, int(samples.size()) / 100) << plan.path << ": clipped";
  }
}

TEST(SoundFiles, OverTheGeneratedSoundsEveryCueButOnePlaysAndNothingIsMissing) {
  assets::testing::AssetTree tree;
  platform::Runtime runtime{platform::testing::logicOnly()};
  platform::Audio device{{.channels = 256}};
  std::vector<std::string> alerts;
  DesktopAudio audio{device, tree.folders(), runtime.timers(),
                     {.packageRoots = {generatedSoundRoot()},
                      .alert = [&](const std::string& m) { alerts.push_back(m); }}};
  audio.init();
  EXPECT_TRUE(alerts.empty()) << alerts.front();
  for (const CueRow& row : cueRows()) {
    EXPECT_EQ(static_cast<bool>(audio.play(row.cue)), row.cue != "playKukuLeader") << row.cue;
  }
}

}  // namespace
}  // namespace vostrel::dorvex
