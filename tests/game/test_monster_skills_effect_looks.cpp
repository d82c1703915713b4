// How the monster skills' sprite effects and darts are drawn: the blend, opacity and anchors
// each cue carries. A wrong blend turns a dark veil into a glow and a black dart into nothing,
// so every skill whose look names one is held to it here, with the skills around them that
// must keep the library's own.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "monster_skill_bench.hpp"
#include "transcribed_skills.hpp"

namespace vostrel::testing {
namespace {

using namespace monster_bench;

// %g drops trailing zeros, so 1.0 reads "1" and 0.70 reads "0.7", which is how the expected lines
// are spelled. It keeps at most six significant digits, so a sign and an exponent still fit in the
// 16 characters.
std::string fixed(double v) {
  char text[16];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// An empty mode means the cue names no blend. Spelling that as "own" lets a row demand that none
// was set, instead of leaving a gap in the line.
std::string blendOf(const std::string& name) { return name.empty() ? "own" : name; }

// Keeps each effect, sheet and dart as one line: "2 fx67 normal a0.7 @0.5,0.5 x0.4,0.4".
class CueKeeper final : public ClockedPresenter {
 public:
  using ClockedPresenter::ClockedPresenter;

  // The line is taken before the base call, so looks keeps the order in which the skill asked for
  // its cues. The completion is handed on, since looksOf expects the skill to finish.
  void displayEffect(int unitId, const battle::EffectCue& e, Completion done) override {
    looks.push_back(std::to_string(unitId) + " fx" + std::to_string(e.effect) + " " +
                    blendOf(e.blendMode) + " a" + fixed(e.alpha) + " @" + fixed(e.anchorX) +
                    "," + fixed(e.anchorY) + " x" + fixed(e.scaleX) + "," + fixed(e.scaleY));
    ClockedPresenter::displayEffect(unitId, e, std::move(done));
  }
  // The same line as for a numbered effect, with the sheet's name where the number stood: "1
  // fxmuzzle own a1 @1,1 x0.5,0.5".
  void playSkillEffect(int unitId, const battle::SkillEffectCue& e, Completion done) override {
    looks.push_back(std::to_string(unitId) + " fx" + e.sheet + " " + blendOf(e.blendMode) +
                    " a" + fixed(e.alpha) + " @" + fixed(e.anchorX) + "," + fixed(e.anchorY) +
                    " x" + fixed(e.scaleX) + "," + fixed(e.scaleY));
    ClockedPresenter::playSkillEffect(unitId, e, std::move(done));
  }
  // Both ends are kept because a dart may fly towards the source: Drain's read "2>1".
  void displayProjectile(int fromId, int toId, const battle::ProjectileCue& p,
                         Completion done) override {
    looks.push_back(std::to_string(fromId) + ">" + std::to_string(toId) + " dart " + p.color +
                    " " + blendOf(p.blendMode));
    ClockedPresenter::displayProjectile(fromId, toId, p, std::move(done));
  }

  // Compared whole and in call order, so a cue too many, a missing one or a swapped pair fails the
  // row.
  std::vector<std::string> looks;
};

// The skill fired once, unit 1 at unit 2, with the list the pipeline would gather.
std::vector<std::string> looksOf(int offset, const std::vector<std::string>& board,
                                 const std::function<void(Character&, Character&)>& setup) {
  UnitWorld world(board);
  CueKeeper presenter(world.scheduler);
  battle::skills::SkillTable table = battle::skills::attackMonsterSkills({presenter});
  Character& source = *world.owned.at(0);
  Character& target = *world.owned.at(1);
  // Rows without a setup pass an empty function, which must not be called. The setup comes before
  // settle so that what it starts has run out before the skill fires.
  if (setup) setup(source, target);
  world.settle();
  const int id = MonsterBench::id(offset);
  std::vector<Character*> list{&target};
  if (skill_tables::target(skill_tables::monsterRow(offset)) == C::EFFECTS::TARGET::ZOC) {
    list = source.getTokensWithinZoc();
  }
  battle::ActionResults results;
  battle::DamageEntry attack;
  attack.target = &target;
  attack.damage = 11;
  results.setOriginalDamage(attack);
  platform::Json spec = table.at(id).spec;
  spec["id"] = id;
  spec["rank"] = 1;
  battle::Effect effect = battle::Effect::fromRecord(spec);
  battle::SkillCall call{source, &target, list, effect, results};
  int completions = 0;
  table.at(id).apply(call, [&completions] { ++completions; });
  presenter.run();
  world.settle();
  // A count catches a second completion as well as a missing one. EXPECT is used because an ASSERT
  // returns without a value, which a function with a result does not allow.
  EXPECT_EQ(completions, 1);
  return presenter.looks;
}

TEST(MonsterSkillLooks, EachEffectCarriesTheBlendOpacityAndAnchorsOfItsLook) {
  struct Case {
    const char* name;
    int offset;
    std::function<void(Character&, Character&)> setup;
    std::vector<std::string> looks;
  };
  // The signs of the scale mirror the sprite: the first is flipped in y, the third in x, the
  // second and fourth not at all. TORNADO and Knives must both give these four in this order.
  const std::vector<std::string> swirls{"1 fx14 add a1 @0.5,0.5 x0.7,-0.7",
                                        "1 fx14 add a1 @0.5,0.5 x0.7,0.7",
                                        "1 fx14 add a1 @0.5,0.5 x-0.7,0.7",
                                        "1 fx14 add a1 @0.5,0.5 x0.7,0.7"};
  // Offset 10891 stands twice because its look depends on the target: without kills it gets effect
  // 33, with one kill effect 18 at another anchor. DARK SHUB shifts x to 0.65 for its first two
  // swirls and y for the last two.
  const Case cases[] = {
      {"See You in Mictlan: a plain, see-through veil", 11292, {},
       {"2 fx67 normal a0.7 @0.5,0.5 x0.4,0.4"}},
      {"the curse-bringer's veil glows", 10301, {}, {"2 fx67 screen a1 @0.5,0.5 x0.4,0.4"}},
      {"ELECTRIC DISCHARGE", 10172, {}, {"1 fx3 add a1 @0.5,0.5 x1,1"}},
      {"ELECTRIC DISCHARGE by chance", 10822, {}, {"1 fx3 add a1 @0.5,0.5 x1,1"}},
      {"ICE BLAST", 10912, {}, {"1 fx3 add a1 @0.5,0.9 x1,1"}},
      {"TORNADO", 10241, {}, swirls},
      {"Knives", 10310, {}, swirls},
      {"DARK SHUB turns off-centre", 10901, {},
       {"1 fx14 add a1 @0.65,0.5 x0.7,-0.7", "1 fx14 add a1 @0.65,0.5 x0.7,0.7",
        "1 fx14 add a1 @0.5,0.65 x-0.7,0.7", "1 fx14 add a1 @0.5,0.65 x0.7,0.7"}},
      {"Steal Strength's darts darken", 10380, {},
       {"2>1 dart black multiply", "2>1 dart black multiply", "2>1 dart black multiply"}},
      {"Drain's darts keep the light's own", 10800, {},
       {"2>1 dart red own", "2>1 dart red own", "2>1 dart red own"}},
      {"NICE!", 10891, {}, {"2 fx33 own a1 @0.5,0.7 x0.8,0.8"}},
      {"NAUGHTY!", 10891,
       [](Character&, Character& target) { target.state().battleStats.totalKills = 1; },
       {"2 fx18 own a1 @0.4,0.7 x0.8,0.8"}},
      {"SHARP SHOOTER's muzzle at its corner", 10860, {}, {"1 fxmuzzle own a1 @1,1 x0.5,0.5"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(looksOf(c.offset, {"EH."}, c.setup), c.looks) << c.name;
  }
}

}  // namespace
}  // namespace vostrel::testing
