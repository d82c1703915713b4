// The assist and focus menus drawn at scale 1 over a fake battle, compared with their golden
// images: the assist menu with two supporting allies and a wounded ally, with its interaction
// bar open, and the focus menu with its item bar open. The tutorials are all seen, so no story
// bit covers them, and every picture is taken once the opening slides have ended.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/view/item_row.hpp"
#include "command_menu_fixture.hpp"
#include "core/defines_core.hpp"
#include "overlays/battle/command_menus/assist_menu.hpp"
#include "overlays/battle/command_menus/focus_menu.hpp"

namespace vostrel::testing {
namespace {

using C::BOOSTS::KINDS::ATTACK;
using C::BOOSTS::KINDS::DEFENSE;
using C::BOOSTS::KINDS::HEALTH;
using C::BOOSTS::KINDS::SPEED;

constexpr int kFirstSupporter = 3, kSecondSupporter = 4;
// Long enough for the portraits' slides and the bar's opening burst.
constexpr double kSettledMs = 1500;

// A hero whose item row is the battle's own slot row over set items.
class HeroWithItems : public FakeOverlayUnit {
 public:
  HeroWithItems(FakeUnitAnswers set, assets::AssetManager& art)
      : FakeOverlayUnit(std::move(set)), assets_(art) {}

  overlays::ItemRow renderItemList(platform::Group& parent,
                                   overlays::ItemSlotTouched touch) const override {
    itemTouch = std::move(touch);
    auto& row = parent.add<platform::Group>();
    const std::vector<std::optional<battle::SlotItem>> items{
        battle::SlotItem{.itemId = 11, .image = 11, .usable = 2, .usableMax = 3},
        battle::SlotItem{.itemId = 12, .image = 12, .usable = 0, .usableMax = 1},
        std::nullopt};
    return {.group = &row,
            .slots = battle::renderItemList(assets_, row, items, 3, [](const battle::SlotView&) {})};
  }

 private:
  assets::AssetManager& assets_;
};

class CommandMenusGolden : public CommandMenuFixture {
 protected:
  CommandMenusGolden() {
    tutorialsSeen({"rules:assist:01", "rules:assist:02", "rules:assist:03", "rules:objects:02",
                   "rules:focus:01", "rules:gear:01"});
    mission.teamRecord = platform::Json::array({{{"charId", 10}, {"boost", SPEED}}});
    FakeOverlayUnit& hero = heroUnit();
    hero.answers.boost = ATTACK;
    hero.answers.hp = 72;
    hero.answers.hpMax = 100;
    hero.answers.extra = {.totalBoosts = {{ATTACK, 2}, {DEFENSE, 1}, {HEALTH, 2}, {SPEED, 1}},
                          .boostAttack = 20,
                          .boostHealing = 20,
                          .boostSpeed = 10,
                          .assistTeamSync = 5};
  }

  void twoSupportersAndAWoundedAlly() {
    for (const int id : {kFirstSupporter, kSecondSupporter})
      mission.addUnit({.id = id, .isHero = true, .isPlayer = true, .hp = 100, .hpMax = 100});
    FakeOverlayUnit& hero = heroUnit();
    hero.answers.extra.boosts = {{.unitId = kFirstSupporter, .boost = HEALTH},
                                 {.unitId = kSecondSupporter, .boost = DEFENSE}};
    hero.answers.extra.assistTeamSync = 15;
    hero.answers.swings = hero.answers.pushes = hero.answers.uses = hero.answers.zoc = {kMenuTarget};
    FakeOverlayUnit& ally = targetUnit();
    ally.answers.hp = 40;
    ally.answers.lightDamage = 25;
    ally.answers.needsAssist = battle::AssistNeeds{.Bloody = true, .Sleep = true};
  }
};

class AssistMenuGolden : public CommandMenusGolden {
 protected:
  AssistMenuGolden() { registerMenu<overlays::AssistMenu>(overlays::kAssistVariant); }
};

TEST_F(AssistMenuGolden, TwoSupportersAndAWoundedAlly) {
  twoSupportersAndAWoundedAlly();
  openMenu(overlays::kAssistVariant);
  EXPECT_TRUE(drawnAs("command_menu_assist.png"));
}

TEST_F(AssistMenuGolden, TheInteractionBarOpen) {
  twoSupportersAndAWoundedAlly();
  openMenu(overlays::kAssistVariant);
  tap(*liveMenu().controls().interactionButton());
  run(kSettledMs);
  ASSERT_NE(liveMenu().controls().bar(), nullptr);
  EXPECT_TRUE(drawnAs("command_menu_assist_bar.png"));
}

class FocusMenuGolden : public CommandMenusGolden {
 protected:
  FocusMenuGolden() { registerMenu<overlays::FocusMenu>(overlays::kFocusVariant); }
};

TEST_F(FocusMenuGolden, TheItemBarOpen) {
  FakeUnitAnswers hero = heroUnit().answers;
  hero.needsFocus = battle::FocusNeeds{.Burn = true};
  mission.units[kMenuHero] = std::make_unique<HeroWithItems>(std::move(hero), assets);
  openMenu(overlays::kFocusVariant, kMenuHero);
  auto& shown = dynamic_cast<overlays::FocusMenu&>(liveMenu());
  tap(*shown.items().button());
  run(kSettledMs);
  ASSERT_NE(shown.controls().bar(), nullptr);
  EXPECT_TRUE(drawnAs("command_menu_focus_items.png"));
}

}  // namespace
}  // namespace vostrel::testing
