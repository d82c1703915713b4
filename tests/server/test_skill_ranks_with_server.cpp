// A skill rank bought on the character sheet against the local game server: the points fly,
// the request goes out once, and the server books the same skill points, rank and cash as the
// game, so the next login sync changes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "nav/overlay_params.hpp"
#include "overlays/character/character_sheet_overlay.hpp"
#include "overlays/character/skill_rows.hpp"
#include "served_screen_rig.hpp"
#include "support/screen_text.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

constexpr double kLimitMs = 20000;
constexpr int kHero = 10;

class SkillRanksAgainstServer : public ::testing::Test {
 protected:
  void startWith(std::int64_t cash, std::int64_t sp, const Json& ranks) {
    rig.seed = {{"cash", cash},
                {"characters", {{std::to_string(kHero), {{"sp", sp}, {"skillRanks", ranks}}}}},
                // The first purchase's guidance was seen on an earlier visit.
                {"tutorial", {{overlays::kSkillUpTutorial, true}}}};
    rig.start();
    ASSERT_EQ(rig.root.scenes().currentSceneName(), "menu");
  }
  void openSheet() {
    rig.game().showOverlay(overlays::kCharacterSheetName, makeOverlayParams({{"charId", kHero}}));
    ASSERT_TRUE(runUntil([this] { return block() && rig.root.scenes().idle(); }));
    rig.settle();
  }
  overlays::SkillBlock* block() {
    auto* sheet = dynamic_cast<overlays::CharacterSheetOverlay*>(rig.root.scenes().overlay());
    platform::Group* area = sheet ? sheet->skillArea() : nullptr;
    if (!area) return nullptr;
    for (std::size_t k = 0; k < area->numChildren(); ++k) {
      if (auto* found = dynamic_cast<overlays::SkillBlock*>(&area->child(k))) return found;
    }
    return nullptr;
  }
  bool runUntil(const std::function<bool()>& reached) {
    for (double ran = 0; ran < kLimitMs; ran += AppRootRig::kStepMs) {
      if (reached()) return true;
      rig.run(AppRootRig::kStepMs);
    }
    return reached();
  }
  bool dialogSays(const std::string& words) {
    return runUntil([&] {
      const ui::ToolTipWindow* window = openDialogWindow(rig);
      return window && platform::testing::showsText(*window, words);
    });
  }

  ServedScreenRig rig;
};

TEST_F(SkillRanksAgainstServer, APurchaseLowersPointsAndCashOnBothSidesAndTheNextSyncChangesNothing) {
  // Three ranks above 1: the next costs 4 SP and the table's fourth price, $2,000.
  startWith(5000, 6, Json{2, 2, 2, 0, 0});
  openSheet();
  ASSERT_TRUE(block()->canBuy());
  rig.tap(*block()->rowArea(2));
  ASSERT_TRUE(dialogSays("Upgrade Stupor Wave for 4 SP and $2,000 cash?\n"
                         "Effect: Units at or below 30% health fall asleep"));
  ASSERT_TRUE(answerDialog(rig, "OK"));
  ASSERT_TRUE(runUntil([this] {
    return !rig.received("user", "buySkillRank").empty() && block() &&
           !block()->purchaseUnderWay();
  }));
  rig.settle();

  EXPECT_EQ(rig.received("user", "buySkillRank").size(), 1u);
  EXPECT_EQ(rig.game().getCash(), 3000);
  const std::optional<CharacterBase> hero = rig.game().getCharacter(kHero);
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->sp, 2);
  EXPECT_EQ(hero->skillRanks[2], 3);
  const Json stored = rig.serverRecord();
  EXPECT_EQ(stored["credits"]["cash"], 3000);
  EXPECT_EQ(stored["characters"][std::to_string(kHero)]["sp"], 2);
  EXPECT_EQ(stored["characters"][std::to_string(kHero)]["skillRanks"], (Json{2, 2, 3, 0, 0}));
  ASSERT_TRUE(block());
  EXPECT_EQ(block()->nextRankLabel(0)->text(), "Next Rank: 2/5 SP");
  EXPECT_FALSE(block()->canBuy());

  rig.expectASyncChangesNothing();
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vostrel::app::testing
