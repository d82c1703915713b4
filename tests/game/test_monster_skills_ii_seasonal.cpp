// The seasonal event monsters' attack skills: the winter-holiday presents, garlands, ice,
// eggnog, mistletoe and bells, the ice-cream and the chocolate monster. One row per skill and
// path, then the marks, chains, draws and gates that a single row cannot show.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/units/skill_pipeline.hpp"
#include "monster_skill_bench.hpp"
#include "transcribed_skills.hpp"

namespace vostrel::testing {
namespace {

using namespace monster_bench;

namespace monster = battle::skills::monster;
namespace F = C::EFFECTS::FILTER;
namespace T = C::EFFECTS::TARGET;
using battle::ActionMark;
using battle::Status;
using battle::UnitFlag;

const std::vector<std::string> kPair{"EH."};
// Hero 3 stands below the source, so both heroes are in the source's zone.
const std::vector<std::string> kTwo{"EH", "H."};
const std::vector<std::string> kSplash{"EH.", ".H."};  // the second hero stands by the target
// The walls leave no free cell beside the source, so Multiply has nowhere to put a copy and must
// do nothing.
const std::vector<std::string> kWalledIn{"EH", "##"};
// The lower row is free, which gives Multiply its room.
const std::vector<std::string> kRoomAround{"EH.", "..."};
const std::vector<std::string> kLine{"EHHHH"};  // a chain of four from the target

std::string enemyTeam() { return std::to_string(C::TEAM::ENEMY); }

// The target list as the pipeline gathers it for the row the design text gives: the source's
// zone for ZOC and for ALL (whose reach is the zone), the target's zone without the target
// for SPLASH, then the row's filter.
std::vector<Character*> listFor(int offset, Character& source, Character& target) {
  // Read from the transcribed table and not from the specs under test, so a wrong target or filter
  // in a spec is not copied into the list.
  const platform::Json& row = skill_tables::monsterRow(offset);
  const int effectTarget = skill_tables::target(row);
  const int filter = skill_tables::filter(row);
  std::vector<Character*> list{&target};
  if (effectTarget == T::ZOC || effectTarget == T::ALL) list = source.getTokensWithinZoc();
  if (effectTarget == T::SPLASH) {
    list = target.getTokensWithinZoc();
    std::erase(list, &target);
  }
  // NOT_ALLY drops the source's allies and keeps neutrals; ENEMY drops both.
  if (filter == F::NOT_ALLY || filter == F::ENEMY) {
    std::erase_if(list, [&](const Character* u) {
      return source.isAlly(*u) || (filter == F::ENEMY && u->isNeutral());
    });
  }
  return list;
}

// Fires each row with the list from listFor, then compares hit, entries, statuses, summons, time
// and shown lines. It uses EXPECT throughout, so one failing row does not hide the rows after it.
void runSeasonal(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MonsterBench bench(c.board);
    Character& source = *bench.world.owned.at(0);
    Character& target = *bench.world.owned.at(1);
    Scene scene{bench, source, target};
    if (c.setup) c.setup(scene);
    // Statuses and flags from the setup must have settled first, or their own effects could mix
    // with those of the skill.
    bench.world.settle();
    EXPECT_EQ(bench.fire(c.offset, source, &target, listFor(c.offset, source, target)), 1);
    EXPECT_EQ(bench.hitCancelled(), c.cancelled);
    EXPECT_EQ(bench.added(), c.entries);
    // Sorted on both sides because the order of statuses is no part of the rule. The damage
    // entries above are compared as they stand, so their order does count.
    EXPECT_EQ(sorted(bench.statuses()), sorted(c.statuses));
    EXPECT_EQ(bench.summons(), c.summons);
    EXPECT_EQ(bench.doneAt, c.doneAt);
    // Checks that the line was shown at some point. Order is left to the tests that look up
    // positions in the calls.
    for (const std::string& line : c.shows) EXPECT_TRUE(bench.shown(line)) << line;
  }
}

// A duration of false holds for good. Unit 9 is on none of these boards, so the Hold clearly comes
// from someone other than the source.
void holdByOther(Scene& s) { give(s.target, Status::Hold, {{"duration", false}, {"sourceId", 9}}); }
// The target refuses new statuses, yet the skill around them goes on: the mistletoe's SECRET SANTA
// still cancels the hit and still takes its 2500.
void immutable(Scene& s) { give(s.target, Status::Immutable); }

TEST(MonsterSkillsII, PresentsGarlandsAndIceDoWhatTheirPathSays) {
  const std::string ice = sc("ice");
  // SECRET SANTA refuses in two ways. A target that already carries a bomb stops it at the start,
  // with the hit left standing and completion at 0. An immutable target lets it play to the end,
  // without a bomb at the end of it. DARK SHUB after Deep Wounds is of the first kind: no entries
  // and no cancelled hit.
  const std::vector<Case> cases{
      {"GARLAND's CURSE frees and holds the target", 10900, kPair, holdByOther, true, {},
       {"2:Hold"}, {}, 0, {"playSound playGarland", "displayBanner 1 GARLAND's\nCURSE cyan"}},
      {"GARLAND's CURSE holds the zone too", 10900, kTwo, {}, true, {}, {"2:Hold", "3:Hold"}, {},
       0, {}},
      {"DARK SHUB after Deep Wounds", 10901, kTwo,
       [](Scene& s) { s.bench.results.skillMarks.insert(ActionMark::DeepWounds); }, false, {}, {},
       {}, 0, {}},
      {"DARK SHUB", 10901, kTwo, {}, true, {"2 hit 11 ice", "3 hit 11 ice"}, {}, {}, 500,
       {"displayBanner 1 DARK\nSHUB " + ice, "playSound playDarkShug",
        "displayEffect 1 14 " + ice + " 95.000000"}},
      {"ICE BLAST", 10912, kTwo, {}, true, {"2 hit 11 ice", "3 hit 11 ice"}, {}, {}, 500,
       {"displayBanner 1 ICE\nBLAST " + ice, "playSound playThunder1", "displayEffect 1 3 " + ice}},
      {"MISSILE TOE", 10881, kPair, {}, true, {"2 blast normal -"}, {}, {}, 0,
       {"playSound playMissileLock", "displayBanner 1 MISSILE\nTOE " + sc("fire"),
        "displayProjectile 1>2 xmaspresent "}},
      {"SECRET SANTA on a bombed target", 10880, kPair,
       [](Scene& s) { give(s.target, Status::Bomb); }, false, {}, {"2:Bomb"}, {}, 0, {}},
      {"SECRET SANTA", 10880, kPair, {}, true, {}, {"2:Bomb"}, {}, 2500,
       {"displayBanner 1 SECRET\nSANTA red", "playSound playSetBomb"}},
      {"the mistletoe's SECRET SANTA", 10910, kPair, {}, true, {}, {"2:Bomb"}, {}, 2500, {}},
      {"SECRET SANTA on an immutable lone target", 10910, kPair, immutable, true, {},
       {"2:Immutable"}, {}, 2500, {}},
  };
  runSeasonal(cases);
}

TEST(MonsterSkillsII, RevellersDoWhatTheirPathSays) {
  const std::string sonic = sc("sonic");
  // NAUGHTY NICE turns on the target's kills: with none it gets a Delta, with one the quarter
  // share is added as an entry. SLAY BELLS repeats the latest hit on the target: after the 20
  // appended in the setup it adds a sonic hit of 20, not of 11. EGG NOGGIN makes the source dizzy
  // along with the target.
  const std::vector<Case> cases{
      {"EGG NOGGIN", 10890, kPair, {}, false, {}, {"1:Dizzy", "2:Dizzy"}, {}, 0,
       {"displayBanner 1 EGG\nNOGGIN yellow", "playSound playCuckoo"}},
      {"NAUGHTY NICE without kills", 10891, kPair, {}, false, {}, {"2:Delta()"}, {}, 0,
       {"playSound playsantaGrem", "displayEffect 2 33 red", "displayMessage 2 NICE! green",
        "displayMessage 2 DEF+20% green"}},
      {"NAUGHTY NICE after a kill", 10891, kPair,
       [](Scene& s) { s.target.state().battleStats.totalKills = 1; }, false, {"2 ratio 0.25 -"},
       {"2:Delta()"}, {}, 0,
       {"displayEffect 2 18 green", "displayMessage 2 NAUGHTY! red",
        "displayMessage 2 DEF-20% red"}},
      {"SLAY BELLS on a lone target", 10920, kPair, {}, true, {"2 hit 11 sonic"},
       {"2:SonicWeak"}, {}, 0,
       {"playSound playSleighBell", "displayMessage 1 SLAY\nBELLS " + sonic,
        "displayBanner 2 DEAF " + sonic}},
      {"SLAY BELLS with a neighbour", 10920, kSplash, {}, true, {"2 hit 11 sonic"},
       {"2:SonicWeak", "3:SonicWeak"}, {}, 0, {"displayBanner 3 DEAF " + sonic}},
      {"SLAY BELLS after a later hit on the target", 10920, kPair,
       [](Scene& s) { monster::appendDamage(s.bench.results, s.target, 20); }, true,
       {"2 hit 20 -", "2 hit 20 sonic"}, {"2:SonicWeak"}, {}, 0, {}},
      {"UNDER THE MISTLETOE", 10911, kPair, {}, false, {}, {"2:Confuse"}, {}, 0,
       {"playSound playKissPop", "displayBanner 2 UNDER\nTHE\nMISTLETOE purple"}},
      {"UNDER THE MISTLETOE refused", 10911, kPair, immutable, false, {}, {"2:Immutable"}, {}, 0,
       {}},
  };
  runSeasonal(cases);
}

TEST(MonsterSkillsII, SweetsDoWhatTheirPathSays) {
  const std::string ice = sc("ice");
  // Both Multiply skills are held to this same summon line, so they cannot drift apart.
  const std::string copy = "10010@1 team " + enemyTeam() + " at -";
  // Opposites cancel out. On a hot, hasted target the scoop takes Hot and Haste away and adds
  // neither Cold nor Slow, so no status is left; on a slow one Sweet Heart removes Slow and leaves
  // Confuse alone. Frozen Deluxe hits three links of the line, yet holds just the first, unit 2.
  const std::vector<Case> cases{
      {"Ice-cream Scoop", 10960, kPair, {}, true, {"2 hit 5.5 ice"}, {"2:Cold", "2:Slow"}, {}, 0,
       {"displayMessage 1 Ice-cream\nScoop " + ice, "playSound playShadowWalker",
        "displayProjectile 1>2 light " + ice}},
      {"Ice-cream Scoop on a hot, hasted target", 10960, kPair,
       [](Scene& s) {
         give(s.target, Status::Hot);
         give(s.target, Status::Haste);
       },
       true, {"2 hit 5.5 ice"}, {}, {}, 0, {}},
      {"Ice-cream Scoop refused", 10960, kPair, immutable, true, {"2 hit 5.5 ice"},
       {"2:Immutable"}, {}, 0, {}},
      {"Sweet Heart", 11280, kPair, {}, false, {}, {"2:Confuse", "2:Haste"}, {}, 0,
       {"displayMessage 1 Sweet Heart orange", "displayProjectile 1>2 light pink"}},
      {"Sweet Heart on a slow target", 11280, kPair, [](Scene& s) { give(s.target, Status::Slow); },
       false, {}, {"2:Confuse"}, {}, 0, {}},
      {"Choco Fondue", 11282, kPair, {}, false, {}, {"2:Delta(Choco Fondue)"}, {}, 0,
       {"playSound playLiquid", "displayMessage 1 Choco Fondue orange",
        "displayMessage 2 Move\n-2 orange"}},
      {"Multiply walled in", 10961, kWalledIn, {}, false, {}, {}, {}, 0, {}},
      {"Multiply once multiplied", 11281, kRoomAround,
       [](Scene& s) { s.source.state().flags.insert(UnitFlag::Summon); }, false, {}, {}, {}, 0,
       {}},
      {"Multiply", 10961, kRoomAround, {}, true, {}, {}, {copy}, 0,
       {"displayBanner 1 Multiply green"}},
      {"the chocolate Multiply", 11281, kRoomAround, {}, true, {}, {}, {copy}, 0, {}},
      {"Frozen Deluxe on a lone target", 10962, kPair, {}, true, {"2 hit 6 ice"}, {"2:Hold"}, {}, 0,
       {"putOnStage 1 2", "displayBanner 1 Frozen\nDeluxe cyan", "showTurningIcon 1 snow  1500 #1",
        "playSound playIcicleNeedle", "hopIcon #1>2 +0", "fadeOutIcon #1 +500 250"}},
      {"Frozen Deluxe on a held target", 10962, kPair, holdByOther, true, {"2 hit 6 ice"},
       {"2:Hold"}, {}, 0, {}},
      {"Frozen Deluxe down a line of four", 10962, kLine, {}, true,
       {"2 hit 6 ice", "3 hit 6 ice", "4 hit 6 ice"}, {"2:Hold"}, {}, 0,
       {"putOnStage 1 2 3 4", "hopIcon #1>3 +500", "hopIcon #1>4 +1000",
        "fadeOutIcon #1 +1500 250"}},
  };
  runSeasonal(cases);
}

// A unit's Hold record after the skill, fired at a target held for good by another unit.
TEST(MonsterSkillsII, SweetsAndGarlandsReplaceAHoldByOneOfOneTurn) {
  for (int offset : {10900, 10962}) {
    MonsterBench bench(kPair);
    Character& source = *bench.world.owned[0];
    Character& target = *bench.world.owned[1];
    // Held for good by a unit that is not on the board, so a Hold that was merely left alone would
    // show up in the checks.
    target.make(Status::Hold, {{"duration", false}, {"sourceId", 9}});
    bench.world.settle();
    ASSERT_EQ(bench.fire(offset, source, &target, {&target}), 1) << offset;
    const auto* held = target.getData(Status::Hold);
    ASSERT_TRUE(held) << offset;
    EXPECT_EQ((*held)["duration"], 1) << offset;
    // The old record named source 9. That it is gone shows the record was replaced as a whole:
    // changing the duration alone would have kept it.
    EXPECT_FALSE(held->contains("sourceId")) << offset;
  }
}

TEST(MonsterSkillsII, SweetsFreezeTheChainBeforeTheyHold) {
  MonsterBench bench(kLine);
  Character& source = *bench.world.owned[0];
  Character& target = *bench.world.owned[1];
  ASSERT_EQ(bench.fire(10962, source, &target, {&target}), 1);
  const auto& calls = bench.presenter.calls;
  // The position of a line's first appearance among the calls, for comparing which came earlier.
  const auto at = [&](const std::string& line) {
    return std::find(calls.begin(), calls.end(), line) - calls.begin();
  };
  // One needle as the icon pops up and one at each arrival but the last.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "playSound playIcicleNeedle"), 3);
  EXPECT_LT(at("hopIcon #1>2 +0"), at("hopIcon #1>3 +500"));
  EXPECT_LT(at("hopIcon #1>4 +1000"), at("fadeOutIcon #1 +1500 250"));
  // The Hold comes last, once the icon has left the final link, although unit 2 was the first one
  // the icon reached.
  EXPECT_LT(at("fadeOutIcon #1 +1500 250"), at("displayMessage 2 Hold red"));
}

TEST(MonsterSkillsII, RevellersLeaveTheDrinkerDizzyForTwoTurnsAndTheTargetAfresh) {
  MonsterBench bench(kPair);
  Character& source = *bench.world.owned[0];
  Character& target = *bench.world.owned[1];
  // A longer Dizzy than the skill gives, to see whether it is kept, lengthened or replaced.
  give(target, Status::Dizzy, {{"duration", 5}});
  bench.world.settle();
  ASSERT_EQ(bench.fire(10890, source, &target, {&target}), 1);
  // The source gets two turns. The target's five become one, so the skill starts its Dizzy anew
  // and does not keep the longer one.
  EXPECT_EQ((*source.getData(Status::Dizzy))["duration"], 2);
  EXPECT_EQ((*target.getData(Status::Dizzy))["duration"], 1);
}

TEST(MonsterSkillsII, RevellersJudgeByTheTargetsKills) {
  // One expected outcome for a number of kills: the target's defense factor, and whether the extra
  // share is added.
  struct Row {
    int kills;
    double defense;
    bool wounds;
  };
  // One kill and four kills give the same 0.8, so the skill asks whether there was a kill and not
  // how many.
  for (const Row row : {Row{0, 1.2, false}, Row{1, 0.8, true}, Row{4, 0.8, true}}) {
    MonsterBench bench(kPair);
    Character& source = *bench.world.owned[0];
    Character& target = *bench.world.owned[1];
    target.state().battleStats.totalKills = row.kills;
    ASSERT_EQ(bench.fire(10891, source, &target, {&target}), 1) << row.kills;
    // Compared with a tolerance of a few last digits, because factors such as 1.2 have no exact
    // binary form.
    EXPECT_DOUBLE_EQ(target.getDefense().factor, row.defense) << row.kills;
    EXPECT_FALSE(bench.hitCancelled()) << row.kills;
    // The attack is one entry, and the share for a target with kills is the second.
    ASSERT_EQ(bench.results.damageList.size(), row.wounds ? 2u : 1u) << row.kills;
    if (row.wounds) {
      const battle::DamageEntry& share = bench.results.damageList.back();
      EXPECT_EQ(share.damageRatio, 0.25);
      EXPECT_EQ(share.lethal, 0);  // light wounds only
    }
  }
}

TEST(MonsterSkillsII, SweetsStickTheTargetForThreeTurns) {
  MonsterBench bench(kPair);
  Character& source = *bench.world.owned[0];
  Character& target = *bench.world.owned[1];
  // Taken before the skill, so the test does not depend on how far this unit can move.
  const int before = target.getMovement();
  ASSERT_EQ(bench.fire(11282, source, &target, {&target}), 1);
  EXPECT_EQ(target.getMovement(), before - 2);
  // The duration is checked inside the callback, which would pass unseen if no record matched.
  // This flag makes a missing record fail.
  bool found = false;
  // Delta is shared by many changes, told apart by the name in the record, so the test searches by
  // status and name.
  target.state().statusEffects.forEach([&](battle::StatusKey key, const platform::Json& r) {
    if (key.status == Status::Delta && r.value("name", "") == "Choco Fondue") {
      found = true;
      EXPECT_EQ(r["duration"], 3);
    }
  });
  EXPECT_TRUE(found);
}

TEST(MonsterSkillsII, PresentsSecretSantaDrawsItsBombOnTheRulesStream) {
  // Three heroes in the zone: the bomb goes to one of them, the same one for the same seed.
  const std::vector<std::string> board{"HH", "EH"};
  std::set<int> bombed;
  // Twelve seeds, because a single one could draw the target by chance and would not show that
  // others can be drawn.
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    std::vector<int> runs;
    // Each seed is played twice on a new bench. Both runs must pick the same hero, which holds
    // only if the draw comes from the seeded stream.
    for (int replay = 0; replay < 2; ++replay) {
      MonsterBench bench(board);
      // Seeded just before the skill fires, so that both replays start the stream from the same
      // place.
      bench.world.random.rules().seed(seed);
      // Looked up by cell, since the monster stands in the second row and is not the first unit
      // read.
      Character& source = bench.world.at(1, 2);
      Character& target = bench.world.at(1, 1);
      const std::vector<Character*> list = source.getTokensWithinZoc();
      // The hero at (2,1) touches the source at a corner and counts as well.
      ASSERT_EQ(list.size(), 3u);
      ASSERT_EQ(bench.fire(10880, source, &target, list), 1);
      int carriers = 0;
      for (Character* unit : list) {
        // The carriers are counted, not merely found, so two bombs from one throw would fail too.
        if (unit->is(Status::Bomb)) {
          ++carriers;
          runs.push_back(unit->getId());
        }
      }
      EXPECT_EQ(carriers, 1) << seed;
    }
    // Must hold before the two ids are compared. A run without a carrier adds nothing, and the
    // indexes below would reach past the end.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], runs[1]) << seed;
    bombed.insert(runs[0]);
  }
  EXPECT_GT(bombed.size(), 1u);  // not always the target
}

TEST(MonsterSkillsII, PresentsSecretSantaLeavesAnotherBombAsItWas) {
  MonsterBench bench({"EH", "H."});
  Character& source = *bench.world.owned[0];
  Character& target = *bench.world.owned[1];
  Character& carrier = *bench.world.owned[2];
  // A damage of 7 marks this bomb, so a new one put in its place could be told from it.
  give(carrier, Status::Bomb, {{"damage", 7}});
  bench.world.settle();
  // The list holds the carrier alone, so the draw can fall on nobody else, while the target
  // carries no bomb that would stop the skill at the start.
  ASSERT_EQ(bench.fire(10910, source, &target, {&carrier}), 1);
  EXPECT_TRUE(bench.hitCancelled());
  EXPECT_EQ((*carrier.getData(Status::Bomb))["damage"], 7);
  // The bomb is not passed on to the target when the drawn unit already has one. The ordinary hit
  // is lost all the same.
  EXPECT_FALSE(target.is(Status::Bomb));
}

TEST(MonsterSkillsII, SeasonalMarksOfOneActionOrderTheSkills) {
  {
    // Both skills fire on the same results, so the mark set by the first is there for the second.
    SCOPED_TRACE("Deep Wounds then DARK SHUB");
    MonsterBench bench({"EH"});
    Character& source = *bench.world.owned[0];
    Character& target = *bench.world.owned[1];
    ASSERT_EQ(bench.fire(10240, source, &target, {&target}), 1);
    // Kept for comparison: DARK SHUB must add nothing to it, and its refusal leaves the ordinary
    // hit uncancelled.
    const std::vector<std::string> after = bench.added();
    ASSERT_EQ(bench.fire(10901, source, &target, {&target}), 1);
    EXPECT_EQ(bench.added(), after);
    EXPECT_FALSE(bench.hitCancelled());
  }
  {
    SCOPED_TRACE("Multiply then Mutant Power");
    // A board with free cells, since a walled-in Multiply would not act and so could not be what
    // holds Mutant Power back.
    MonsterBench bench(kRoomAround);
    Character& source = *bench.world.owned[0];
    Character& target = *bench.world.owned[1];
    ASSERT_EQ(bench.fire(10961, source, &target, {&target}), 1);
    ASSERT_EQ(bench.fire(10342, source, &target, {&target}), 1);
    // The flag is what Mutant Power would leave on the source, so its absence shows that the skill
    // was refused after Multiply in the same action.
    EXPECT_FALSE(source.state().flags.contains(UnitFlag::Mutagenic));
    EXPECT_EQ(bench.added(), std::vector<std::string>{});
  }
}

TEST(MonsterSkillsII, SweetsMultiplyOncePerUnitAndReplaceTheActionsSummons) {
  const std::string team = enemyTeam();
  MonsterBench bench({"EH.", "E.."});
  Character& first = *bench.world.owned[0];
  Character& hero = *bench.world.owned[1];
  // A second monster placed by the board, not one that Multiply made. It shows that the flag
  // belongs to the single unit and not to the kind.
  Character& copy = *bench.world.owned[2];
  ASSERT_EQ(bench.fire(10842, first, &hero, {&hero}), 1);  // We Are Legion calls a double
  ASSERT_EQ(bench.summons().size(), 1u);
  ASSERT_EQ(bench.fire(11281, first, &hero, {&hero}), 1);
  // Still one summon: Multiply has put its own in place of the double called above instead of
  // adding a second.
  EXPECT_EQ(bench.summons(), (std::vector<std::string>{"10010@1 team " + team + " at -"}));
  EXPECT_TRUE(first.state().flags.contains(UnitFlag::Summon));
  EXPECT_TRUE(bench.results.hasMark(ActionMark::Summon));

  battle::ActionResults next;
  // A new action: summons and marks are gone, while the first monster keeps its Summon flag.
  bench.results = std::move(next);
  ASSERT_EQ(bench.fire(11281, first, &hero, {&hero}), 1);
  // The flag alone now refuses the skill. The hit stays uncancelled, so the unit makes its
  // ordinary attack instead.
  EXPECT_EQ(bench.summons(), std::vector<std::string>{});
  EXPECT_FALSE(bench.hitCancelled());
  // A copy comes in with its own flag unset and may multiply once itself.
  EXPECT_FALSE(copy.state().flags.contains(UnitFlag::Summon));
  ASSERT_EQ(bench.fire(11281, copy, &hero, {&hero}), 1);
  EXPECT_EQ(bench.summons().size(), 1u);
}

// Runs the skill through the unit's pipeline, its chance lifted, with the attack's entry on
// the target; gives how often its apply ran.
struct PipelineRun {
  explicit PipelineRun(const std::vector<std::string>& board) : bench(board) {}

  // With realApply false the skill is merely counted, which is enough to test the gates. With true
  // the call goes on to the real skill, so its effects on the units can be checked too.
  int fire(int offset, Character& source, Character& target, bool realApply = false) {
    const int id = MonsterBench::id(offset);
    const battle::SkillEntry& entry = bench.table.at(id);
    // A rate of 2 is above any chance that can be rolled, so the roll cannot refuse the skill and
    // what remains is the gate under test.
    bench.world.model.skillOverrides[id] = {{"rate", 2}};
    int runs = 0;
    bench.world.skills.testSkills.add(id, entry.spec,
                                      [&runs, &entry, realApply](battle::SkillCall& call,
                                                                 Completion done) {
                                        ++runs;
                                        // The completion is handed over to the real skill, which
                                        // then has to call it. Calling done here as well would end
                                        // the effect twice.
                                        if (realApply) return entry.apply(call, done);
                                        done();
                                      });
    battle::DamageEntry attack;
    attack.target = &target;
    attack.damage = 11;
    bench.results.setOriginalDamage(attack);
    bench.results.effectsList = {battle::SkillRef::of(id)};
    int done = 0;
    source.applyEffects(&target, bench.results, [&done] { ++done; });
    // The presenter's clock runs first, as the real skill may wait for its cues; settle then lets
    // the rest of the world finish.
    bench.presenter.run();
    bench.world.settle();
    // The pipeline must complete once, also when the skill was held back and runs is 0.
    EXPECT_EQ(done, 1) << offset;
    return runs;
  }

  MonsterBench bench;
};

TEST(MonsterSkillsII, SeasonalEmptyWeatherRecordsFireInAnyWeather) {
  for (int offset : {10960, 11280, 11282, 10962}) {
    PipelineRun run(kPair);
    // The mission now says no to any weather asked for, so a skill that runs did not ask.
    run.bench.world.mission.weatherMatches = false;
    Character& source = *run.bench.world.owned[0];
    // The record is there but empty. It names no weather, and the pipeline must not take it for a
    // demand that fails.
    EXPECT_EQ(run.bench.table.at(MonsterBench::id(offset)).spec["environment"],
              platform::Json::object())
        << offset;
    EXPECT_EQ(run.fire(offset, source, *run.bench.world.owned[1]), 1) << offset;
  }
}

TEST(MonsterSkillsII, SeasonalGatesDecideThroughThePipeline) {
  std::vector<int> blasts;
  for (int action = 1; action <= 4; ++action) {
    PipelineRun run(kPair);
    Character& source = *run.bench.world.owned[0];
    // ICE BLAST goes by the count of actions: of 1 to 4 it runs on 2 and 4, the even ones.
    source.state().battleStats.totalActions = action;
    if (run.fire(10912, source, *run.bench.world.owned[1])) blasts.push_back(action);
  }
  EXPECT_EQ(blasts, (std::vector<int>{2, 4}));

  // Multiply waits until the unit is below half its hit points.
  for (const auto& [wounded, fires] : {std::pair{0.4, 0}, std::pair{0.5, 0}, std::pair{0.6, 1}}) {
    PipelineRun run(kRoomAround);
    Character& source = *run.bench.world.owned[0];
    // Red counts the hit points lost. With 0.6 of them lost, 0.4 remain and Multiply fires; with
    // 0.5 lost exactly half remain, which is not below half, so it waits.
    source.state().hp.red = wounded * source.getHpMax().number();
    EXPECT_EQ(run.fire(10961, source, *run.bench.world.owned[1]), fires) << wounded;
  }
  {
    // Choco Fondue is a melee skill; MISSILE TOE is thrown from outside the zone.
    PipelineRun near(kPair), far({"E.H"});
    EXPECT_EQ(near.fire(11282, *near.bench.world.owned[0], *near.bench.world.owned[1]), 1);
    // The same unit and target as just before, so the refusal comes from the distance that this
    // skill asks for.
    EXPECT_EQ(near.fire(10881, *near.bench.world.owned[0], *near.bench.world.owned[1]), 0);
    EXPECT_EQ(far.fire(10881, *far.bench.world.owned[0], *far.bench.world.owned[1]), 1);
  }
}

TEST(MonsterSkillsII, PresentsGarlandsCurseHoldsATargetOutsideTheZoneAndTheZone) {
  // The source at (1,1); the target two cells off; one hero inside the zone, one outside.
  PipelineRun run({"E.H", "H..", "..H"});
  Character& source = run.bench.world.at(1, 1);
  Character& target = run.bench.world.at(3, 1);
  Character& inside = run.bench.world.at(1, 2);
  Character& away = run.bench.world.at(3, 3);
  // True runs the skill itself, with the list that the pipeline gathers. The target at (3,1) is
  // outside the zone of the source and must be held all the same.
  ASSERT_EQ(run.fire(10900, source, target, true), 1);
  ASSERT_TRUE(target.is(Status::Hold));
  EXPECT_EQ((*target.getData(Status::Hold))["duration"], 1);
  ASSERT_TRUE(inside.is(Status::Hold));
  EXPECT_EQ((*inside.getData(Status::Hold))["duration"], 1);
  // At (3,3) this hero is two cells from the source. It stands outside the zone and was not
  // attacked, so nothing may reach it.
  EXPECT_FALSE(away.is(Status::Hold));
  EXPECT_FALSE(source.is(Status::Hold));
  EXPECT_EQ(target.getDamage(), 0);  // the ordinary hit was cancelled
}

TEST(MonsterSkillsII, SeasonalSpecsFollowTheirTable) {
  MonsterBench bench(kPair);
  const auto spec = [&](int offset) { return bench.table.at(MonsterBench::id(offset)).spec; };
  // ICE here is the kind given in the spec, although the skill deals no damage of its own in the
  // rows above.
  EXPECT_EQ(spec(10900)["kind"], "ice");
  EXPECT_EQ(spec(10900)["rate"], 0.9);
  EXPECT_EQ(spec(10900)["reach"], C::EFFECTS::REACH::ZOC);
  // SECRET SANTA stands under two offsets, and Multiply likewise further down. Comparing whole
  // specs catches a change made to one of the pair alone.
  EXPECT_EQ(spec(10880), spec(10910));
  EXPECT_EQ(spec(10880)["isStaged"], false);
  EXPECT_EQ(spec(10962)["isStaged"], true);
  EXPECT_EQ(spec(10961), spec(11281));
  // The condition behind the gate tested above: the unit itself must have fallen below half its
  // hit points.
  EXPECT_EQ(spec(10961)["conditions"]["self"], C::EFFECTS::CONDITIONS::NOT_HEALTHY);
  // No chance is given, so what decides on ICE BLAST is the count of actions.
  EXPECT_FALSE(spec(10912).contains("rate"));
  // Not the same as the empty record of the sweets: here the key itself is missing.
  EXPECT_FALSE(spec(10900).contains("environment"));
  // An empty record and a weather to avoid cannot both stand in one row.
  monster::SpecRow both = *monster::findRow(10960);
  // Changes a copy of the row, so the table other tests read stays as it is.
  both.notWeather = C::ENVIRONMENT::RAIN;
  EXPECT_THROW(monster::checkRow(both), std::invalid_argument);
}

TEST(MonsterSkillsII, SeasonalSkillsEachCompleteOnceWhateverTheBoard) {
  const std::vector<std::vector<std::string>> boards{kPair, kWalledIn, kLine, {"EH", "Hn"}};
  // Taken from the spec table, so a new seasonal row is tried on each board as soon as it is
  // added.
  for (const monster::SpecRow& row : monster::seasonalSpecs()) {
    for (const auto& board : boards) {
      MonsterBench bench(board);
      Character& source = *bench.world.owned[0];
      Character& target = *bench.world.owned[1];
      source.state().hp.red = 0.6 * source.getHpMax().number();
      // A refusal counts as well: on the walled-in board Multiply has no room, and it must still
      // report back once.
      EXPECT_EQ(bench.fire(row.offset, source, &target, listFor(row.offset, source, target)), 1)
          << row.offset << " on " << board.front();
    }
  }
}

}  // namespace
}  // namespace vostrel::testing
