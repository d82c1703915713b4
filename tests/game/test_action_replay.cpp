// A battle seed and a scripted action replay the same damage list and the same presenter and
// scene calls: every draw of the resolution and the pipeline comes from the rules stream.
#include <gtest/gtest.h>

#include <sstream>

#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::ActionResults;
using battle::DamageEntry;
using battle::SkillCall;

constexpr int kStrike = C::SKILLS::ATTACK + 21;
constexpr int kMend = C::SKILLS::ATTACK + 22;

struct Replay {
  std::vector<std::string> damageList, presenter, scene;
  std::vector<double> wounds;
  bool operator==(const Replay&) const = default;
};

std::string describe(const DamageEntry& e) {
  std::ostringstream out;
  out << (e.target ? e.target->getId() : 0) << " d" << e.damage.value_or(-1) << " h"
      << e.heal.value_or(-1) << " k" << e.kind.value_or("-") << " m" << e.message.value_or("-")
      << (e.done ? " done" : "");
  return out.str();
}

Replay play(std::uint32_t seed) {
  UnitWorld world({"SEE", ".E."}, seed);
  Character& hero = *world.mover;
  hero.state().boost.reset();  // the combo draws its boost kind
  // A strike of drawn strength on the target and a second drawn hit on each enemy in reach.
  world.skills.testSkills.add(
      kStrike,
      {{"target", C::EFFECTS::TARGET::ZOC},
       {"filter", C::EFFECTS::FILTER::ENEMY},
       {"reach", C::EFFECTS::REACH::ANY},
       {"conditions", platform::Json::object()}},
      [&world](SkillCall& call, Completion done) {
        for (Character* t : call.targets) {
          DamageEntry e;
          e.target = t;
          e.damage = static_cast<double>(world.random.rules().integer(10, 30));
          call.results.damageList.push_back(e);
        }
        done();
      });
  // Fires by chance; heals its user.
  world.skills.testSkills.add(kMend,
                              {{"target", C::EFFECTS::TARGET::SELF},
                               {"reach", C::EFFECTS::REACH::ANY},
                               {"rate", 0.6},
                               {"kind", "serious"},
                               {"conditions", platform::Json::object()}},
                              [](SkillCall& call, Completion done) {
                                DamageEntry e;
                                e.target = &call.source;
                                e.heal = 12;
                                call.results.damageList.push_back(e);
                                done();
                              });
  Character& target = world.at(2, 1);
  ActionResults results;
  results.action = "attack";
  DamageEntry attack;
  attack.target = &target;
  attack.damage = 25;
  attack.attackDampening = 0.8;
  results.setOriginalDamage(attack);
  hero.state().hp = {20, 0};
  for (int n = 0; n < 3; ++n) {
    battle::SkillRef strike = battle::SkillRef::of(kStrike);
    strike.rank = 1;
    battle::SkillRef mend = battle::SkillRef::of(kMend);
    mend.rank = 1;
    results.effectsList.push_back(strike);
    results.effectsList.push_back(mend);
  }
  bool done = false;
  hero.applyEffects(&target, results, [&] { done = true; });
  world.settle();
  EXPECT_TRUE(done);

  Replay r;
  for (const DamageEntry& e : results.damageList) r.damageList.push_back(describe(e));
  r.presenter = world.presenter.calls;
  r.scene = world.mission.calls;
  for (Character* u : world.mission.units) r.wounds.push_back(u->getDamage());
  return r;
}

TEST(ActionReplay, TheSameSeedReplaysTheSameAction) {
  const Replay first = play(2024);
  const Replay second = play(2024);
  EXPECT_GT(first.damageList.size(), 3u);
  EXPECT_FALSE(first.presenter.empty());
  EXPECT_EQ(first, second);
}

TEST(ActionReplay, TheSeedDecidesTheDraws) {
  // Over a handful of seeds the drawn damage must differ somewhere.
  const Replay base = play(1);
  bool differs = false;
  for (std::uint32_t seed = 2; seed < 8 && !differs; ++seed) differs = !(play(seed) == base);
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace vostrel::testing
