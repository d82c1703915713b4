// The item row of the focus menu: slot places, the use-count labels and tints, and empty slots.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "assets/asset_manager.hpp"
#include "battle/view/item_row.hpp"
#include "core/colors.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::testing {
namespace {

using battle::SlotLook;
using battle::SlotTint;

TEST(UnitPortraitsItems, CountsShowEndlessUsedUpAndWithoutUses) {
  struct Case {
    int usable, usableMax;
    SlotLook look;
  };
  const Case cases[] = {{-1, -1, {" \u221e", SlotTint::Normal}},
                        {0, 2, {"x0/2", SlotTint::Red}},
                        {1, 2, {"x1/2", SlotTint::Normal}},
                        {0, 0, {"", SlotTint::Grey}},
                        {0, -1, {"x0/-1", SlotTint::Red}}};
  for (const Case& c : cases) {
    EXPECT_EQ(battle::slotLook(c.usable, c.usableMax), c.look) << c.usable << "/" << c.usableMax;
  }
}

TEST(UnitPortraitsItems, ThreeSlotsStandAroundTheCentre) {
  EXPECT_DOUBLE_EQ(battle::slotX(1, 3), -87.5);
  EXPECT_DOUBLE_EQ(battle::slotX(2, 3), 2.5);
  EXPECT_DOUBLE_EQ(battle::slotX(3, 3), 92.5);
}

TEST(UnitPortraitsItems, FourSlotsWithTwoItemsAndATouch) {
  assets::testing::AssetTree tree;
  platform::TextureCache textures;
  assets::AssetManager assets{tree.folders(), textures};
  platform::Group row;
  std::vector<int> touched;
  const std::vector<std::optional<battle::SlotItem>> items{
      battle::SlotItem{.itemId = 5, .rarity = 2, .image = 5, .usable = 0, .usableMax = 2},
      std::nullopt,
      battle::SlotItem{.itemId = 9, .rarity = 1, .image = 9, .usable = 1, .usableMax = 0}};
  const auto views = battle::renderItemList(assets, row, items, 4,
                                            [&](const battle::SlotView& v) { touched.push_back(v.slot); });
  ASSERT_EQ(views.size(), 4u);
  EXPECT_TRUE(views[0].filled);
  EXPECT_FALSE(views[1].filled);
  EXPECT_TRUE(views[2].filled);
  EXPECT_FALSE(views[3].filled);  // past the items
  EXPECT_EQ(views[2].itemId, 9);
  const auto& first = dynamic_cast<const platform::Group&>(row.child(0));
  const auto& label = dynamic_cast<const platform::Text&>(first.child(2));
  EXPECT_EQ(label.text(), "x0/2");
  EXPECT_EQ(label.fillColor(), hexColor(colors::red));
  const auto& third = dynamic_cast<const platform::Group&>(row.child(2));
  EXPECT_EQ(third.child(1).fillColor(), hexColor(colors::grey));  // the picture greys out
  views[3].view->touch.emit({.phase = platform::TouchPhase::Moved});
  views[3].view->touch.emit({.phase = platform::TouchPhase::Ended});
  EXPECT_EQ(touched, std::vector<int>{4});
}

}  // namespace
}  // namespace vostrel::testing
