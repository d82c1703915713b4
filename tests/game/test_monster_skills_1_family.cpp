// The monster family as a whole: its table and spec rows, the chance gates its rows set, the
// marks and flags that order skills, the numbers some skills compute, and the summons.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "battle/units/skill_pipeline.hpp"
#include "monster_skill_bench.hpp"
#include "util/util_tables.hpp"

namespace vostrel::testing {
namespace {

using namespace monster_bench;

namespace monster = battle::skills::monster;
using battle::ActionMark;
using battle::Status;
using battle::UnitFlag;

// The acting unit at 1,1, its target beside it at 2,1 and a free cell at 3,1. On these boards
// owned follows drawing order, so owned[0] is the source and owned[1] the target.
const std::vector<std::string> kPair{"EH."};

TEST(MonsterSkillsI, TheFamilyHoldsEveryIdOnceAndLockJawTwice) {
  UnitWorld world({"E"});
  const battle::skills::SkillTable table = battle::skills::attackMonsterSkills({world.presenter});
  const std::vector<int> ids = battle::skills::monsterAttackIds();
  EXPECT_EQ(ids.size(), 103u);
  // A set drops repeats, so equal sizes prove the ids distinct. With the table as large as the
  // list and every listed id found in it, the table can hold no id beyond the list.
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
  EXPECT_EQ(table.size(), ids.size());
  for (int id : ids) {
    ASSERT_TRUE(table.contains(id)) << id;
    EXPECT_TRUE(table.at(id).apply) << id;
    EXPECT_GT(id - C::SKILLS::ATTACK, 10000) << id;
  }
  EXPECT_EQ(table.at(MonsterBench::id(11300)).spec, table.at(MonsterBench::id(10082)).spec);
  // Works on a copy that already holds the whole family, so adding the bomber skills again has to
  // collide. The message names 10020, the id at which the registration stops.
  battle::skills::SkillTable again = table;
  monster::MonsterRegistrar registrar(again, world.presenter);
  try {
    monster::addBomberSkills(registrar);
    FAIL() << "a second registration went through";
  } catch (const util::DuplicateKey& e) {
    EXPECT_EQ(std::string(e.what()), "DUPE KEY:" + std::to_string(MonsterBench::id(10020)));
  }
}

TEST(MonsterSkillsI, ARowOutsideItsConstantGroupsStopsTheLoad) {
  namespace T = C::EFFECTS::TARGET;
  namespace F = C::EFFECTS::FILTER;
  namespace R = C::EFFECTS::REACH;
  // Every field has an acceptable value, and the check below confirms it. Without that, the
  // spoiled copies could be refused for some other reason than the field they change.
  const monster::SpecRow good{10010, "Kick", T::TARGET, F::NONE, R::MELEE, "fire", 0.25, 3,
                              C::EFFECTS::CONDITIONS::WOUNDED, C::ENVIRONMENT::RAIN, false};
  EXPECT_NO_THROW(monster::checkRow(good));
  struct Case {
    const char* name;
    std::function<void(monster::SpecRow&)> spoil;
  };
  const Case cases[] = {
      {"target", [](monster::SpecRow& r) { r.target = 99; }},
      {"filter", [](monster::SpecRow& r) { r.filter = -1; }},
      {"reach", [](monster::SpecRow& r) { r.reach = 9; }},
      {"self condition", [](monster::SpecRow& r) { r.self = 99; }},
      {"kind", [](monster::SpecRow& r) { r.kind = "plasma"; }},
      {"rate", [](monster::SpecRow& r) { r.rate = 0; }},
      {"modulus", [](monster::SpecRow& r) { r.modulus = -2; }},
      {"weather", [](monster::SpecRow& r) { r.notWeather = C::ENVIRONMENT::NIGHT; }},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so exactly one field is wrong when checkRow looks at it.
    monster::SpecRow row = good;
    c.spoil(row);
    EXPECT_THROW(monster::checkRow(row), std::invalid_argument) << c.name;
  }
}

TEST(MonsterSkillsI, SpecRowsBecomeThePipelinesRecords) {
  namespace Cond = C::EFFECTS::CONDITIONS;
  MonsterBench bench(kPair);
  const auto spec = [&](int offset) { return bench.table.at(MonsterBench::id(offset)).spec; };
  // The row's notWeather is stored as the negated constant, here "anything but rain".
  EXPECT_EQ(spec(10070)["environment"], (platform::Json{{"weather", -C::ENVIRONMENT::RAIN}}));
  // Fields a row does not use are left out of the record rather than stored as zero or empty: no
  // rate here, no kind for 10040, no modulus for 10822. isStaged is different and is written even
  // when false.
  EXPECT_FALSE(spec(10070).contains("rate"));
  EXPECT_EQ(spec(10013)["modulus"], 3);
  EXPECT_EQ(spec(10013)["kind"], "fire");
  EXPECT_FALSE(spec(10040).contains("kind"));
  EXPECT_EQ(spec(10842)["conditions"]["self"], Cond::WOUNDED);
  EXPECT_EQ(spec(11310)["conditions"]["self"], Cond::FLANKED);
  EXPECT_EQ(spec(10010)["isStaged"], false);
  EXPECT_EQ(spec(10011)["isStaged"], true);
  EXPECT_EQ(spec(10261)["target"], C::EFFECTS::TARGET::SPLASH);
  EXPECT_EQ(spec(10822)["rate"], 0.5);
  EXPECT_FALSE(spec(10822).contains("modulus"));
}

TEST(MonsterSkillsI, RatesHoldAtTheirBoundaryAndExpectUsNeverFailsItsDraw) {
  // Small enough to fall between a rate and any draw that matters, and large enough to survive in
  // a double beside values below 1.
  constexpr double kJustAbove = 1e-9;
  MonsterBench bench(kPair);
  const struct {
    int offset;
    double rate;
  } cases[] = {{10010, 0.25}, {10011, 0.33}, {10021, 0.5},  {10160, 0.33}, {10190, 0.2},
               {10191, 0.3},  {10320, 0.1},  {10321, 0.15}, {10342, 0.25}, {10822, 0.5}};
  for (const auto& c : cases) {
    const battle::Effect e = bench.effectOf(c.offset);
    // The second argument stands in for the random draw. A draw equal to the rate still passes:
    // for 10010, 0.25 succeeds and 0.250000001 does not.
    EXPECT_TRUE(battle::passesChance(e, c.rate, false)) << c.offset;
    EXPECT_FALSE(battle::passesChance(e, c.rate + kJustAbove, false)) << c.offset;
  }
  const battle::Effect expectUs = bench.effectOf(10851);
  // Covers the range of a draw from 0 to just under 1, so no roll can turn this skill down.
  for (double r : {0.0, 0.5, 0.9999999}) EXPECT_TRUE(battle::passesChance(expectUs, r, false));
}

// Runs the skill's spec through the unit's pipeline with a counting apply.
int firings(int offset, int totalActions, bool weatherMatches) {
  MonsterBench bench(kPair);
  const int id = MonsterBench::id(offset);
  int runs = 0;
  bench.world.skills.testSkills.add(id, bench.table.at(id).spec,
                                    [&runs](battle::SkillCall&, Completion done) {
                                      ++runs;
                                      done();
                                    });
  bench.world.mission.weatherMatches = weatherMatches;
  Character& source = *bench.world.owned[0];
  // The modulus gate is tested against this number of actions.
  source.state().battleStats.totalActions = totalActions;
  bench.results.effectsList = {battle::SkillRef::of(id)};
  int done = 0;
  source.applyEffects(bench.world.owned[1].get(), bench.results, [&done] { ++done; });
  bench.world.settle();
  // Holds whether or not the skill fired: one that is gated out must not stall the action.
  EXPECT_EQ(done, 1);
  return runs;
}

TEST(MonsterSkillsI, ModuliAndWeatherDecideThroughThePipeline) {
  std::vector<int> fifth, discharge;
  for (int action = 1; action <= 6; ++action) {
    // 10013 has modulus 3, so of the actions 1 to 6 it fires on 3 and 6. 10172 fires on every
    // second one.
    if (firings(10013, action, true)) fifth.push_back(action);
    if (firings(10172, action, true)) discharge.push_back(action);
  }
  EXPECT_EQ(fifth, (std::vector<int>{3, 6}));
  EXPECT_EQ(discharge, (std::vector<int>{2, 4, 6}));
  // The spec asks for no rain, so a weather answer of false means that it is raining.
  EXPECT_EQ(firings(10070, 1, false), 0);  // in the rain
  EXPECT_EQ(firings(10070, 1, true), 1);
}

TEST(MonsterSkillsI, MarksOfOneActionOrderItsSkills) {
  struct Case {
    const char* name;
    int first, second;
    std::vector<std::string> board;
    std::function<void(Character& target)> setup;
    // What the log of added entries must hold after both skills. Feast leaves a move and a hit,
    // and an extra line would mean that Cleaver acted too.
    std::vector<std::string> entriesAfterFirst;  // the second added nothing more
  };
  const Case cases[] = {
      {"Deep Wounds then TORNADO", 10240, 10241, {".EH."}, {}, {}},
      {"Infest then Mutant Power", 10320, 10342, {"EH.", "..."}, {}, {}},
      {"Feast then Cleaver", 10360, 10361, {".EH."},
       [](Character& t) { t.make(Status::Hold, {{"duration", false}, {"sourceId", 1}}); },
       {"2 lunge move", "2 hit 16.5 -"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MonsterBench bench(c.board);
    Character& source = *bench.world.owned[0];
    Character& target = *bench.world.owned[1];
    if (c.setup) c.setup(target);
    bench.world.settle();
    ASSERT_EQ(bench.fire(c.first, source, &target, {&target}), 1);
    // Cancellation and statuses are recorded between the two skills. Both must be unchanged
    // afterwards, which shows that the second skill found the first one's mark and did nothing.
    const bool cancelled = bench.hitCancelled();
    const std::vector<std::string> statuses = bench.statuses();
    ASSERT_EQ(bench.fire(c.second, source, &target, {&target}), 1);
    EXPECT_EQ(bench.added(), c.entriesAfterFirst);
    EXPECT_EQ(bench.hitCancelled(), cancelled);
    EXPECT_EQ(bench.statuses(), statuses);
  }
  // A closer look at Infest followed by Mutant Power. Alone, Mutant Power sets the Mutagenic flag,
  // as a later test shows; here Infest has already left the Summon mark in the shared results and
  // the flag stays unset.
  MonsterBench bench({"EH.", "..."});
  Character& source = *bench.world.owned[0];
  Character& target = *bench.world.owned[1];
  bench.fire(10320, source, &target, {&target});
  bench.fire(10342, source, &target, {&target});
  EXPECT_FALSE(source.state().flags.contains(UnitFlag::Mutagenic));
  EXPECT_TRUE(source.state().flags.contains(UnitFlag::Summon));
  EXPECT_TRUE(bench.results.hasMark(ActionMark::Summon));
}

TEST(MonsterSkillsI, InfestLooksForFreeCellsBesideTheUnit) {
  struct Case {
    const char* name;
    std::vector<std::string> board;  // the unit is the first one drawn
    std::vector<Cell> cells;
  };
  // Cells are column then row, listed row by row. In the first board fire at 2,1, a hole at 1,2
  // and smoke at 2,2 all count as free. In the last, 3,1 and 3,2 are open but two columns away, so
  // the list is empty.
  const Case cases[] = {
      {"holes, fire and smoke are kept", {"Ef.", "Os."}, {{2, 1}, {1, 2}, {2, 2}}},
      {"walls and units are not", {"EH.", "#.."}, {{2, 2}}},
      {"the eight neighbours, nothing further", {"...", ".E.", "..."},
       {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}},
      {"two cells off is out of reach", {"E#.", "##."}, {}},
  };
  for (const Case& c : cases) {
    UnitWorld world(c.board);
    EXPECT_EQ(world.owned.at(0)->emptyCellsWithin(1), c.cells) << c.name;
  }
}

TEST(MonsterSkillsI, LegionCallsOneDoublePerUnit) {
  MonsterBench bench({"EHE"});
  Character& first = *bench.world.owned[0];
  Character& hero = *bench.world.owned[1];
  Character& other = *bench.world.owned[2];
  // Fired twice by the same unit, yet only one summon is recorded: the first call sets that unit's
  // DidLegion flag, which bars the second. The flag belongs to the unit, so another one can still
  // call its own double.
  bench.fire(10842, first, &hero, {&hero});
  bench.fire(10842, first, &hero, {&hero});
  EXPECT_EQ(bench.summons().size(), 1u);
  // A double comes in as a fresh unit, its own flag unset: it may call one in turn.
  EXPECT_FALSE(other.state().flags.contains(UnitFlag::DidLegion));
  bench.fire(10842, other, &hero, {&hero});
  EXPECT_EQ(bench.summons().size(), 2u);
  EXPECT_TRUE(other.state().flags.contains(UnitFlag::DidLegion));
}

TEST(MonsterSkillsI, SummonsOfOneAction) {
  const std::string team = std::to_string(C::TEAM::ENEMY);
  struct Case {
    const char* name;
    int second;
    // The full list of summons left after both skills. A replacement leaves one line, the second
    // skill's, while appending keeps the line from 10842 in front.
    std::vector<std::string> summons;
  };
  const Case cases[] = {
      {"Cacao Launch replaces", 11341, {"11350@10 team " + team + " at 2,1"}},
      {"Phase In appends", 10191, {"10010@1 team - at -", "10010@1 team " + team + " at -"}},
  };
  for (const Case& c : cases) {
    MonsterBench bench(kPair);
    Character& source = *bench.world.owned[0];
    Character& target = *bench.world.owned[1];
    // Both skills run against the same results, and that is where the second finds the summon
    // already requested.
    bench.fire(10842, source, &target, {&target});
    bench.fire(c.second, source, &target, {&source});
    EXPECT_EQ(bench.summons(), c.summons) << c.name;
  }
}

TEST(MonsterSkillsI, DrainTakesAQuarterOfTheHitAndHealsFifteen) {
  MonsterBench bench(kPair);
  Character& source = *bench.world.owned[0];
  Character& target = *bench.world.owned[1];
  // Starts from a hit of 11. Three quarters of it is 8.25, rounded up to 9, and the heal goes to
  // unit 1, the source.
  ASSERT_EQ(bench.fire(10080, source, &target, {&target}, 11), 1);
  EXPECT_EQ(bench.results.original()->damage, 9);  // ceil(8.25)
  EXPECT_EQ(bench.added(), (std::vector<std::string>{"1 heal 15 serious"}));
}

TEST(MonsterSkillsI, ThreeThefts) {
  MonsterBench bench(kPair);
  Character& source = *bench.world.owned[0];
  Character& target = *bench.world.owned[1];
  for (int n = 0; n < 3; ++n) ASSERT_EQ(bench.fire(10380, source, &target, {&target}), 1);
  // Every theft multiplies attack by 1.2, so three give 1.2 * 1.2 * 1.2 = 1.728. The tolerance
  // absorbs rounding in the repeated product.
  EXPECT_NEAR(source.getAttack().factor, 1.728, 1e-12);
  int strong = 0;
  source.state().statusEffects.forEach([&](battle::StatusKey, const platform::Json& r) {
    if (r.value("name", "") == "Strong") {
      ++strong;
      EXPECT_EQ(r["duration"], false);
    }
  });
  // The gains are three separate records, not one that is renewed, and none of them has a turn
  // limit.
  EXPECT_EQ(strong, 3);
}

TEST(MonsterSkillsI, CacaoBlastsConfuseCarriesTheHitsDamage) {
  MonsterBench bench({"EH", "H."});
  Character& source = *bench.world.owned[0];
  Character& target = *bench.world.owned[1];
  Character& other = *bench.world.owned[2];
  ASSERT_EQ(bench.fire(11350, source, &target, {&target, &other}, 13), 1);
  // Both units in the list get the full 13 of the hit; it is not shared out between them.
  for (Character* unit : {&target, &other}) {
    const auto* confuse = unit->getData(Status::Confuse);
    ASSERT_TRUE(confuse) << unit->getId();
    EXPECT_EQ((*confuse)["damage"], 13) << unit->getId();
  }
}

TEST(MonsterSkillsI, HoldsNameTheirHolderAndNeverWearOut) {
  struct Case {
    int offset;
    // True when the source ends up held as well, with its own record naming the target. In the
    // other cases the source must carry no hold.
    bool mutual;
  };
  for (const Case c : {Case{10082, false}, Case{11300, false}, Case{10160, true},
                       Case{10170, true}, Case{10350, false}, Case{10361, false},
                       Case{10370, false}}) {
    MonsterBench bench(kPair);
    Character& source = *bench.world.owned[0];
    Character& target = *bench.world.owned[1];
    // An older hold of three turns by some other unit stands first. The skill has to overwrite
    // both its holder and its duration, so a hold that was simply kept would fail below.
    target.make(Status::Hold, {{"duration", 3}, {"sourceId", 99}});
    bench.world.settle();
    ASSERT_EQ(bench.fire(c.offset, source, &target, {&target}), 1) << c.offset;
    const auto* held = target.getData(Status::Hold);
    ASSERT_TRUE(held) << c.offset;
    EXPECT_EQ((*held)["sourceId"], source.getId()) << c.offset;
    EXPECT_EQ((*held)["duration"], false) << c.offset;
    const auto* holding = source.getData(Status::Hold);
    EXPECT_EQ(holding != nullptr, c.mutual) << c.offset;
    // The pointer is null for the one-sided holds, so the record is read only where there is one.
    if (holding) {
      EXPECT_EQ((*holding)["sourceId"], target.getId()) << c.offset;
    }
  }
}

TEST(MonsterSkillsI, MutantPowerTurnsTheUnitBerserkAndGrowsIt) {
  MonsterBench bench(kPair);
  Character& source = *bench.world.owned[0];
  Character& target = *bench.world.owned[1];
  // Runs on a fresh bench because a summon marked earlier in the same action would keep this skill
  // from acting.
  ASSERT_EQ(bench.fire(10342, source, &target, {&target}), 1);
  EXPECT_EQ(source.state().aiInfo.id, C::AI::TYPES::BERSERK);
  EXPECT_DOUBLE_EQ(source.state().scale, 1.5);
  EXPECT_TRUE(source.state().flags.contains(UnitFlag::Mutagenic));
  EXPECT_DOUBLE_EQ(source.getAttack().factor, 2);
  EXPECT_DOUBLE_EQ(source.getHpMax().factor, 2);
}

TEST(MonsterSkillsI, TheChancyDischargeThundersTwice) {
  // The two skills are paired with the number of thunder sounds expected. fire reaches the action
  // itself, so the chance of 10822 and the modulus of 10172 play no part in the count.
  for (const auto& [offset, thunders] : {std::pair{10172, 1}, std::pair{10822, 2}}) {
    MonsterBench bench(kPair);
    Character& source = *bench.world.owned[0];
    Character& target = *bench.world.owned[1];
    ASSERT_EQ(bench.fire(offset, source, &target, {&target}), 1);
    // Counts exact matches of the whole line, so other sounds and display calls do not disturb the
    // number.
    EXPECT_EQ(std::count(bench.presenter.calls.begin(), bench.presenter.calls.end(),
                         "playSound playThunder1"),
              thunders)
        << offset;
  }
}

TEST(MonsterSkillsI, EverySkillCompletesOnceOnAPlainBoard) {
  for (int id : battle::skills::monsterAttackIds()) {
    // A second hero stands diagonally at 2,2, so skills that reach several units have more than
    // the main target to work on. The bench is new for every id, which keeps flags and marks from
    // carrying over.
    MonsterBench bench({"EH.", ".H."});
    Character& source = *bench.world.owned[0];
    Character& target = *bench.world.owned[1];
    // The target list comes from the board rather than being written by hand, so it holds whatever
    // stands in the source's zone.
    std::vector<Character*> list = source.getTokensWithinZoc();
    // fire takes the offset and not the full id, so ATTACK is subtracted again. One completion is
    // all that is asked here; the effects have their own tests.
    EXPECT_EQ(bench.fire(id - C::SKILLS::ATTACK, source, &target, list), 1) << id;
  }
}

}  // namespace
}  // namespace vostrel::testing
