// How bitmap texts reuse, count and release their characters, and how their modifier and its
// animation meet the display's lifetimes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/display/shapes.hpp"
#include "test_typeloom_fixture.hpp"
#include "text/error.hpp"
#include "text/modifiers.hpp"

namespace vostrel::typeloom {
namespace {

class TypeloomLifetime : public testing::TypeloomTest {
 protected:
  // A modifier that counts the characters it is asked about and lifts each by 2 font pixels.
  TextModifier counting() {
    return TextModifier(ModifierFunction([this](ModifierRecord& r, int, const CharacterInfo&) {
      ++modified;
      r.yOffset = 2;
    }));
  }
  int modified = 0;
};

TEST_F(TypeloomLifetime, ChangingATextReusesCharactersByKey) {
  BitmapString& text = grid("10");
  const auto* one = text.characters()[0].bitmapChar->getImage();
  const int before = kit->instanceCount;
  text.setText("11");
  EXPECT_EQ(text.characters()[0].bitmapChar->getImage(), one);
  EXPECT_NE(text.characters()[1].bitmapChar->getImage(), one);
  EXPECT_EQ(kit->instanceCount, before);  // the "0" went, a new "1" came
}

TEST_F(TypeloomLifetime, SettingTheSameTextLaysOutOnce) {
  BitmapString& text = grid("AB");
  text.setModifier(counting());
  modified = 0;
  text.setText("CD");
  EXPECT_EQ(modified, 2);
  text.setText("CD");
  EXPECT_EQ(modified, 2);
}

TEST_F(TypeloomLifetime, ModifierRecordReachesEachCharacterFromItsLaidOutPlace) {
  BitmapString& text = grid("A", "left");
  const double laidOut = text.characters()[0].bitmapChar->getImage()->y;
  text.setModifier(counting());
  const double lifted = text.characters()[0].bitmapChar->getImage()->y;
  EXPECT_DOUBLE_EQ(lifted - laidOut, 2 * 0.5);  // font pixels, at the character's scale
  text.setSpacing(0);  // laid out again: no application builds on the one before
  EXPECT_DOUBLE_EQ(text.characters()[0].bitmapChar->getImage()->y, lifted);
}

TEST_F(TypeloomLifetime, StoredScalesShowOnlyThroughAModifier) {
  BitmapString& text = grid("A", "left");
  text.setXScale(2);
  EXPECT_DOUBLE_EQ(text.characters()[0].bitmapChar->getImage()->xScale, 0.5);
  EXPECT_DOUBLE_EQ(text.xScale, 1);  // the group's own scale is untouched
  text.setModifier(TextModifier(ModifierFunction([](ModifierRecord&, int, const CharacterInfo&) {})));
  EXPECT_DOUBLE_EQ(text.characters()[0].bitmapChar->getImage()->xScale, 1);
}

TEST_F(TypeloomLifetime, OwnRemovalCountsOutAndIsSafeTwice) {
  const int before = kit->instanceCount;
  BitmapString& text = grid("ABC");
  EXPECT_EQ(kit->instanceCount, before + 3);
  text.remove();
  EXPECT_EQ(kit->instanceCount, before);
  EXPECT_TRUE(text.removed());
  text.remove();  // nothing the second time
  runtime.stepFrames(1);
}

TEST_F(TypeloomLifetime, CheckedRemovalFailsWhileOtherTextsLive) {
  BitmapString& kept = grid("A");
  BitmapString& gone = grid("B");
  EXPECT_THROW(gone.remove(true), TypeloomError);
  kept.remove(true);  // the last one: nothing left alive
  EXPECT_EQ(kit->instanceCount, 0);
}

// A text removed together with its parent gets no more frame callbacks, and its characters
// are counted out when the display releases it.
TEST_F(TypeloomLifetime, TextRemovedWithItsParentStopsAnimating) {
  const std::size_t listenersBefore = runtime.events().frame.size();
  platform::Group& panel = runtime.stage().add<platform::Group>();
  BitmapTextOptions options;
  options.text = "AB";
  options.font = "grid";
  BitmapString& text = newBitmapText(*kit, panel, options);
  text.setModifier(counting()).animate();
  EXPECT_TRUE(text.isAnimated());
  runtime.stepFrames(4);
  EXPECT_GT(modified, 2);

  panel.removeSelf();
  const int afterRemoval = modified;
  EXPECT_EQ(runtime.events().frame.size(), listenersBefore);
  runtime.stepFrames(10);  // the text's memory is released after the first of these
  EXPECT_EQ(modified, afterRemoval);
  EXPECT_EQ(kit->instanceCount, 0);
}

TEST_F(TypeloomLifetime, AnimationUpdatesAtItsRateAndStops) {
  BitmapString& text = grid("A");
  text.setModifier(counting());
  modified = 0;
  text.animate();
  runtime.advance(1000);  // 30 frames, 15 updates a second
  EXPECT_EQ(modified, 15);
  text.stop();
  runtime.advance(1000);
  EXPECT_EQ(modified, 15);
  EXPECT_FALSE(text.isAnimated());
}

TEST_F(TypeloomLifetime, NewFontMakesEveryCharacterAnew) {
  BitmapString& text = grid("AB");
  const auto* a = text.characters()[0].bitmapChar->getImage();
  text.setFontSize(40);
  EXPECT_NE(text.characters()[0].bitmapChar->getImage(), a);
  EXPECT_DOUBLE_EQ(text.characters()[0].bitmapChar->getBoundingBox().width, 20);
  EXPECT_EQ(kit->instanceCount, 2);
}

TEST_F(TypeloomLifetime, DebugOutlinesGoWithTheirText) {
  BitmapString& text = grid("");
  text.showBoundingBox(true);
  BitmapString& outlined = grid("AB");
  // The area box, the text's outline, and an image and an outline per character.
  EXPECT_EQ(outlined.numChildren(), 6u);
  outlined.setText("A");
  EXPECT_EQ(outlined.numChildren(), 4u);
  outlined.remove(false);
  EXPECT_TRUE(outlined.removed());
  text.remove(true);
}

TEST_F(TypeloomLifetime, DebugOutlinesHaveTheirColoursAndWidths) {
  BitmapString& first = grid("");
  first.showBoundingBox(true);
  BitmapString& text = grid("A", "", 100.0);
  // The area box first; the text's outline is brought to the front by the layout, above the
  // character's image and its outline.
  ASSERT_EQ(text.numChildren(), 4u);
  const auto& area = text.child(0);
  EXPECT_TRUE(area.isVisible);
  EXPECT_EQ(area.strokeColor(), (platform::Color{1, 0, 0, 1}));
  EXPECT_DOUBLE_EQ(area.strokeWidth, 2);
  EXPECT_EQ(area.fillColor().a, 0);
  EXPECT_EQ(&text.child(1), text.characters()[0].bitmapChar->getImage());
  const double lineWidth = std::max(runtime.options().contentWidth / 150.0, 1.0);
  const auto& charOutline = text.child(2);
  EXPECT_EQ(charOutline.strokeColor(), (platform::Color{1, 0, 0, 1}));
  EXPECT_DOUBLE_EQ(charOutline.strokeWidth, lineWidth);
  EXPECT_EQ(charOutline.fillColor().a, 0);
  // The character's outline covers its box: 10 x 20 at size 20.
  EXPECT_DOUBLE_EQ(charOutline.width(), 10);
  EXPECT_DOUBLE_EQ(charOutline.height(), 20);
  const auto& outline = text.child(3);
  EXPECT_EQ(outline.strokeColor(), (platform::Color{0, 1, 0, 1}));
  EXPECT_DOUBLE_EQ(outline.strokeWidth, lineWidth);
  EXPECT_EQ(outline.fillColor().a, 0);
  EXPECT_DOUBLE_EQ(outline.height(), 20);  // the text box: no width, one line high
  text.remove();
  first.remove();
  first.showBoundingBox(false);
}

TEST_F(TypeloomLifetime, RemovalFailsWhenSomethingElseWasPutInTheText) {
  BitmapString& text = grid("AB");
  text.add<platform::Rect>(4, 4);
  try {
    text.remove();
    FAIL();
  } catch (const TypeloomError& e) {
    EXPECT_STREQ(e.what(), "View group not cleaned up correctly");
  }
}

TEST_F(TypeloomLifetime, AreaBoxIsTheFirstChildAndStaysHidden) {
  BitmapString& text = grid("AB", "", 100.0);
  const auto& area = text.child(0);
  EXPECT_FALSE(area.isVisible);
  EXPECT_DOUBLE_EQ(area.width(), 100);
  text.setText("ABC");
  EXPECT_EQ(&text.child(0), &area);
}

}  // namespace
}  // namespace vostrel::typeloom
