// Where a fallen hero climbs out: the player picks an empty cell next to the hole, and no hole
// is among the cells offered, even to a hero that could stand in one.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/control/decision_provider.hpp"
#include "battle_harness_fixture.hpp"
#include "core/defines_battle.hpp"

namespace vostrel::testing {
namespace {

using battle::DecisionKind;
using battle::Status;
using platform::Json;
namespace Kind = C::BOARD_EFFECTS::KINDS;

Json effect(int kind, int i, int j) { return {{"effectsKind", kind}, {"i", i}, {"j", j}}; }

using FallenReturnPick = BattleTest;

// Hero 1 starts on (1,2), hero 2 on (1,3). Walls close (1,1), (2,1) and (2,2); the last cell
// next to hero 1 is (2,3), a hole or plain ground.
TEST_F(FallenReturnPick, HolesAreNeverOffered) {
  struct Case {
    const char* name;
    bool openGround;  // (2,3) is plain ground instead of a hole
    std::vector<std::string> asked;
    std::optional<Cell> landed;
  };
  const std::vector<Case> cases{
      {"only a hole beside it", false, {"alert No open area within range"}, std::nullopt},
      {"ground beside it", true, {"select Select area"}, Cell{2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleRig local;
    Json effects = Json::array({effect(Kind::WALL, 1, 1), effect(Kind::WALL, 2, 1),
                                effect(Kind::WALL, 2, 2)});
    if (!c.openGround) effects.push_back(effect(Kind::HOLE, 2, 3));
    local.host.state["mission"]["tokens"]["effects"] = effects;
    battle::MissionScene& scene = local.createAndEnter();
    local.runToFirstTurn();
    Character* hero = scene.getCharacter(1);
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(hero->getCell(), (Cell{1, 2}));
    // An immaterial hero could stand in a hole.
    hero->state().statusEffects.set(Status::Immaterial, Json::object());
    ASSERT_TRUE(hero->canStand(2, 3));

    local.decisions.add(c.landed ? DecisionKind::Select : DecisionKind::Alert, 1);
    const std::size_t before = local.decisions.asked().size();
    int answers = 0;
    std::optional<Cell> landed;
    scene.pickReturnCell(*hero, 1, [&](std::optional<Cell> cell, Character*) {
      ++answers;
      landed = cell;
    });
    local.settle();
    const std::vector<std::string> asked(local.decisions.asked().begin() + static_cast<long>(before),
                                         local.decisions.asked().end());
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(landed, c.landed);
    EXPECT_TRUE(local.unscripted.empty()) << ::testing::PrintToString(local.unscripted);
  }
}

}  // namespace
}  // namespace vostrel::testing
