// The character sheet as drawn with the game's stand-in pictures: an own hero with item bonuses
// (attack and speed up, the totals showing after one turn), and another agency's hero, read-only.
#include <gtest/gtest.h>

#include <filesystem>

#include "character_sheet_fixture.hpp"

namespace vostrel::app::testing {
namespace {

class CharacterSheetGolden : public CharacterSheetFixture {
 protected:
  CharacterSheetGolden() {
    std::filesystem::create_directories(std::filesystem::path(VOSTREL_GOLDEN_DIR) / "screens");
  }
};

TEST_F(CharacterSheetGolden, AnOwnHeroWithBonuses) {
  const std::int64_t start = xpFor(25);
  ownHero(start + (xpFor(26) - start) / 3, {kAttackPlusThree}, {0, 1});
  open({{"charId", kHero}, {"isEditable", true}});
  // One turn on, the totals stand in the bases' places.
  rig.run(overlays::CharacterSheetOverlay::kStatTurnMs);
  EXPECT_TRUE(rig.matchesGolden("screens/characterInfo-own-bonuses.png"));
}

TEST_F(CharacterSheetGolden, AGuestHero) {
  CharacterBase guest;
  guest.charId = 20;
  guest.xp = xpFor(40);
  guest.alterList = {0, 1};
  open({{"guest", guest.toJson()}});
  EXPECT_TRUE(rig.matchesGolden("screens/characterInfo-guest.png"));
}

}  // namespace
}  // namespace vostrel::app::testing
