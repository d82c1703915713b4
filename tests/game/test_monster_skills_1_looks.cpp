// The drawn looks the monster skills add: a tinted outline that comes back, a token that
// grows, a lobbed icon. Skills chain on the completions, so each must come once, at its time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "assets/asset_manager.hpp"
#include "battle/view/display_presenter.hpp"
#include "battle/view/unit_token.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::testing {
namespace {

using battle::DisplayPresenter;

// The rig registers units 3 and 4 with the presenter; 9 is never added, so it stands for a unit
// that has left.
constexpr int kSource = 3, kTarget = 4, kGone = 9;
// About 16.67 ms, the slack allowed for a completion that lands on the next frame.
constexpr double kFrameMs = 1000.0 / 60;

// Member order matters: the asset manager is built from the tree and picture cache, and the
// presenter from the assets, runtime and random source, so each must be declared after what it
// uses. The token pointers do not own anything; the tokens are created on the runtime's stage.
struct LooksRig {
  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache};
  platform::Runtime runtime{platform::testing::logicOnly()};
  Random cosmetic{11};
  DisplayPresenter presenter{{.assets = assets, .tweens = runtime.tweens(),
                              .timers = runtime.timers(), .cosmetic = cosmetic},
                             runtime.stage()};
  battle::UnitToken* source = nullptr;
  battle::UnitToken* target = nullptr;

  LooksRig() {
    source = &addToken(kSource, 100);
    target = &addToken(kTarget, 300);
  }
  // Puts a token on the stage and registers it under its id, which is how the presenter calls in
  // the tests find it.
  battle::UnitToken& addToken(int id, double x) {
    auto& t = runtime.stage().add<battle::UnitToken>(
        battle::UnitTokenContext{.assets = assets, .tweens = runtime.tweens(),
                                 .timers = runtime.timers(), .cosmetic = cosmetic},
        battle::UnitLooks{.charId = 40, .visualId = 40});
    t.render(nullptr, {});
    t.x = x;
    t.y = 200;
    presenter.addToken(id, t);
    return t;
  }
};

TEST(MonsterSkillsI, DrawnLooksCompleteOnceAtTheirTime) {
  struct Case {
    const char* name;
    std::function<void(LooksRig&, Completion)> call;
    double atMs;
  };
  // Growth takes its delay plus its duration, 500 + 1000 = 1500, even when the unit is gone. A lob
  // takes 500, but completes at once when there is no target to reach.
  const Case cases[] = {
      {"growth after its delay",
       [](LooksRig& r, Completion d) { r.presenter.growToken(kSource, 1.5, 500, 1000, d); }, 1500},
      {"growth of a gone unit",
       [](LooksRig& r, Completion d) { r.presenter.growToken(kGone, 1.5, 500, 1000, d); }, 1500},
      {"lobbed icon on arrival",
       [](LooksRig& r, Completion d) { r.presenter.lobIcon(kSource, kTarget, "cacao", d); }, 500},
      {"lob at a gone unit",
       [](LooksRig& r, Completion d) { r.presenter.lobIcon(kSource, kGone, "cacao", d); }, 0},
  };
  for (const Case& c : cases) {
    // A new rig for each case starts the clock afresh, so the recorded time can be compared with
    // atMs directly.
    LooksRig rig;
    std::vector<double> at;
    c.call(rig, [&] { at.push_back(rig.runtime.now()); });
    // Runs to twice the longest expected time, so that a second completion would be caught as
    // well.
    rig.runtime.advance(3000);
    // Must come before at[0] is read, since the vector is empty if the completion never came.
    ASSERT_EQ(at.size(), 1u) << c.name;
    EXPECT_NEAR(at[0], c.atMs, kFrameMs + 1e-6) << c.name;
    // Tightens the early side: a completion due at 1500 may come at 1516 but not at 1490, which
    // the check above would let through.
    EXPECT_GE(at[0], c.atMs - 1e-6) << c.name;
  }
}

TEST(MonsterSkillsI, TheGrownTokenKeepsItsNewScale) {
  LooksRig rig;
  rig.presenter.growToken(kSource, 1.5, 500, 1000, {});
  rig.runtime.advance(400);
  EXPECT_DOUBLE_EQ(rig.source->xScale, 1);  // still waiting out the delay
  // Brings the total to 2400, well past the end of growth at 1500, so this also shows that the
  // scale does not fall back.
  rig.runtime.advance(2000);
  EXPECT_NEAR(rig.source->xScale, 1.5, 1e-9);
  EXPECT_NEAR(rig.source->yScale, 1.5, 1e-9);
}

TEST(MonsterSkillsI, ATintedOutlineReturnsToItsOwnColour) {
  LooksRig rig;
  ASSERT_TRUE(rig.target->outline());
  // Copied before the tint, because the later checks compare the live outline with it.
  const platform::Color own = rig.target->outline()->fillColor();
  rig.presenter.tintOutline(kTarget, "red");
  EXPECT_NE(rig.target->outline()->fillColor(), own);
  rig.presenter.tintOutline(kTarget, "");
  EXPECT_EQ(rig.target->outline()->fillColor(), own);
  rig.presenter.tintOutline(kGone, "red");  // nothing to tint
}

TEST(MonsterSkillsI, TheLobbedIconLandsNearTheTargetAndFades) {
  LooksRig rig;
  const std::size_t before = rig.runtime.stage().numChildren();
  rig.presenter.lobIcon(kSource, kTarget, "cacao", {});
  ASSERT_EQ(rig.runtime.stage().numChildren(), before + 1);
  // The new icon is the last child, at the index equal to the old count. The reference is good
  // only while the icon is on the stage, so its position is read before the second advance removes
  // it.
  const platform::DisplayObject& icon = rig.runtime.stage().child(before);
  rig.runtime.advance(600);
  // The landing point may lie up to 5 off the target's 300, 200 on each axis.
  EXPECT_NEAR(icon.x, 300, 5 + 1e-9);
  EXPECT_NEAR(icon.y, 200, 5 + 1e-9);
  rig.runtime.advance(1500);
  EXPECT_EQ(rig.runtime.stage().numChildren(), before);  // faded out and gone
}

}  // namespace
}  // namespace vostrel::testing
