// The drawn presenter's outline tint: a skill tints a unit's outline for a while and gives it
// back; a translucent outline keeps its alpha under the tint.
#include <gtest/gtest.h>

#include "assets/asset_manager.hpp"
#include "battle/view/display_presenter.hpp"
#include "battle/view/unit_token.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::testing {
namespace {

// Each check builds its own rig, in which one unit token is registered with a presenter under
// kHero, then tints and restores the outline through the presenter by unit key and reads the
// result from the token itself. The second test uses kGone, a key that is never registered, so a
// lookup that finds nothing must leave the one existing token as it was.
constexpr int kHero = 3, kGone = 9;

// Members are built in the order written and destroyed in reverse, so that order matters: the
// asset manager takes the tree's folders and the cache, and the presenter takes the manager, the
// runtime and the random source.
struct OutlineRig {
  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache};
  platform::Runtime runtime{platform::testing::logicOnly()};
  Random cosmetic{11};
  battle::DisplayPresenter presenter{{.assets = assets, .tweens = runtime.tweens(),
                                      .timers = runtime.timers(), .cosmetic = cosmetic},
                                     runtime.stage()};
  battle::UnitToken* hero = nullptr;

  OutlineRig() {
    hero = &runtime.stage().add<battle::UnitToken>(
        battle::UnitTokenContext{.assets = assets, .tweens = runtime.tweens(),
                                 .timers = runtime.timers(), .cosmetic = cosmetic},
        battle::UnitLooks{.charId = 3, .visualId = 3});
    hero->render(nullptr, {});
    presenter.addToken(kHero, *hero);
  }
};

TEST(DisplayPresenterOutline, ATintKeepsTheOutlinesAlphaAndRestoringGivesItsColourBack) {
  struct Case {
    bool hidden;
    ColorValue tinted, restored;
  };
  const std::vector<Case> cases{
      {false, ColorValue(colors::red), ColorValue(colors::black)},
      {true, ColorValue(colors::red, 0.3), ColorValue(colors::grey, 0.3)},
  };
  for (const Case& c : cases) {
    // A new rig for each case keeps the hidden look, translucent grey at 0.3, from carrying over
    // into another case.
    OutlineRig rig;
    if (c.hidden) rig.hero->renderHidden();
    rig.presenter.tintOutline(kHero, "red");
    EXPECT_EQ(rig.hero->outline()->fillColor(), hexColor(c.tinted)) << c.hidden;
    rig.presenter.restoreOutline(kHero);
    EXPECT_EQ(rig.hero->outline()->fillColor(), hexColor(c.restored)) << c.hidden;
  }
}

TEST(DisplayPresenterOutline, AUnitWithoutATokenIsLeftAlone) {
  OutlineRig rig;
  rig.presenter.tintOutline(kGone, "red");
  rig.presenter.restoreOutline(kGone);
  EXPECT_EQ(rig.hero->outline()->fillColor(), hexColor(colors::black));
}

}  // namespace
}  // namespace vostrel::testing
