// The screen-touch sparkle, the loading tips and the banner ads, through the Game.
#include <string>
#include <vector>

#include "core/colors.hpp"
#include "core/defines_progress.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/text.hpp"
#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// Watches the Game's layers through the stage: the helpers list what is shown and press points on
// the screen, while the button counts the touches that get through to it.
class TouchTipsAds : public GameNavigationFixture {
 protected:
  // A button in the scene's view, under the touch layer, that claims its touches.
  platform::Rect& button() {
    platform::Group* view = game.getCurrentView();
    EXPECT_NE(view, nullptr);
    auto& rect = view->add<platform::Rect>(40, 40);
    rect.x = 300;
    rect.y = 200;
    // Claims both phases but counts only the start, so one whole touch adds one.
    rect.touch.add([this](const platform::TouchEvent& e) {
      if (e.phase == platform::TouchPhase::Began) ++buttonTouches;
      return true;
    });
    return rect;
  }
  // A whole touch: start and end with the same touch id at the same point.
  void touch(double x, double y) {
    rt.injectTouch(1, platform::TouchPhase::Began, x, y);
    rt.injectTouch(1, platform::TouchPhase::Ended, x, y);
  }
  // Gives an empty list when there is no layer, so it can also be asked before the effect is
  // switched on or after a reboot.
  std::vector<const platform::Sprite*> flashes() const {
    std::vector<const platform::Sprite*> out;
    const platform::Group* layer = game.touchGroup();
    for (std::size_t i = 0; layer && i < layer->numChildren(); ++i) {
      if (const auto* s = dynamic_cast<const platform::Sprite*>(&layer->child(i))) {
        out.push_back(s);
      }
    }
    return out;
  }
  // The texts come in the order of the children, which the tips test relies on: the tip first, the
  // loading line second.
  static std::vector<std::string> textsOf(const platform::Group& group) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < group.numChildren(); ++i) {
      if (const auto* t = dynamic_cast<const platform::Text*>(&group.child(i))) {
        out.push_back(t->text());
      }
    }
    return out;
  }
  // Compares addresses and never reads through the pointer, so it may be given an object that is
  // already gone.
  bool onStage(const platform::DisplayObject* object) {
    for (std::size_t i = 0; i < rt.stage().numChildren(); ++i) {
      if (&rt.stage().child(i) == object) return true;
    }
    return false;
  }
  // Later children are drawn over earlier ones, so the last one is in front; an empty stage gives
  // null.
  const platform::DisplayObject* topOfStage() {
    const std::size_t n = rt.stage().numChildren();
    return n ? &rt.stage().child(n - 1) : nullptr;
  }
  // Enters progress for the first tutorial mission, which is what takes the game out of tutorial
  // mode for the ads.
  void clearTutorial(Game& g) {
    g.updatePlayer({{"progress", {{"m", {{std::string(C::MISSIONS::TUTORIAL_1), {{"i", 1}}}}}}}});
  }

  int buttonTouches = 0;
};

TEST_F(TouchTipsAds, ATouchSparklesWhereItLandsAndStillReachesTheButtonBeneath) {
  // Made before the effect is switched on, so that the touch layer comes to lie over it.
  button();
  EXPECT_EQ(game.touchGroup(), nullptr);
  game.activateScreenTouchEffect();
  ASSERT_NE(game.touchGroup(), nullptr);
  touch(300, 200);
  EXPECT_EQ(buttonTouches, 1) << "the sparkle never claims the touch";
  const auto shown = flashes();
  // The flash is examined before settle(), while it is still playing.
  ASSERT_EQ(shown.size(), 1u);
  const platform::Sprite& flash = *shown[0];
  EXPECT_EQ(flash.x, 300);
  EXPECT_EQ(flash.y, 200);
  EXPECT_EQ(flash.xScale, ScreenTouchEffect::kScale);
  EXPECT_EQ(flash.blendMode, platform::BlendMode::Screen);
  EXPECT_EQ(flash.fillColor(), platform::Color::hex(colors::purple));
  // The angle is not fixed; any from 0 to 359 will do.
  EXPECT_GE(flash.rotation, 0);
  EXPECT_LE(flash.rotation, 359);
  EXPECT_TRUE(flash.isPlaying());

  touch(20, 20);  // on no button
  // The first flash has not ended yet, so there are two, though the second touch hit no button.
  EXPECT_EQ(flashes().size(), 2u);
  EXPECT_EQ(buttonTouches, 1);
  settle();
  EXPECT_TRUE(flashes().empty()) << "each flash plays once and goes";
}

TEST_F(TouchTipsAds, NoSparkleWhileTheToucherIsOffAndNoneAfterAReboot) {
  button();
  game.activateScreenTouchEffect();
  game.activateScreenTouchEffect();  // the layer is made once
  game.setToucherOff(true);
  touch(300, 200);
  EXPECT_TRUE(flashes().empty());
  // Switching the toucher off stops the sparkle only; the button still gets its touch.
  EXPECT_EQ(buttonTouches, 1);
  game.setToucherOff(false);
  touch(300, 200);
  // One flash also shows that the second activation did not add a second layer or listener.
  EXPECT_EQ(flashes().size(), 1u);

  // Kept from before the reboot, since touchGroup() no longer gives it afterwards; it is used for
  // its address only.
  const platform::Group* layer = game.touchGroup();
  game.reboot();
  EXPECT_EQ(game.touchGroup(), nullptr);
  EXPECT_FALSE(onStage(layer));
  touch(300, 200);
  // Three touches in this test landed on the button: with the toucher off, with it on again, and
  // after the reboot.
  EXPECT_EQ(buttonTouches, 3) << "the button goes on alone";
}

TEST_F(TouchTipsAds, TheTipsShowOnceUntilHiddenAndStayInFront) {
  game.hideTips();  // none shown: nothing happens
  game.showTips();
  const platform::Group* banner = game.tipsGroup();
  ASSERT_NE(banner, nullptr);
  // The banner is already up, so this hint is ignored: the first text must still be a numbered
  // tip.
  game.showTips(Json{{"hint", "hint:story.main.2-1"}});
  EXPECT_EQ(game.tipsGroup(), banner) << "one banner";
  const std::vector<std::string> texts = textsOf(*banner);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_TRUE(texts[0].starts_with("Tip:"));
  // Skips the four characters of "Tip:", so "Tip:7" would give 7; a text without a number makes
  // stoi throw and fails the test.
  const int tip = std::stoi(texts[0].substr(4));
  EXPECT_GE(tip, 1);
  EXPECT_LE(tip, LoadingTips::kTipCount);
  EXPECT_EQ(texts[1], "now loading...");
  EXPECT_EQ(banner->y, rt.screenBounds().yMax - LoadingTips::kAboveBottom);

  rt.stage().add<platform::Rect>(10, 10);  // something laid on top
  // The banner moves back in front during a frame, so some have to run before the order is
  // checked.
  run(50);
  EXPECT_EQ(topOfStage(), banner) << "the frame brings it back in front";

  game.hideTips();
  // The banner is let go at once, although it stays on the stage until its fade ends.
  EXPECT_EQ(game.tipsGroup(), nullptr);
  game.showTips(Json{{"hint", "hint:story.main.2-1"}});
  ASSERT_NE(game.tipsGroup(), nullptr);
  // The old banner still exists during its fade, so different addresses do mean two different
  // objects.
  EXPECT_NE(game.tipsGroup(), banner) << "a new one may show while the old one fades";
  EXPECT_EQ(textsOf(*game.tipsGroup())[0], "hint:story.main.2-1") << "the mission's own hint";
  // Runs 50 ms past the fade, so that its end and the removal both fall within the wait.
  run(LoadingTips::kFadeOutMs + 50);
  EXPECT_FALSE(onStage(banner));
}

TEST_F(TouchTipsAds, NoBannerAdInTutorialMode) {
  // A fresh game is in tutorial mode, so this request must not reach the ads at all.
  game.showAds("top");
  EXPECT_TRUE(ads.calls().empty());
  clearTutorial(game);
  game.showAds("startMission");
  game.hideAds();
  // Only the calls after the tutorial are recorded, with the place passed on unchanged.
  EXPECT_EQ(ads.calls(), (std::vector<std::string>{"showBanner startMission", "hide"}));
}

}  // namespace
}  // namespace vostrel::testing
