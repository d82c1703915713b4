// Modifiers on real bitmap texts: the characters' images show what the records say, animated
// texts follow the clock, and a text gone from the display is never modified again.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/display/group.hpp"
#include "test_typeloom_fixture.hpp"
#include "test_typeloom_modifiers_stream.hpp"
#include "text/modifiers.hpp"

namespace vostrel::typeloom {
namespace {

// The built-ins registered, as the start-up does.
class TypeloomModifierText : public testing::TypeloomTest {
 protected:
  TypeloomModifierText() { testing::registerModifiers(); }
};

std::vector<double> imageValues(const BitmapString& text, double platform::DisplayObject::*field) {
  std::vector<double> values;
  for (const auto& entry : text.characters()) {
    values.push_back(entry.bitmapChar->getImage()->*field);
  }
  return values;
}

TEST_F(TypeloomModifierText, JaggedTurnsTheCharactersOfEachLine) {
  BitmapString& text = grid("ABCD\nEF");
  EXPECT_EQ(imageValues(text, &platform::DisplayObject::rotation), (std::vector<double>(6, 0)));
  text.setModifier("jagged");
  EXPECT_EQ(imageValues(text, &platform::DisplayObject::rotation),
            (std::vector<double>{15, -15, 15, -15, 15, -15}));
}

TEST_F(TypeloomModifierText, CurveLiftsTheMiddleOfTheText) {
  BitmapString& text = grid("ABCDE");
  const std::vector<double> before = imageValues(text, &platform::DisplayObject::y);
  text.setModifier("CURVE");
  const std::vector<double> after = imageValues(text, &platform::DisplayObject::y);
  // At size 20 a character is drawn at half scale: 50 font pixels are 25 units.
  const double lift[] = {0, 25 * std::sqrt(0.5), 25, 25 * std::sqrt(0.5), 0};
  ASSERT_EQ(after.size(), 5u);
  for (std::size_t k = 0; k < 5; ++k) EXPECT_NEAR(before[k] - after[k], lift[k], 1e-9) << k;
}

TEST_F(TypeloomModifierText, AnAnimatedZoomFollowsTheClock) {
  BitmapString& text = grid("AB");
  text.setModifier("zoomout").animate();
  EXPECT_TRUE(text.isAnimated());
  struct Step {
    int frames;
    double imageScale;  // the character's own 0.5 times the zoom
  } steps[] = {{45, 0.25}, {30, 0.5 * 2500 / 3000}, {16, 0.5}, {30, 0.5}};  // updates on odd frames
  for (const Step& s : steps) {
    runtime.stepFrames(s.frames);
    for (double scale : imageValues(text, &platform::DisplayObject::xScale)) {
      EXPECT_NEAR(scale, s.imageScale, 1e-6) << "at " << runtime.now() << " ms";
    }
  }
  text.stop();
  EXPECT_FALSE(text.isAnimated());
}

TEST_F(TypeloomModifierText, ARateSetThroughOneTextActsOnEveryTextOfTheKit) {
  BitmapString& first = grid("AB");
  BitmapString& second = grid("CD");
  int passes = 0;  // the modifier meets the text's first character once per pass
  second.setModifier([&passes](ModifierRecord&, int, const CharacterInfo& info) {
    if (info.totalIndex == 1) ++passes;
  });
  second.animate();
  runtime.stepFrames(1);  // the first update, the next one due 1000 / 15 ms later
  first.setAnimationRate(5);
  passes = 0;
  runtime.stepFrames(30);
  EXPECT_EQ(passes, 5);
  first.setAnimationRate();
  passes = 0;
  runtime.stepFrames(30);
  EXPECT_EQ(passes, 15);
}

TEST_F(TypeloomModifierText, WithoutAnimationTheCharactersStayAsTheLayoutLeftThem) {
  runtime.stepFrames(45);  // the text is made 1500 ms in
  BitmapString& text = grid("AB");
  runtime.stepFrames(45);
  text.setModifier("zoomout");  // applied once, 1500 ms after the text was made
  runtime.stepFrames(60);
  for (double scale : imageValues(text, &platform::DisplayObject::yScale)) {
    EXPECT_NEAR(scale, 0.25, 1e-6);
  }
}

TEST_F(TypeloomModifierText, ARemovedTextIsNeverModifiedAgain) {
  struct Case {
    const char* label;
    bool removeParent;
  } cases[] = {{"its own removal", false}, {"removed with its parent", true}};
  for (const Case& c : cases) {
    auto& parent = runtime.stage().add<platform::Group>();
    BitmapString& text = grid("ABC");
    parent.insert(text);
    int calls = 0;
    text.setModifier([&calls](ModifierRecord& r, int, const CharacterInfo&) {
      ++calls;
      r.rotation = 10;
    });
    text.animate();
    runtime.stepFrames(3);
    EXPECT_GT(calls, 3) << c.label;
    const platform::Ref<BitmapString> ref(text);
    if (c.removeParent) {
      parent.removeSelf();
    } else {
      text.remove();
    }
    const int before = calls;
    runtime.stepFrames(30);
    EXPECT_EQ(calls, before) << c.label;
    EXPECT_EQ(ref.get(), nullptr) << c.label;
    if (!c.removeParent) parent.removeSelf();
  }
}

}  // namespace
}  // namespace vostrel::typeloom
