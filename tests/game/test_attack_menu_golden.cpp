// The attack menu drawn at scale 1 over a fake battle, compared with its golden images: an
// enemy at cover 50 with a combo of 2 (once both counters have arrived) and three blades, and a
// hero with a locked, a grey and a usable skill row. The tutorials are all seen, so no story
// bit or hint covers the menu, and every picture is taken once the opening slides have ended.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "command_menu_fixture.hpp"
#include "core/defines_core.hpp"
#include "overlays/battle/command_menus/attack_menu.hpp"

namespace vostrel::testing {
namespace {

using C::BOOSTS::KINDS::ATTACK;
using C::BOOSTS::KINDS::DEFENSE;
using C::BOOSTS::KINDS::HEALTH;
using C::BOOSTS::KINDS::SPEED;

class AttackMenuGolden : public CommandMenuFixture {
 protected:
  AttackMenuGolden() {
    registerMenu<overlays::AttackMenu>(overlays::kAttackVariant);
    attackTutorialsSeen();
    targetIsAnEnemy();
    mission.teamRecord = platform::Json::array({{{"charId", 10}, {"boost", SPEED}}});
    FakeOverlayUnit& hero = heroUnit();
    hero.answers.boost = ATTACK;
    hero.answers.hp = 72;
    hero.answers.hpMax = 100;
    FakeOverlayUnit& target = targetUnit();
    target.answers.hp = 46;
    target.answers.hpMax = 100;
  }
};

TEST_F(AttackMenuGolden, AnEnemyAtHalfCoverWithAComboOfTwoAndThreeBlades) {
  FakeOverlayUnit& target = targetUnit();
  target.answers.dangerRating = 2;
  target.answers.isHide = true;  // three blades
  target.answers.comboCount = 2;
  heroUnit().answers.extra = {.totalBoosts = {{ATTACK, 3}, {DEFENSE, 1}, {SPEED, 1}},
                              .comboBoosts = std::map<int, int>{{ATTACK, 1}, {SPEED, 1}},
                              .targetFlankList = {5},
                              .coverRatio = 50};
  openMenu(overlays::kAttackVariant);
  auto& shown = dynamic_cast<overlays::AttackMenu&>(liveMenu());
  ASSERT_EQ(shown.attackLook().bladeIcons().size(), 3u);
  ASSERT_EQ(shown.attackLook().counters().size(), 1u) << "the counters have arrived";
  EXPECT_TRUE(drawnAs("command_menu_attack.png"));
}

TEST_F(AttackMenuGolden, ALockedAGreyAndAUsableSkillRow) {
  FakeOverlayUnit& hero = heroUnit();
  hero.answers.extra.coverRatio = 25;
  hero.answers.attackSkills = {
      {.id = 1, .name = "Hidden Edge", .description = "", .rank = -1, .combo = {ATTACK}},
      {.id = 2, .name = "Iron Guard", .description = "", .rank = 0, .combo = {DEFENSE, SPEED}},
      {.id = 3, .name = "Swift Strike", .description = "", .rank = 2,
       .combo = {ATTACK, SPEED, HEALTH}}};
  openMenu(overlays::kAttackVariant);
  auto& shown = dynamic_cast<overlays::AttackMenu&>(liveMenu());
  ASSERT_EQ(shown.attackLook().skillRows().size(), 3u);
  EXPECT_TRUE(drawnAs("command_menu_attack_skills.png"));
}

}  // namespace
}  // namespace vostrel::testing
