// The story bit on the stepped clock (a frame a millisecond): lines typed and advanced by taps
// and by the back and enter keys, the closing, and the tap marker each shown line gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/colors.hpp"
#include "fx/story_bit.hpp"
#include "fx/tap_to_continue.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "util/patches_assert.hpp"
#include "test_game_navigation_fixture.hpp"
#include "text/kit.hpp"
#include "text/text_factory.hpp"

namespace vostrel::fx {
namespace {

using platform::KeyPhase;
using platform::TouchPhase;

// Ids missing from every text table read as themselves, so a key is its line's text.
constexpr const char* kFirst = "First line";    // 10 bytes: typed out in 200 ms
constexpr const char* kSecond = "Second line";  // 11 bytes

class FxStoryBit : public vostrel::testing::GameNavigationFixture {
 protected:
  ~FxStoryBit() override {
    // The bitmap labels must go while the kit they count on is still here.
    for (std::size_t i = rt.stage().numChildren(); i-- > 0;) {
      platform::DisplayObject& object = rt.stage().child(i);
      if (dynamic_cast<StoryGroup*>(&object) || object.name == kTapMarkerName) object.removeSelf();
    }
    rt.stage().releaseRemoved();
  }

  StoryGroup& tell(StoryEntry entry) {
    entry.onComplete = [this] { ++completes; };
    storyBit(ui, keys, effects, kit, speaker, std::move(entry));
    started = rt.now();
    for (std::size_t i = rt.stage().numChildren(); i-- > 0;) {
      if (auto* story = dynamic_cast<StoryGroup*>(&rt.stage().child(i))) return *story;
    }
    ADD_FAILURE() << "no story group on the stage";
    throw std::logic_error("no story group");
  }
  void tap() {
    ++touchId;
    rt.injectTouch(touchId, TouchPhase::Began, 240, 160);
    rt.injectTouch(touchId, TouchPhase::Ended, 240, 160);
  }
  void press(const std::string& key) {
    rt.events().dispatchKey(key, KeyPhase::Down);
    rt.events().dispatchKey(key, KeyPhase::Up);
  }
  // Runs to `ms` after the story bit started.
  void at(double ms) { runTo(started + ms); }

  static int markers(const StoryGroup& story) {
    int count = 0;
    for (std::size_t i = 0; i < story.numChildren(); ++i) {
      count += story.child(i).name == kTapMarkerName ? 1 : 0;
    }
    return count;
  }
  static std::string shownText(const StoryGroup& story) {
    return story.lineText() ? story.lineText()->text() : std::string("(none)");
  }
  bool trapped() const { return keys.hasBackTrap() && keys.hasConfirmTrap(); }
  bool shielded() const { return ui.isShowShield(ui::kDefaultShield); }

  CharacterRecord speaker = [] {
    CharacterRecord record;
    record.charId = 1;
    record.name = "Name:1";
    return record;
  }();
  typeloom::BitmapTextKit kit{rt, tree.folders(), textures};
  double started = 0;
  int completes = 0;
  platform::TouchId touchId = 100;
};

// The story bit shows the record it is given: its name on the plate, and a taller figure
// hanging from a point above its middle.
TEST_F(FxStoryBit, TheSpeakersRecordNamesThePlateAndSetsTheFiguresHeight) {
  speaker = CharacterRecord();
  speaker.charId = 3;
  speaker.name = "Rook";
  speaker.height = 1.6;
  StoryGroup& story = tell({.charId = 3, .text = kFirst});
  bool named = false;
  int figures = 0;
  for (std::size_t i = 0; i < story.numChildren(); ++i) {
    const platform::DisplayObject& child = story.child(i);
    if (const auto* text = dynamic_cast<const platform::Text*>(&child)) {
      named = named || text->text() == "Rook";
    }
    const auto* group = dynamic_cast<const platform::Group*>(&child);
    if (!group || child.name == kTapMarkerName) continue;
    for (std::size_t j = 0; j < group->numChildren(); ++j) {
      if (dynamic_cast<const platform::Image*>(&group->child(j))) {
        EXPECT_NEAR(group->child(j).anchorY, 0.5 - 0.6 / 3, 1e-9);
        ++figures;
      }
    }
  }
  EXPECT_TRUE(named);
  EXPECT_EQ(figures, 2) << "the shadow and the figure";
}

TEST_F(FxStoryBit, OneKeyTapCompletesTheLineThenTheNextTapDismissesIt) {
  StoryGroup& story = tell({.charId = 1, .text = kFirst});
  platform::Ref<StoryGroup> ref(story);
  EXPECT_TRUE(shielded());
  EXPECT_TRUE(trapped());

  at(50);
  EXPECT_NE(shownText(story), kFirst);
  tap();
  at(52);  // completed on the next frame
  EXPECT_EQ(shownText(story), kFirst);
  EXPECT_EQ(markers(story), 1);
  EXPECT_EQ(story.lineIndex(), 2);

  tap();
  EXPECT_FALSE(trapped());  // released at the tap, before the fade
  at(52 + 150);
  tap();  // heard by nobody: the story is closing
  at(52 + 299);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(shielded());
  EXPECT_EQ(completes, 0);
  at(52 + 302);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(shielded());
  EXPECT_EQ(completes, 1);
  tap();
  at(2000);
  EXPECT_EQ(completes, 1);
}

TEST_F(FxStoryBit, EachLineGetsItsMarkerFadesAndMakesWayForTheNext) {
  StoryGroup& story = tell({.charId = 1, .text = {kFirst, kSecond}});
  platform::Ref<StoryGroup> ref(story);
  at(10 * 20 + 1);  // typed out by itself
  EXPECT_EQ(shownText(story), kFirst);
  EXPECT_EQ(markers(story), 1);
  EXPECT_EQ(story.lineIndex(), 2);

  platform::Ref<platform::Text> first(story.lineText());
  tap();
  at(201 + 250);
  ASSERT_TRUE(first);
  EXPECT_NEAR(first->alpha, 0.5, 0.01);
  tap();  // the line is fading; nobody listens
  at(201 + 499);
  EXPECT_TRUE(first);
  EXPECT_EQ(markers(story), 1);
  at(201 + 502);
  EXPECT_FALSE(first);
  EXPECT_EQ(markers(story), 0);
  EXPECT_NE(shownText(story), kSecond);  // typing
  EXPECT_EQ(completes, 0);

  at(201 + 502 + 11 * 20 + 1);
  EXPECT_EQ(shownText(story), kSecond);
  EXPECT_EQ(markers(story), 1);
  EXPECT_EQ(story.lineIndex(), 3);
  EXPECT_TRUE(trapped());
  tap();
  at(1500);
  EXPECT_FALSE(ref);
  EXPECT_EQ(completes, 1);
}

TEST_F(FxStoryBit, TheKeysActAsTapsAtEveryStageAndAreReleasedAtTheEnd) {
  StoryGroup& story = tell({.charId = 1, .text = {kFirst, kSecond}});
  platform::Ref<StoryGroup> ref(story);
  at(50);
  press("back");  // completes the typing
  at(52);
  EXPECT_EQ(shownText(story), kFirst);
  EXPECT_EQ(markers(story), 1);

  press("enter");  // on to the next line
  at(52 + 100);
  press("back");  // while the line fades: a tap would not be heard either
  at(52 + 502);
  EXPECT_EQ(story.lineIndex(), 2);
  EXPECT_NE(shownText(story), kSecond);

  press("escape");
  at(52 + 504);
  EXPECT_EQ(shownText(story), kSecond);
  EXPECT_EQ(story.lineIndex(), 3);
  EXPECT_TRUE(trapped());

  press("back");  // ends it
  EXPECT_FALSE(keys.hasBackTrap());
  EXPECT_FALSE(keys.hasConfirmTrap());
  at(52 + 504 + 302);
  EXPECT_FALSE(ref);
  EXPECT_EQ(completes, 1);
}

TEST_F(FxStoryBit, ATapCompletingTheLineInTheFrameItTypesOutCountsItOnce) {
  StoryGroup& story = tell({.charId = 1, .text = {kFirst, kSecond}});
  at(10 * 20 - 1);  // the last byte is due at 200 ms, and so is the tap's completion
  EXPECT_NE(shownText(story), kFirst);
  tap();
  at(10 * 20);
  EXPECT_EQ(shownText(story), kFirst);
  EXPECT_EQ(story.lineIndex(), 2);
  EXPECT_EQ(markers(story), 1);
  at(400);
  EXPECT_EQ(story.lineIndex(), 2);
  EXPECT_EQ(markers(story), 1);
}

TEST_F(FxStoryBit, ALineIsHandedTenMillisecondsAByteUpTo1500) {
  struct Case {
    std::size_t bytes;
    double ms;
  };
  for (const Case c : {Case{1, 10}, Case{100, 1000}, Case{150, 1500}, Case{151, 1500},
                       Case{300, 1500}}) {
    EXPECT_DOUBLE_EQ(storyTypingMs(std::string(c.bytes, 'a')), c.ms) << c.bytes;
  }
}

TEST_F(FxStoryBit, TheMarkerIsTheFingerPairUnderTheYellowBitmapLabel) {
  platform::Group& marker = tapToContinue(effects, kit, rt.stage(), random);
  ASSERT_EQ(marker.numChildren(), 2u);
  auto& finger = dynamic_cast<platform::Group&>(marker.child(0));
  ASSERT_EQ(finger.numChildren(), 2u);
  EXPECT_EQ(finger.child(0).blendMode, platform::BlendMode::Multiply);
  EXPECT_EQ(finger.child(1).blendMode, platform::BlendMode::Add);
  auto* label = dynamic_cast<typeloom::BitmapString*>(&marker.child(1));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getText(), "TAP TO\nCONTINUE");
  EXPECT_EQ(label->fontName(), typeloom::kCalculatorBitmapFont);
  ASSERT_FALSE(label->characters().empty());
  EXPECT_EQ(label->characters()[0].bitmapChar->getImage()->fillColor(), hexColor(colors::yellow));
}

TEST_F(FxStoryBit, PlayingAStoryWithoutItsCharacterFails) {
  try {
    playStory(ui, keys, effects, kit, {.charId = 1, .text = kFirst});
    FAIL() << "no assertion";
  } catch (const AssertionError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("No character for story block"));
  }
}

TEST_F(FxStoryBit, AStoryWithoutTextFailsBeforeCoveringTheScreen) {
  try {
    storyBit(ui, keys, effects, kit, speaker, {.charId = 1, .text = std::vector<std::string>{}});
    FAIL() << "no assertion";
  } catch (const AssertionError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("No text for story block"));
  }
  EXPECT_FALSE(ui.isShowShield(ui::kDefaultShield)) << "no shield left up";
}

}  // namespace
}  // namespace vostrel::fx
