// Named shields: one shield per name whoever shows it, nesting under other names, hiding by
// name (with its fade), and what touches do on and through them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/shapes.hpp"
#include "test_ui_dialog_fixture.hpp"

namespace vostrel::ui {
namespace {

using platform::BlendMode;
using platform::Color;

// Shows and hides shields through ui and follows each one by its address, by whether its name
// counts as shown, and by a Ref that turns false once the object is gone. Hiding frees the name at
// once, but the shield itself lives on until its fade-out ends, so the tests step the clock
// between the two checks. Most shields are shown with a time of 0, which skips the fade-in and
// gives them their final alpha straight away.
class UiShield : public testing::UiFixture {};

TEST_F(UiShield, ShowingANameAgainReturnsTheSameShieldAndIgnoresTheCall) {
  int firstDone = 0, secondDone = 0;
  // This one fades in over the default time, so the second call arrives while the first is still
  // under way.
  Shield& first = ui.showShield(nullptr, {.onComplete = [&] { ++firstDone; }});
  Shield& second =
      ui.showShield(nullptr, {.alpha = 0.9, .time = 0, .onComplete = [&] { ++secondDone; }});
  EXPECT_EQ(&first, &second);
  rt.advance(400);
  EXPECT_EQ(firstDone, 1);
  EXPECT_EQ(secondDone, 0);
  EXPECT_DOUBLE_EQ(first.alpha, 0.2);  // the second call's alpha is ignored too

  EXPECT_EQ(ui.hideShield(), &first);
  // Taken while the shield is still fading out; the plain reference must not be used once the
  // clock has run.
  const platform::Ref<Shield> ref(first);
  rt.advance(400);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(ui.isShowShield(kDefaultShield));
}

TEST_F(UiShield, NamedShieldsNestAndHideOneByOne) {
  Shield& outer = ui.showShield(nullptr, {.name = "outer", .time = 0});
  Shield& inner = ui.showShield(nullptr, {.name = "inner", .time = 0});
  EXPECT_NE(&outer, &inner);
  const platform::Ref<Shield> innerRef(inner);
  ui.hideShield({.name = "inner"});
  EXPECT_FALSE(ui.isShowShield("inner"));
  EXPECT_TRUE(ui.isShowShield("outer"));
  rt.advance(400);
  EXPECT_FALSE(innerRef);
  EXPECT_FALSE(outer.removed());
  // Getting the same address back shows that hiding the inner shield left the outer one
  // registered.
  EXPECT_EQ(&ui.showShield(nullptr, {.name = "outer"}), &outer);
}

TEST_F(UiShield, HidingWhatIsNotShownCallsBackAtOnce) {
  std::vector<std::string> done;
  EXPECT_EQ(ui.hideShield({.name = "never", .onComplete = [&] { done.push_back("never"); }}),
            nullptr);
  EXPECT_EQ(done, (std::vector<std::string>{"never"}));

  ui.showShield(nullptr, {.time = 0});
  // The return value tells the two calls apart: the shield when a hide starts, null when the name
  // has nothing to hide.
  EXPECT_NE(ui.hideShield({.onComplete = [&] { done.push_back("first"); }}), nullptr);
  EXPECT_EQ(ui.hideShield({.onComplete = [&] { done.push_back("second"); }}), nullptr);
  EXPECT_EQ(done.back(), "second");  // at once: the first hide already took the name
  rt.advance(250);
  // Only "never" and "second" are in the list so far. The first hide calls back when its fade
  // ends, between 250 and 350 ms after it began.
  EXPECT_EQ(done.size(), 2u);
  rt.advance(100);
  EXPECT_EQ(done.back(), "first");
}

TEST_F(UiShield, WhileFadingOutItStillBlocksButNoLongerCallsItsHookAndTheNameIsFree) {
  // Puts something touchable below the shield; reached counts the touches that get through to it.
  target();
  int hooked = 0;
  Shield& old =
      ui.showShield(nullptr, {.onTouch = [&](const ShieldEvent&) { ++hooked; }, .time = 0});
  tap(240, 160);
  EXPECT_EQ(reached, 0);
  // Any positive count will do, so the test does not depend on how many events one tap makes.
  EXPECT_GT(hooked, 0);
  const int hookedBefore = hooked;

  ui.hideShield();
  EXPECT_TRUE(old.isHiding());
  EXPECT_FALSE(ui.isShowShield(kDefaultShield));
  rt.advance(100);
  tap(240, 160);
  EXPECT_EQ(reached, 0);
  EXPECT_EQ(hooked, hookedBefore);

  // The old shield is 100 ms into its fade, yet the name already gives a new one.
  Shield& renewed = ui.showShield(nullptr, {.time = 0});
  EXPECT_NE(&renewed, &old);
  const platform::Ref<Shield> oldRef(old);
  rt.advance(300);
  EXPECT_FALSE(oldRef);
  // The end of the old fade must remove only its own shield, not the new one that now holds the
  // same name.
  EXPECT_FALSE(renewed.removed());
}

TEST_F(UiShield, AShieldThatIgnoresTouchesDarkensButLetsThemThrough) {
  target();
  Shield& s = ui.showShield(nullptr, {.ignoreTouch = true, .time = 0});
  tap(240, 160);
  EXPECT_EQ(reached, 1);
  EXPECT_DOUBLE_EQ(s.alpha, 0.2);
}

TEST_F(UiShield, ItsLookFollowsTheColourOption) {
  struct Case {
    ShieldOptions options;
    Color fill;
    BlendMode blend;
    double alpha;
  };
  const Color red{1, 0, 0, 1};
  // A colour changes the defaults: without one the shield is black, Multiply and 0.2, with one it
  // is Add and 0.5. A blend mode or alpha that is given wins over either set.
  const std::vector<Case> cases = {
      {{.name = "plain", .time = 0}, Color::black(), BlendMode::Multiply, 0.2},
      {{.name = "tinted", .color = red, .time = 0}, red, BlendMode::Add, 0.5},
      {{.name = "both", .color = red, .blendMode = BlendMode::Screen, .alpha = 0.7, .time = 0},
       red,
       BlendMode::Screen,
       0.7},
      {{.name = "dark", .blendMode = BlendMode::Normal, .alpha = 1, .time = 0},
       Color::black(),
       BlendMode::Normal,
       1},
  };
  for (const Case& c : cases) {
    // Each case needs its own name, as showing a name already up would return the earlier shield
    // with its earlier look.
    Shield& s = ui.showShield(nullptr, c.options);
    EXPECT_EQ(s.fillColor(), c.fill) << c.options.name;
    EXPECT_EQ(s.blendMode, c.blend) << c.options.name;
    EXPECT_DOUBLE_EQ(s.alpha, c.alpha) << c.options.name;
    EXPECT_DOUBLE_EQ(s.width(), 480);
    EXPECT_DOUBLE_EQ(s.height(), 320);
    EXPECT_TRUE(s.isHitTestable);
  }
}

TEST_F(UiShield, FadesInOverItsTime) {
  Shield& s = ui.showShield(nullptr, {.time = 300});
  EXPECT_DOUBLE_EQ(s.alpha, 0);
  rt.advance(150);
  // Half of the 300 ms brings it near half of 0.2; the wide range leaves room for the shape of the
  // fade.
  EXPECT_GT(s.alpha, 0.05);
  EXPECT_LT(s.alpha, 0.15);
  rt.advance(200);
  EXPECT_DOUBLE_EQ(s.alpha, 0.2);
}

TEST_F(UiShield, GoesIntoTheGroupGivenAndIsGoneWithIt) {
  platform::Group& view = rt.stage().add<platform::Group>();
  EXPECT_EQ(ui.showShield(&view, {.name = "overlay_shield", .time = 0}).parent(), &view);
  // Only the group is removed and hideShield is not called, yet the name must be free straight
  // away, before any frame runs.
  view.removeSelf();
  EXPECT_FALSE(ui.isShowShield("overlay_shield"));
  int done = 0;
  ui.hideShield({.name = "overlay_shield", .onComplete = [&] { ++done; }});
  EXPECT_EQ(done, 1);
  // A stale entry under the name would hand back the shield that went with the group.
  EXPECT_FALSE(ui.showShield(nullptr, {.name = "overlay_shield"}).removed());
}

TEST_F(UiShield, InitHidesEveryShieldLeftFromBefore) {
  // Refs are needed because init() starts the fades and the shields are freed while the clock
  // runs.
  const platform::Ref<Shield> a(ui.showShield(nullptr, {.name = "a", .time = 0}));
  const platform::Ref<Shield> b(ui.showShield(nullptr, {.name = "b", .time = 0}));
  ui.init();
  EXPECT_FALSE(ui.isShowShield("a"));
  EXPECT_FALSE(ui.isShowShield("b"));
  rt.advance(400);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  ui.init();  // nothing left: harmless
}

}  // namespace
}  // namespace vostrel::ui
