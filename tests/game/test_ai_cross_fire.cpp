// Cross fire steers a unit's attacks to the enemies its side has already damaged. Only damaged
// enemies count: an object or an ally its side has hurt, left standing, must not hold the unit
// back from striking the enemy beside it.
#include <gtest/gtest.h>

#include "ai_fixture.hpp"

namespace vostrel::testing {
namespace {

TEST(AiCrossFire, OnlyDamagedEnemiesHoldBackAnAttack) {
  enum class Hurt { Object, Ally, NearEnemy, FarEnemy };
  struct Case {
    const char* what;
    Hurt hurt;
    int type;          // of every candidate
    bool onNearEnemy;  // every attack aims at the enemy beside the unit
  };
  const Case cases[] = {
      {"a damaged object still standing", Hurt::Object, Action::ATTACK, true},
      {"a damaged ally still standing", Hurt::Ally, Action::ATTACK, true},
      {"the enemy beside it was damaged", Hurt::NearEnemy, Action::ATTACK, true},
      {"a damaged enemy out of reach is approached", Hurt::FarEnemy, Action::FOCUS, false},
  };
  for (const Case& c : cases) {
    AiBattle world({"EH......", "n.......", ".......H"});
    Character& u = world.at(1, 1);
    u.state().aiInfo.id = AiTypes::ELITE;  // a cross-fire profile
    Character& near = world.at(2, 1);
    Character& far = world.at(8, 3);
    Character& object = world.at(1, 2);
    Character& ally = world.monster(4, 3);
    const Character* hurt = c.hurt == Hurt::Object      ? &object
                            : c.hurt == Hurt::Ally      ? &ally
                            : c.hurt == Hurt::NearEnemy ? &near
                                                        : &far;
    ally.state().battleStats.damage[hurt->getId()] = 10;
    const auto list =
        world.ai(u).calcAttackPoint({&object}, {&near, &far}, world.scored({{1, 1}}));
    ASSERT_FALSE(list.empty()) << c.what;
    for (const auto& candidate : list) {
      EXPECT_EQ(candidate.type, c.type) << c.what;
      if (c.onNearEnemy) {
        EXPECT_EQ(candidate.target, &near) << c.what;
      }
    }
  }
}

}  // namespace
}  // namespace vostrel::testing
