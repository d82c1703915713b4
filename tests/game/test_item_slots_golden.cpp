// The sheet's item slots as drawn with the game's stand-in pictures: hero 10 with one slot
// bought wears two items, the third slot stands open and empty and the fourth locked.
#include <gtest/gtest.h>

#include <filesystem>

#include "character_sheet_fixture.hpp"

namespace vostrel::app::testing {
namespace {

constexpr int kHeadB = 5202;

class ItemSlotsGolden : public CharacterSheetFixture {
 protected:
  ItemSlotsGolden() {
    std::filesystem::create_directories(std::filesystem::path(VOSTREL_GOLDEN_DIR) / "screens");
  }
};

TEST_F(ItemSlotsGolden, TwoWornOneEmptyAndOneLocked) {
  ownHero(xpFor(25), {kAttackPlusThree, kHeadB});
  CharacterBase base = *game().getCharacter(kHero);
  base.slots = 1;
  game().updateCharacter(base);
  open({{"charId", kHero}, {"isEditable", true}});
  EXPECT_TRUE(rig.matchesGolden("screens/characterInfo-item-slots.png"));
}

}  // namespace
}  // namespace vostrel::app::testing
