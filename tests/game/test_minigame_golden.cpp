// The attack mini-game drawn at scale 1 over a fake battle, compared with its golden images: the
// field once the intro is over (spheres of every kind, two blades, a usable and a grey skill
// row), and a finger path that has taken a chain of three attack spheres. The field draws from
// the overlay's own generator, seeded from the fake battle's cosmetic stream, so every picture
// is the same from run to run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/defines_core.hpp"
#include "minigame_fixture.hpp"

namespace vostrel::testing {
namespace {

using C::BOOSTS::KINDS::ATTACK;
using C::BOOSTS::KINDS::DEFENSE;
using C::BOOSTS::KINDS::HEALTH;
using C::BOOSTS::KINDS::SPEED;

class MinigameFieldGolden : public MinigameFixture {
 protected:
  MinigameFieldGolden() {
    heroUnit().answers.minigameTime = 8;
    heroUnit().answers.attackSkills = {
        {.id = 1, .name = "Swift Strike", .description = "", .rank = 2,
         .combo = {ATTACK, ATTACK, SPEED}},
        {.id = 2, .name = "Iron Guard", .description = "", .rank = 1, .combo = {DEFENSE, HEALTH}}};
    heroUnit().answers.failingSkills = {2};
  }

  static constexpr double kAfterGoMs = 300;  // the help band has gone, the clock has moved
};

TEST_F(MinigameFieldGolden, TheFieldAfterTheIntro) {
  targetUnit().answers.dangerRating = 2;
  boosts({{ATTACK, 2}, {DEFENSE, 1}, {HEALTH, 1}, {SPEED, 2}});
  openAndPlay();
  run(kAfterGoMs);
  ASSERT_EQ(play().spheres().size(), 6u);
  ASSERT_EQ(play().blades().size(), 2u);
  EXPECT_TRUE(drawnAs("minigame_field.png"));
}

TEST_F(MinigameFieldGolden, APathWithAChainOfThree) {
  // No blades, and a speed sphere left over so that the chain does not end play.
  targetUnit().answers.dangerRating = 0;
  boosts({{ATTACK, 3}, {SPEED, 1}});
  openAndPlay();
  // In from the left of the first attack sphere, then through the centre of each in turn.
  std::vector<platform::Point> stroke;
  const std::vector<overlays::FieldSphere>& spheres = play().spheres();
  for (std::size_t i = 0; i < spheres.size(); ++i) {
    if (spheres[i].spec.id != ATTACK) continue;
    if (stroke.empty()) {
      const std::vector<platform::Point> lead = strokeAcross(i);
      stroke.assign(lead.begin(), lead.end() - 1);
    }
    stroke.push_back({spheres[i].at.x, spheres[i].at.y});
  }
  drag(stroke);
  run(kAfterGoMs);
  ASSERT_EQ(play().touchOrder(), (std::vector<int>{ATTACK, ATTACK, ATTACK}))
      << "the stroke takes the three attack spheres and nothing else";
  EXPECT_EQ(play().touchResult(ATTACK), 45);
  EXPECT_TRUE(drawnAs("minigame_chain_of_three.png"));
}

}  // namespace
}  // namespace vostrel::testing
