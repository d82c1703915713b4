// The battle scene handing the units' requests on to the modules that carry them out: a
// grenade's carrier made and stood on its cell, and an interaction's moves on the board.
#include <gtest/gtest.h>

#include "battle_harness_fixture.hpp"
#include "core/defines_battle.hpp"

namespace vostrel::testing {
namespace {

using MissionSceneWiring = BattleTest;

TEST_F(MissionSceneWiring, ACarrierTokenStandsOnItsCellAndIsReportedOnce) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.settle();
  battle::TokenSpec spec;
  spec.charId = kMonsterId;
  spec.team = C::TEAM::ENEMY;
  spec.i = 5;
  spec.j = 3;
  int reports = 0;
  Character* carrier = nullptr;
  scene.addCharacterToken(spec, [&](Character* unit) {
    ++reports;
    carrier = unit;
  });
  rig.settle();
  EXPECT_EQ(reports, 1);
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(carrier->getCell(), (Cell{5, 3}));
  EXPECT_EQ(scene.getCharacter(carrier->getId()), carrier);
}

TEST_F(MissionSceneWiring, AnInteractionsMovesAreCarriedOutOnTheBoard) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.settle();
  Character* monster = scene.getCharacter(1000000);
  ASSERT_NE(monster, nullptr);
  ASSERT_EQ(monster->getCell(), (Cell{7, 3}));
  int reports = 0;
  scene.interactCharacters({battle::InteractionMove::to(monster->getId(), Cell{8, 3})}, false,
                           [&](const battle::DamageList& entries) {
                             ++reports;
                             EXPECT_TRUE(entries.empty()) << "a free cell: no collision";
                           });
  rig.settle();
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(monster->getCell(), (Cell{8, 3}));
}

}  // namespace
}  // namespace vostrel::testing
