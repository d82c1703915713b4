// The table of effects, cues and music: what each cue and piece loads, and that every name a
// cue points at is there.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "services/audio_cues.hpp"

namespace vostrel::dorvex {
namespace {

// Walks both tables and compares the effects that cues reach with the effects that are loaded. Of
// the 120 cues one reaches no row, so 119 cues play, and they land on 119 - 5 = 114 different
// effects, which means some cues share an effect.
TEST(ServicesAudioCues, EveryCuePlaysAKnownEffectAndFiveEffectsAreLoadedForNoCue) {
  EXPECT_EQ(effectRows().size(), 119u);
  ASSERT_EQ(cueRows().size(), 120u);

  // The second member of an insert's result is false for a duplicate, so a repeated key fails here
  // and is printed.
  std::set<std::string_view> keys;
  for (const EffectRow& row : effectRows()) EXPECT_TRUE(keys.insert(row.key).second) << row.key;
  std::set<std::string_view> cues;
  std::set<std::string> played;
  for (const CueRow& row : cueRows()) {
    EXPECT_TRUE(cues.insert(row.cue).second) << row.cue;
    const auto effect = effectOfCue(row.cue);
    ASSERT_TRUE(effect) << row.cue;
    // The cue does name an effect, so the assertion above holds for it too; only the row is
    // absent. Going on here keeps that name out of the played set.
    if (row.cue == "playKukuLeader") {
      EXPECT_EQ(findEffect(*effect), nullptr) << "that leader has no sound of its own";
      continue;
    }
    EXPECT_NE(findEffect(*effect), nullptr) << row.cue << " plays " << *effect;
    played.insert(*effect);
  }
  std::set<std::string> unplayed;
  for (const EffectRow& row : effectRows()) {
    if (!played.contains(std::string(row.key))) unplayed.insert(std::string(row.key));
  }
  // Comparing whole sets catches both directions: a new effect that no cue plays, and one of these
  // five gaining a cue.
  EXPECT_EQ(unplayed,
            (std::set<std::string>{"cursor", "alarm", "openMenu", "weaponMind", "weaponLaser"}));
}

// Follows the whole chain from cue to effect key to row to path. The extension comes from the row
// as well as the stem: playTouchField ends in .wav where the others end in .mp3.
TEST(ServicesAudioCues, ACueLoadsTheFileOfItsEffect) {
  struct Case {
    std::string_view cue;
    std::string_view file;
  };
  const Case cases[] = {
      {"playClick", "assets/sound/click1.mp3"},
      {"playTyper", "assets/sound/click1.mp3"},
      {"playButtonPressClick", "assets/sound/camera-shutter1.mp3"},
      {"playBoostTouch", "assets/sound/decision2.mp3"},
      {"playBoostRoulette", "assets/sound/katana-gesture1.mp3"},
      {"playCharacterMove", "assets/sound/cancel1.mp3"},
      {"playTouchField", "assets/sound/fieldTouch.wav"},
      {"playsantaGrem", "assets/sound/gremlinHoHoHo.mp3"},
      {"playShadowWalker", "assets/sound/shadowwalker.mp3"},
      {"playAdamLeader", "assets/sound/adamLeader.mp3"},
      {"playBite", "assets/sound/bite.mp3"},
  };
  for (const Case& c : cases) {
    const auto effect = effectOfCue(c.cue);
    ASSERT_TRUE(effect) << c.cue;
    const EffectRow* row = findEffect(*effect);
    ASSERT_NE(row, nullptr) << c.cue;
    EXPECT_EQ(effectPath(row->stem, row->extension), c.file) << c.cue;
  }
  EXPECT_FALSE(effectOfCue("playNoSuchThing"));
  // Lookup respects case, since playsantaGrem is found in the table above.
  EXPECT_FALSE(effectOfCue("playSantaGrem")) << "the cue's name has a lower-case s";
}

// A piece may name one file for both parts, as the title does, or two, as battle3 does. A piece
// without files has no row at all, so callers of findMusic must expect null.
TEST(ServicesAudioCues, EachPieceHasAnIntroAndALoopAndNoneHasNoFiles) {
  const MusicRow* title = findMusic("title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(musicPath(title->intro), "assets/music/bgm_tittle.mp3");
  EXPECT_EQ(title->loop, title->intro);
  const MusicRow* boss = findMusic("battle3");
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->intro, "bgm_boss1_intro");
  EXPECT_EQ(boss->loop, "bgm_boss1_loop");
  EXPECT_EQ(musicRows().size(), 6u);
  EXPECT_EQ(findMusic("none"), nullptr);
}

}  // namespace
}  // namespace vostrel::dorvex
