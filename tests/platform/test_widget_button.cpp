// Buttons: a release counts only on the button, a press holds the touch, disabled buttons
// stand aside.
#include <gtest/gtest.h>

#include <vector>

#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/runtime.hpp"
#include "platform/widgets/button.hpp"
#include "support/runtime_options.hpp"

namespace platform {
namespace {

using testing::logicOnly;

// Plays scripted touches against one button and checks what its listeners heard and who holds the
// touch. The fixture puts the button on the stage, counts its presses and releases, and feeds
// lists of steps to the runtime in order. Injected touches take effect at once, so these tests
// assert without running a frame, except the removal test, which steps one before it counts the
// stage's children.
struct Step {
  TouchId id;
  TouchPhase phase;
  double x, y;
};

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    button = &rt.stage().add<Button>(rt, theme.button, "OK");  // 120 x 40 around (100, 100)
    button->x = 100;
    button->y = 100;
    button->pressed.add([this](const TouchEvent&) { ++presses; });
    button->released.add([this](const TouchEvent&) { ++releases; });
  }
  void run(const std::vector<Step>& steps) {
    for (const Step& s : steps) rt.injectTouch(s.id, s.phase, s.x, s.y);
  }

  Runtime rt{logicOnly()};
  Theme theme;
  Button* button = nullptr;
  int presses = 0, releases = 0;
};

using P = TouchPhase;

struct PressCase {
  const char* name;
  std::vector<Step> steps;
  int presses, releases;
};

TEST_F(ButtonTest, ReleasesOnlyWhenTheTouchEndsOnTheButton) {
  // The button spans x 40 to 160 and y 80 to 120, so (155, 115) is still on it, while x 161 is one
  // unit out and gives a press without a release. The second finger lands while the first holds
  // the button and must add neither a press nor a release.
  const std::vector<PressCase> cases = {
      {"tap", {{1, P::Began, 100, 100}, {1, P::Ended, 104, 100}}, 1, 1},
      {"drag within", {{1, P::Began, 50, 90}, {1, P::Moved, 150, 110}, {1, P::Ended, 155, 115}}, 1, 1},
      {"dragged off", {{1, P::Began, 100, 100}, {1, P::Moved, 300, 100}, {1, P::Ended, 300, 100}}, 1, 0},
      {"off and back",
       {{1, P::Began, 100, 100}, {1, P::Moved, 300, 100}, {1, P::Moved, 110, 100}, {1, P::Ended, 110, 100}},
       1, 1},
      {"just past the edge", {{1, P::Began, 100, 100}, {1, P::Ended, 161, 100}}, 1, 0},
      {"cancelled", {{1, P::Began, 100, 100}, {1, P::Cancelled, 100, 100}}, 1, 0},
      {"began beside it", {{1, P::Began, 300, 300}, {1, P::Moved, 100, 100}, {1, P::Ended, 100, 100}}, 0, 0},
      {"a second finger",
       {{1, P::Began, 100, 100}, {2, P::Began, 110, 100}, {2, P::Ended, 110, 100}, {1, P::Ended, 100, 100}},
       1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One button serves all the cases, so the counts restart here; the isPressed check below also
    // shows that no case leaves a press behind for the next.
    presses = releases = 0;
    run(c.steps);
    EXPECT_EQ(presses, c.presses);
    EXPECT_EQ(releases, c.releases);
    EXPECT_FALSE(button->isPressed());
  }
}

TEST_F(ButtonTest, HoldsTheTouchAndShowsThePressOnlyWhileTheFingerIsOnIt) {
  // Something on top of the button's surroundings must not steal the held touch.
  auto& cover = rt.stage().add<Rect>(100, 100);
  // Centred here the cover spans x 250 to 350, so the finger at (300, 100) is right on it.
  cover.x = 300;
  cover.y = 100;
  int coverTouches = 0;
  cover.touch.add([&](const TouchEvent&) { return ++coverTouches, true; });

  rt.injectTouch(1, P::Began, 100, 100);
  EXPECT_EQ(rt.touches().focus(1), button);
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(button->labelText().fillColor(), theme.button.labelOverColor);

  rt.injectTouch(1, P::Moved, 300, 100);
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(button->labelText().fillColor(), theme.button.labelColor);
  rt.injectTouch(1, P::Moved, 100, 100);
  EXPECT_TRUE(button->isPressed());
  // The last move left the button pressed, so only the position of the end event itself can rule
  // out the release.
  rt.injectTouch(1, P::Ended, 300, 100);
  EXPECT_EQ(coverTouches, 0);
  EXPECT_EQ(releases, 0);
}

TEST_F(ButtonTest, DisabledButtonLetsTouchesThroughToWhatIsBelow) {
  auto& below = rt.stage().add<Rect>(200, 200);
  below.x = below.y = 100;
  // The rect was added after the button and would otherwise lie over it.
  below.toBack();
  int belowTouches = 0;
  below.touch.add([&](const TouchEvent&) { return ++belowTouches, true; });

  button->setEnabled(false);
  run({{1, P::Began, 100, 100}, {1, P::Ended, 100, 100}});
  EXPECT_EQ(presses + releases, 0);
  // The began and the ended each arrive, since the rect covers the button's whole area.
  EXPECT_EQ(belowTouches, 2);

  button->setEnabled(true);
  run({{1, P::Began, 100, 100}, {1, P::Ended, 100, 100}});
  EXPECT_EQ(releases, 1);
}

TEST_F(ButtonTest, DisablingDuringAPressDropsIt) {
  rt.injectTouch(1, P::Began, 100, 100);
  button->setEnabled(false);
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(rt.touches().focus(1), nullptr);
  // The finger lifts on the button, yet with the focus dropped there is no press left to complete.
  rt.injectTouch(1, P::Ended, 100, 100);
  EXPECT_EQ(releases, 0);
}

TEST_F(ButtonTest, ReleaseListenerMayRemoveTheButton) {
  button->released.add([this](const TouchEvent&) { button->removeSelf(); });
  run({{1, P::Began, 100, 100}, {1, P::Ended, 100, 100}});
  rt.stepFrames(1);
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(rt.stage().numChildren(), 0u);
}

TEST_F(ButtonTest, ImageFaceSwapsToItsPressedPicture) {
  const std::uint32_t red = 0xffff0000, blue = 0xff0000ff;
  ButtonStyle style = theme.button;
  style.face = ButtonFace::Image;
  // One packed value is enough behind the pointer because the picture is 1 x 1.
  style.image = Texture::fromPixels(1, 1, &red);
  style.overImage = Texture::fromPixels(1, 1, &blue);
  auto& pictured = rt.stage().add<Button>(rt, style, "");
  pictured.x = 300;
  pictured.y = 200;
  // The cast is unchecked: it relies on an image face being the button's first child.
  auto& face = static_cast<Image&>(pictured.child(0));
  rt.injectTouch(1, P::Began, 300, 200);
  EXPECT_EQ(face.texture(), style.overImage);
  rt.injectTouch(1, P::Ended, 300, 200);
  EXPECT_EQ(face.texture(), style.image);
}

}  // namespace
}  // namespace platform
