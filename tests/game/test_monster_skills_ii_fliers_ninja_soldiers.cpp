// The fliers', ninja clan's, marksmen's, grenadiers' and agents' attack skills: one row per
// skill and path, then the marks and flags that order them, the moves, and the numbers.
#include <gtest/gtest.h>


#include "battle/skills/monster_kit_chain.hpp"
#include "monster_skill_bench.hpp"

namespace vostrel::testing {
namespace {

using namespace monster_bench;

namespace monster = battle::skills::monster;
using battle::ActionMark;
using battle::Status;
using battle::UnitFlag;

// Units are numbered in reading order, so E is unit 1, the source, and H unit 2, the target. The
// rows' "2:Burn" or "1 move" refer to these numbers.
const std::vector<std::string> kPair{"EH."};
const std::vector<std::string> kApart{"E.H"};  // the target two cells off, outside the zone
// Hero 3 stands below the target, where a grenade thrown at unit 2 reaches it as well.
const std::vector<std::string> kSplash{"EH.", ".H."};
// Four heroes in a row, one more than the shuriken links: units 2, 3 and 4 are hit and unit 5 is
// left out.
const std::vector<std::string> kLongChain{"EHHHH"};

// The source stands at (1,1), so a start at (2,1) differs from its place and counts as a move. On
// kApart that cell is the empty one between source and target.
void moved(Scene& s) {  // the turn began one cell to the right
  s.source.state().preI = 2;
  s.source.state().preJ = 1;
}
// Start and present cell are the same, which Fly By and Slash & Run must answer by doing nothing
// at all.
void stayed(Scene& s) {
  s.source.state().preI = s.source.state().i;
  s.source.state().preJ = s.source.state().j;
}
// The two shots and the four grenades share this one mark, so setting it beforehand looks to each
// of them as if another had already acted in this action.
void marked(Scene& s) { s.bench.results.skillMarks.insert(ActionMark::Grenade); }
void object(Scene& s) { give(s.target, Status::Object); }
// The flag sits on the unit and not in the action's results, so it outlasts the action. The flag
// comes first in the parameters, so a row wraps the call in a lambda that takes the scene alone.
void flagged(UnitFlag flag, Scene& s) { s.source.state().flags.insert(flag); }

TEST(MonsterSkillsII, FliersDoWhatTheirPathSays) {
  // A row reads: name, offset, board, setup, whether the ordinary hit is cancelled, damage
  // entries, statuses, summons, the time of completion, and lines that must have been shown. Fly
  // By has two refusals, a unit that stayed and one with no turn start set, and neither may add a
  // move.
  const std::vector<Case> cases{
      {"Drain", 10800, kPair, {}, false, {"1 heal 15 serious"}, {}, {}, 200,
       {"playSound playBite", "displayBanner 1 Drain magenta", "tintOutline 2 red",
        "displayProjectile 2>1 light red", "restoreOutline 2"}},
      {"Flames", 10811, kPair, {}, false, {}, {"2:Burn"}, {}, 0,
       {"displayBanner 1 Flames orangeRed"}},
      {"Fly By of a unit that has not moved", 10802, kApart, stayed, false, {}, {}, {}, 0, {}},
      {"Fly By without a turn start", 10802, kApart, {}, false, {}, {}, {}, 0, {}},
      {"Fly By", 10802, kApart, moved, false, {"1 move"}, {}, {}, 0,
       {"displayBanner 1 Fly By red"}},
      {"Slash & Run of a unit that has not moved", 10790, kApart, stayed, false, {}, {}, {}, 0,
       {}},
      {"Slash & Run", 10790, kApart, moved, false, {"1 move"}, {}, {}, 0,
       {"displayBanner 1 Slash\n& Run red"}},
  };
  runCases(cases);
}

TEST(MonsterSkillsII, NinjaAndAgentsDoWhatTheirPathSays) {
  // The Hold is there before the skill fires. Enchain and Cuffs must then leave one Hold on the
  // target and complete at once.
  const auto held = [](Scene& s) { give(s.target, Status::Hold, {{"duration", 3}}); };
  // The chain-sickle reaches two cells: past the zone, within the melee range.
  const auto sickle = [](Scene& s) { s.source.state().stats["range"] = 2; };
  // Takes the sickle's setup along, because without a range of 2 the target on kApart would be out
  // of reach. The status stops the pull alone: the entry changes from "2 lunge move" to "2 lunge"
  // and the hit of 5.5 stays.
  const auto immovable = [sickle](Scene& s) {
    sickle(s);
    give(s.target, Status::Immovable);
  };
  // The shuriken's hits fit the ratios 0.5, 0.4 and 0.3 of an attack of 11, rounded up: 5.5 gives
  // 6, 4.4 gives 5 and 3.3 gives 4. Hops start 500 apart and the icon fades 500 after the last one
  // starts, so one link fades at +500 and three links at +1500.
  const std::vector<Case> cases{
      {"Kusari Gama", 10740, kApart, sickle, true, {"2 lunge move", "2 hit 5.5 -"}, {}, {}, 0,
       {"displayBanner 1 Kusari\nGama red"}},
      {"Kusari Gama on the immovable", 10740, kApart, immovable, true, {"2 lunge", "2 hit 5.5 -"},
       {"2:Immovable"}, {}, 0, {"displayMessage 2 Immovable red"}},
      {"Enchain on the held", 10741, kPair, held, false, {}, {"2:Hold"}, {}, 0, {}},
      {"Enchain", 10741, kPair, {}, false, {}, {"2:Hold"}, {}, 0,
       {"displayBanner 1 Enchain red"}},
      {"Cuffs on the held", 11100, kPair, held, false, {}, {"2:Hold"}, {}, 0, {}},
      {"Cuffs", 11100, kPair, {}, false, {}, {"2:Hold"}, {}, 0, {"displayBanner 1 Cuffs red"}},
      {"the guard breaker", 11101, kPair, {}, false, {}, {"2:BrokenShields"}, {}, 0, {}},
      {"the guard breaker on an object", 11101, kPair, object, false, {}, {"2:Object"}, {}, 0,
       {}},
      {"FUMA SHURIKEN on a lone target", 10792, kPair, {}, false, {"2 hit 6 -"}, {}, {}, 0,
       {"putOnStage 1 2", "displayBanner 1 FUMA\nSHURIKEN cyan",
        "showTurningIcon 1 fumaShuriken  500 #1", "hopIcon #1>2 +0",
        "fadeOutIcon #1 +500 250"}},
      {"FUMA SHURIKEN along three links of four", 10792, kLongChain, {}, false,
       {"2 hit 6 -", "3 hit 5 -", "4 hit 4 -"}, {}, {}, 0,
       {"putOnStage 1 2 3 4", "hopIcon #1>4 +1000", "fadeOutIcon #1 +1500 250"}},
  };
  runCases(cases);
}

TEST(MonsterSkillsII, SoldiersDoWhatTheirPathSays) {
  // A knocked-out target stops Sniper entirely, while SHARP SHOOTER still gives the source its own
  // Delta and leaves out the target's wound.
  const auto knockedOut = [](Scene& s) { s.target.setKO(); };
  // If the target is blind already the grenade is not thrown: the ordinary hit stands and hero 3
  // is not blinded either. Tear Gas treats an intoxicated target the same way.
  const auto blind = [](Scene& s) { give(s.target, Status::Blind); };
  const auto drunk = [](Scene& s) { give(s.target, Status::Intoxicate); };
  // Ice Grenade still blasts a hot target, but the row expects no status afterwards: Hot is taken
  // away and Cold is not put in its place.
  const auto hot = [](Scene& s) { give(s.target, Status::Hot); };
  const std::string sonic = sc("sonic");
  // The rows fire the skill directly, past the pipeline's gates. That is why Sniper works here on
  // kPair, although the gate test further down refuses it beside a hero. A grenade that is thrown
  // cancels the ordinary hit; the two shots leave it standing, and so does a grenade that is
  // refused.
  const std::vector<Case> cases{
      {"Sniper at a knocked-out target", 10780, kPair, knockedOut, false, {}, {"2:KO"}, {}, 0,
       {}},
      {"Sniper after a shot", 10780, kPair, marked, false, {}, {}, {}, 0, {}},
      {"Sniper", 10780, kPair, {}, false, {}, {"1:Delta(Sniper)"}, {}, 0,
       {"showTurningIcon 2 target yellowDark 2000 #1", "displayBanner 1 Sniper yellow",
        "dismissIcon #1", "displayMessage 1 DAMAGE\n+20% yellow"}},
      {"SHARP SHOOTER after a shot", 10860, kPair, marked, false, {}, {}, {}, 0, {}},
      {"SHARP SHOOTER", 10860, kPair, {}, false, {}, {"1:Delta(Sharp Shooter)", "2:Delta(Wounded)"},
       {}, 0,
       {"displayBanner 1 SHARP\nSHOOTER yellow", "displayMessage 1 PIERCE\n+20 yellow",
        "playSound playMachinegun", "playSkillEffect 1 muzzle yellow x4",
        "displayMessage 2 MOVE\n-1 red"}},
      {"SHARP SHOOTER at an object", 10860, kPair, object, false, {},
       {"1:Delta(Sharp Shooter)", "2:Object"}, {}, 0, {"playSkillEffect 1 muzzle yellow x4"}},
      {"SHARP SHOOTER at a knocked-out target", 10860, kPair, knockedOut, false, {},
       {"1:Delta(Sharp Shooter)", "2:KO"}, {}, 0, {}},
      {"Flash Grenade at the blind", 10781, kSplash, blind, false, {}, {"2:Blind"}, {}, 0, {}},
      {"Flash Grenade after a shot", 10781, kSplash, marked, false, {}, {}, {}, 0, {}},
      {"Flash Grenade thrown before", 10781, kSplash,
       [](Scene& s) { flagged(UnitFlag::DidFlashGrenade, s); }, false, {}, {}, {}, 0, {}},
      {"Flash Grenade", 10781, kSplash, {}, true, {}, {"2:Blind", "3:Blind"}, {}, 0,
       {"displayMessage 1 Flash\nGrenade " + sonic, "displayProjectile 1>2 2703 ",
        "playSound playFlashBang", "fadeInOut white 50 50", "fadeInOut yellow 150 150"}},
      {"Tear Gas at the intoxicated", 10861, kSplash, drunk, false, {}, {"2:Intoxicate"}, {}, 0,
       {}},
      {"Tear Gas thrown before", 10861, kSplash,
       [](Scene& s) { flagged(UnitFlag::DidTearGrenade, s); }, false, {}, {}, {}, 0, {}},
      {"Tear Gas", 10861, kSplash, {}, true, {}, {"2:Intoxicate", "3:Intoxicate"}, {}, 0,
       {"displayMessage 1 Tear\nGas " + sc("green"), "displayProjectile 1>2 2901 ",
        "playSound playTearGas"}},
      {"Frag Grenade after a shot", 10782, kSplash, marked, false, {}, {}, {}, 0, {}},
      {"Frag Grenade thrown before", 10782, kSplash,
       [](Scene& s) { flagged(UnitFlag::DidFragGrenade, s); }, false, {}, {}, {}, 0, {}},
      {"Frag Grenade", 10782, kSplash, {}, true, {"2 blast normal 11"}, {}, {}, 500,
       {"displayMessage 1 Frag\nGrenade " + sc("fire"), "displayProjectile 1>2 2800 ",
        "playSound playFragGrenade"}},
      {"Ice Grenade thrown before", 10952, kSplash,
       [](Scene& s) { flagged(UnitFlag::DidIceGrenade, s); }, false, {}, {}, {}, 0, {}},
      {"Ice Grenade", 10952, kSplash, {}, true, {"2 blast ice 11"}, {"2:Cold"}, {}, 0,
       {"displayMessage 1 Ice\nGrenade " + sc("ice"), "displayProjectile 1>2 2801 ",
        "playSound playFragGrenade"}},
      {"Ice Grenade on the hot", 10952, kSplash, hot, true, {"2 blast ice 11"}, {}, {}, 0, {}},
  };
  runCases(cases);
}

TEST(MonsterSkillsII, SoldiersActOnceAnActionAndThrowEachGrenadeOnceABattle) {
  // The six skills that set the Grenade mark. They are tried in both orders and also each after
  // itself, which makes 36 pairs.
  const int acts[] = {10780, 10860, 10781, 10861, 10782, 10952};
  for (int first : acts) {
    for (int second : acts) {
      SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second));
      // A new bench for each pair, since marks in the results and flags on the source would
      // otherwise carry over and refuse the next pair's first skill.
      MonsterBench bench(kSplash);
      bench.world.mission.battleWeather.light = C::ENVIRONMENT::DARK;
      Character& source = *bench.world.owned[0];
      Character& target = *bench.world.owned[1];
      Character& other = *bench.world.owned[2];
      ASSERT_EQ(bench.fire(first, source, &target, {&other}), 1);
      EXPECT_TRUE(bench.results.hasMark(ActionMark::Grenade));
      // What the first skill left behind is the measure for the second. Comparing with it, not
      // with fixed values, lets one check serve for shots and grenades alike.
      const auto entries = bench.added();
      const auto statuses = bench.statuses();
      const bool cancelled = bench.hitCancelled();
      // Fired on the same results, so the mark still stands. The refused skill must nevertheless
      // complete once, or the action would never go on.
      ASSERT_EQ(bench.fire(second, source, &target, {&other}), 1);
      EXPECT_EQ(bench.added(), entries);
      EXPECT_EQ(bench.statuses(), statuses);
      EXPECT_EQ(bench.hitCancelled(), cancelled);
    }
  }
  // A new action: the shot is free again, but a grenade kind once thrown stays spent.
  MonsterBench bench(kSplash);
  Character& source = *bench.world.owned[0];
  Character& target = *bench.world.owned[1];
  ASSERT_EQ(bench.fire(10782, source, &target, {}), 1);
  EXPECT_TRUE(source.state().flags.contains(UnitFlag::DidFragGrenade));
  for (int grenade : {10782, 10952}) {
    // New results drop the marks and the cancelled hit of the last action, while the source keeps
    // its flags. Only the flags can therefore refuse a grenade from here on.
    bench.results = battle::ActionResults{};
    ASSERT_EQ(bench.fire(grenade, source, &target, {}), 1);
    // The cancelled hit tells whether the grenade was thrown: false for the frag grenade, spent
    // above, and true for the ice grenade, which has its own flag.
    EXPECT_EQ(bench.hitCancelled(), grenade == 10952) << grenade;
  }
  EXPECT_TRUE(source.state().flags.contains(UnitFlag::DidIceGrenade));
}

TEST(MonsterSkillsII, TearGasLaysItsCloudInPlaceOfTheSmoke) {
  namespace Kind = C::BOARD_EFFECTS::KINDS;
  MonsterBench bench(kSplash);
  Character& source = *bench.world.owned[0];
  Character& target = *bench.world.owned[1];
  // Both effects lie on the target's cell, the smoke first and the fire second. The order shows
  // afterwards what happened to each.
  bench.world.mission.lay({.effectsKind = Kind::SMOKE, .subKind = C::STATUS::INTOXICATE}, 2, 1);
  bench.world.mission.lay({.effectsKind = Kind::FIRE}, 2, 1);
  // The list is empty, so the cloud and the status must come from the target itself.
  ASSERT_EQ(bench.fire(10861, source, &target, {}), 1);
  const auto at = bench.world.mission.effectsAt(2, 1);
  // Still two effects: the old smoke is gone, the fire has moved up to the front, and the new
  // cloud stands behind it. A count of three would mean that clouds pile up.
  ASSERT_EQ(at.size(), 2u);
  EXPECT_EQ(at[0]->effectsKind, Kind::FIRE);
  const battle::BoardEffect& cloud = *at[1];
  EXPECT_EQ(cloud.effectsKind, Kind::SMOKE);
  EXPECT_TRUE(battle::isCloud(cloud, C::STATUS::INTOXICATE));
  EXPECT_EQ(cloud.waves, 2);
  EXPECT_TRUE(target.is(Status::Intoxicate));
}

TEST(MonsterSkillsII, DrainTakesAQuarterOffEveryHitOnTheTarget) {
  MonsterBench bench(kPair);
  Character& source = *bench.world.owned[0];
  Character& target = *bench.world.owned[1];
  battle::DamageEntry earlier;
  earlier.target = &target;
  earlier.damage = 20;
  // Aimed at the source, this hit is the control: Drain must leave its 20 alone.
  battle::DamageEntry elsewhere;
  elsewhere.target = &source;
  elsewhere.damage = 20;
  battle::DamageEntry attack;
  attack.target = &target;
  attack.damage = 11;
  // Set before the other two are added, so that the list holds the attack at 0, the earlier hit at
  // 1 and the one elsewhere at 2, as the checks below expect.
  bench.results.setOriginalDamage(attack);
  bench.results.damageList.push_back(earlier);
  bench.results.damageList.push_back(elsewhere);
  ASSERT_EQ(bench.fire(10800, source, &target, {&target}), 1);
  EXPECT_EQ(bench.results.original()->damage, 9);  // ceil(8.25)
  // Three quarters of 20. The attack's own 11 gives 8.25 and is rounded up to 9.
  EXPECT_EQ(bench.results.damageList[1].damage, 15);
  EXPECT_EQ(bench.results.damageList[2].damage, 20);
  // The heal is a further entry, appended behind the hits it was drawn from.
  EXPECT_EQ(bench.results.damageList.back().heal, 15);
}

TEST(MonsterSkillsII, NinjaChainsHoldForATurnWithNoHolder) {
  for (int offset : {10741, 11100}) {
    MonsterBench bench(kPair);
    Character& source = *bench.world.owned[0];
    Character& target = *bench.world.owned[1];
    ASSERT_EQ(bench.fire(offset, source, &target, {&target}), 1);
    // A null pointer when the target is not held, hence the ASSERT before it is read.
    const auto* held = target.getData(Status::Hold);
    ASSERT_TRUE(held) << offset;
    EXPECT_EQ((*held)["duration"], 1) << offset;
    // Without a source the Hold is tied to no unit and has just its one turn to run.
    EXPECT_FALSE(held->contains("sourceId")) << offset;
  }
}

TEST(MonsterSkillsII, NinjaShurikenChainsNoAllyAndEachUnitOnce) {
  // The other monster stands by the target: it is the source's ally, so the star skips it.
  MonsterBench bench({"EHE", ".H."});
  Character& source = *bench.world.owned[0];
  Character& target = *bench.world.owned[1];
  // An attack of 20 makes the shares come out whole: 0.5 of it is 10 and 0.4 is 8. The target is
  // unit 2, the skipped monster unit 3, and the hero below the target unit 4, so the chain steps
  // from 2 to 4.
  ASSERT_EQ(bench.fire(10792, source, &target, {&target}, 20), 1);
  EXPECT_EQ(bench.added(), (std::vector<std::string>{"2 hit 10 -", "4 hit 8 -"}));
}

TEST(MonsterSkillsII, NinjaChainHopsEndOnceTheIconHasGone) {
  for (const bool cueOnLast : {true, false}) {
    SCOPED_TRACE(cueOnLast);
    MonsterBench bench(kLongChain);
    Character& source = *bench.world.owned[0];
    Character& target = *bench.world.owned[1];
    // The run is put together by hand, because the hops are tested on their own with options that
    // the shuriken's row does not use.
    const monster::MonsterRun run{&bench.presenter, monster::findRow(10792), &source, &target,
                                  {&target}, &bench.results};
    // The limit of 2 counts the target: the chain is units 2 and 3, though four heroes stand in
    // line.
    const std::vector<Character*> chain = monster::chainFrom(source, target, 2);
    ASSERT_EQ(chain.size(), 2u);
    int gone = 0;
    // The cue sounds once as the icon appears and once at each arrival. With two links that makes
    // 3, or 2 when the last arrival is kept silent.
    monster::hopAlongChain(run, chain, {.icon = "snow", .turnMs = 1500, .cue = "playIcicleNeedle",
                                        .cueOnLast = cueOnLast},
                           [&gone] { ++gone; });
    bench.presenter.run();
    bench.world.settle();
    EXPECT_EQ(gone, 1);
    const auto& calls = bench.presenter.calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "playSound playIcicleNeedle"),
              cueOnLast ? 3 : 2);
    // The position of the first matching line. A line never shown would give the size of the list,
    // so the fade is looked for by itself before its place is compared.
    const auto at = [&calls](const std::string& line) {
      return std::find(calls.begin(), calls.end(), line) - calls.begin();
    };
    EXPECT_TRUE(bench.shown("showTurningIcon 1 snow  1500 #1"));
    EXPECT_TRUE(bench.shown("fadeOutIcon #1 +1000 250"));
    EXPECT_LT(at("hopIcon #1>3 +500"), at("fadeOutIcon #1 +1000 250"));  // the icon goes last
  }
}

TEST(MonsterSkillsII, FliersNinjaAndSoldiersSpecsGateThroughThePipeline) {
  // Hides the bench's own Case inside this test: here a row says just how often the skill may run.
  struct Case {
    const char* name;
    int offset;
    std::vector<std::string> board;
    std::function<void(MonsterBench&)> setup;
    int runs;
  };
  const auto dark = [](MonsterBench& b) {
    b.world.mission.battleWeather.light = C::ENVIRONMENT::DARK;
  };
  // Makes the mission answer that the weather does not match, whatever light is set.
  const auto notDark = [](MonsterBench& b) { b.world.mission.weatherMatches = false; };
  const auto prone = [](MonsterBench& b) { b.world.owned[0]->make(Status::Prone); };
  // Fly By runs here although the source has not moved. The pipeline checks reach, weather and
  // posture; the move is checked inside the skill, which this test replaces with a counter.
  const Case cases[] = {
      {"Kusari Gama beside the target", 10740, kPair, {}, 0},
      {"Kusari Gama two cells off", 10740, kApart, {}, 1},
      {"Flash Grenade in the light", 10781, kPair, notDark, 0},
      {"Flash Grenade in the dark", 10781, kPair, dark, 1},
      {"Fly By of the prone", 10802, kPair, prone, 0},
      {"Slash & Run of the prone", 10790, kPair, prone, 0},
      {"Fly By", 10802, kPair, {}, 1},
      {"Sniper in a hero's zone", 10780, kPair, {}, 0},
      {"Sniper", 10780, kApart, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MonsterBench bench(c.board);
    const int id = MonsterBench::id(c.offset);
    platform::Json spec = bench.table.at(id).spec;
    spec.erase("rate");  // the chance is not what is tested here
    int runs = 0;
    // Registers the same id and spec with an apply that counts its calls. It has to call done
    // itself, or applyEffects would wait for a skill that never ends.
    bench.world.skills.testSkills.add(id, spec, [&runs](battle::SkillCall&, Completion done) {
      ++runs;
      done();
    });
    if (c.setup) c.setup(bench);
    bench.world.settle();
    bench.results.effectsList = {battle::SkillRef::of(id)};
    int done = 0;
    bench.world.owned[0]->applyEffects(bench.world.owned[1].get(), bench.results,
                                       [&done] { ++done; });
    bench.world.settle();
    // The unit must finish its effects whether the skill ran or was held back by a gate.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(runs, c.runs);
  }
  // Reads the specs as the table gives them, with the rates that the loop above takes out of its
  // copy.
  MonsterBench bench(kPair);
  const auto spec = [&](int offset) { return bench.table.at(MonsterBench::id(offset)).spec; };
  EXPECT_EQ(spec(10781)["environment"], (platform::Json{{"dark", C::ENVIRONMENT::DARK}}));
  EXPECT_EQ(spec(10792)["damageRatioTable"], (platform::Json{0.7, 0.6, 0.5, 0.4, 0.3}));
  EXPECT_FALSE(spec(10800).contains("rate"));
  EXPECT_EQ(spec(11100)["rate"], 0.25);
}

TEST(MonsterSkillsII, FliersNinjaSoldiersAndAgentsCompleteOnceOnEveryBoard) {
  const std::vector<std::vector<std::string>> boards{kPair, kApart, kSplash, kLongChain,
                                                     {"En"}};
  // Walks the spec table itself, so a row added there is tried on each board without a change
  // here.
  for (const monster::SpecRow& row : monster::flierNinjaSoldierSpecs()) {
    for (const auto& board : boards) {
      MonsterBench bench(board);
      Character& source = *bench.world.owned[0];
      Character& target = *bench.world.owned[1];
      // The list may be empty, as where nobody stands beside the target. The skill must still
      // complete exactly once, since a caller waits for that call.
      EXPECT_EQ(bench.fire(row.offset, source, &target, target.getTokensWithinZoc()), 1)
          << row.offset;
    }
  }
}

}  // namespace
}  // namespace vostrel::testing
