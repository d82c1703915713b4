// The shops as the running game reaches them, against the local game server: the arc list's
// last row opens the story-line shop in its place, and closing the shop brings the list back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "nav/overlay_params.hpp"
#include "overlays/mission_lists/arc_select_overlay.hpp"
#include "overlays/shops/story_line_shop_overlay.hpp"
#include "served_screen_rig.hpp"
#include "support/screen_text.hpp"

namespace vostrel::app::testing {
namespace {

constexpr double kLimitMs = 20000;
constexpr double kWindowMiddle = 120;  // below the list's top

bool runUntil(ServedScreenRig& rig, const std::function<bool()>& reached) {
  for (double ran = 0; ran < kLimitMs; ran += AppRootRig::kStepMs) {
    if (reached()) return true;
    rig.run(AppRootRig::kStepMs);
  }
  return reached();
}

TEST(StoryLineShopInTheGame, TheArcListsLastRowOpensItAndClosingItGoesBack) {
  ServedScreenRig rig;
  rig.seed = {{"tutorial", {{"menu:missionArc:01", true}}}};  // the list's first-visit story seen
  rig.start();
  ASSERT_EQ(rig.root.scenes().currentSceneName(), "menu");
  rig.game().showOverlay(overlays::kArcSelectName, makeOverlayParams({{"kind", "normal"}}));
  ASSERT_TRUE(runUntil(rig, [&] {
    return dynamic_cast<overlays::ArcSelectOverlay*>(rig.root.scenes().overlay()) &&
           rig.root.scenes().idle();
  }));
  rig.settle();
  auto* arcs = dynamic_cast<overlays::ArcSelectOverlay*>(rig.root.scenes().overlay());
  ASSERT_TRUE(arcs);
  platform::ScrollView& list = *arcs->scrollView;
  // The last row in the middle of the window, clear of the bottom bar.
  list.scrollTo(platform::Point{0, arcs->rows().back()->y - kWindowMiddle});
  rig.run(AppRootRig::kStepMs);
  ASSERT_TRUE(tapText(rig, overlays::ArcSelectOverlay::kMoreText));

  ASSERT_TRUE(runUntil(rig, [&] {
    return dynamic_cast<overlays::StoryLineShopOverlay*>(rig.root.scenes().overlay()) &&
           rig.root.scenes().idle();
  })) << "the story-line shop, not a stand-in";
  rig.settle();
  auto* shop = dynamic_cast<overlays::StoryLineShopOverlay*>(rig.root.scenes().overlay());
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->overlayParams()->data["kind"], "premium");
  EXPECT_EQ(shop->arcs().size(), 7u) << "a new agency owns none of the agents";
  // A fresh account still sees ads: the shop warns of them first.
  ASSERT_TRUE(answerDialog(rig, "OK"));
  rig.settle();

  shop->done();
  ASSERT_TRUE(runUntil(rig, [&] {
    return dynamic_cast<overlays::ArcSelectOverlay*>(rig.root.scenes().overlay()) &&
           rig.root.scenes().idle();
  })) << "back to the arc list";
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vostrel::app::testing
