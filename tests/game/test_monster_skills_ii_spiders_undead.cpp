// The attack skills of the spiders, the slammers and netters, the undead, the strength thief's
// darkness, the hound and the burrower: one row per skill and path, then the moves, marks and
// board tokens that a row cannot show.
#include <gtest/gtest.h>

#include "battle/units/skill_pipeline.hpp"
#include "core/colors.hpp"
#include "battle/skills/monster_kit_tokens.hpp"
#include "monster_skill_bench.hpp"

namespace vostrel::testing {
namespace {

using namespace monster_bench;

using battle::ActionMark;
using battle::Status;
namespace Kind = C::BOARD_EFFECTS::KINDS;

// In these one-row maps the columns count from 1: E is the source and H the target. Units are
// numbered in map order, so in "EH." the source is unit 1 at {1,1} and the target unit 2 at {2,1},
// with {3,1} free behind it. The expected strings below use those unit numbers.
const std::vector<std::string> kPair{"EH."};     // the target can be knocked on, not dragged
const std::vector<std::string> kBackRoom{".EH"};  // the source can step back and drag
const std::vector<std::string> kGap{"E.H"};       // a cell between them to pull the target into

// A duration of false makes a Hold without an end. The nets lay one with the number 1 instead,
// which is how a test can tell the two apart.
void webbed(Scene& s) { give(s.target, Status::Hold, {{"duration", false}}); }
void immovable(Scene& s) { give(s.target, Status::Immovable); }
// A net reaches past the thrower's zone of control: only there is a target pulled in.
void throwsFar(Scene& s) { s.source.state().stats["range"] = 2; }

TEST(MonsterSkillsII, SpidersWebAndBitesFeedOnlyOnHeldPrey) {
  // The bites need a target that is already held: their rows on free prey expect no entry and no
  // status. In the webbed rows "2:Hold" stays in the expected statuses, since a bite does not use
  // up the web. A drag that finds no room still adds its "2 lunge" entry, only without the "move".
  const std::vector<Case> cases{
      {"Web on a held target", 10450, kPair, webbed, false, {}, {"2:Hold"}, {}, 0, {}},
      {"Web", 10450, kPair, {}, true, {}, {"2:Hold"}, {}, 0,
       {"displayMessage 1 Web white", "playSound playSpiderWeb", "displayProjectile 1>2 web "}},
      {"Paralyze Bite on free prey", 10451, kBackRoom, {}, false, {}, {}, {}, 0, {}},
      {"Paralyze Bite drags", 10451, kBackRoom, webbed, true, {"2 hit 11 -", "2 lunge move"},
       {"2:Hold", "2:Stun"}, {}, 0, {"displayMessage 1 Paralyze Bite yellow"}},
      {"Paralyze Bite against the edge", 10451, kPair, webbed, true, {"2 hit 11 -", "2 lunge"},
       {"2:Hold", "2:Stun"}, {}, 0, {"pause 2000", "displayMessage 2 Immovable red"}},
      {"Poison Bite on free prey", 10461, kPair, {}, false, {}, {}, {}, 0, {}},
      {"Poison Bite", 10461, kPair, webbed, true, {"2 hit 11 -"}, {"2:Hold", "2:Stun", "2:Poison"},
       {}, 0, {"displayMessage 1 Poison Bite purple"}},
      {"Frost Bite on free prey", 10471, kPair, {}, false, {}, {}, {}, 0, {}},
      {"Frost Bite", 10471, kPair, webbed, true, {"2 hit 11 ice"},
       {"2:Hold", "2:Cold", "2:Poison"}, {}, 0, {"displayMessage 1 Frost Bite cyan"}},
      {"Frost Bite on a hot target", 10471, kPair,
       [](Scene& s) {
         // The Hold has to be there as well, or the bite would not act at all. Hot and the bite's
         // Cold cancel out: the row expects neither of them, while the ice damage and the Poison
         // still land.
         webbed(s);
         give(s.target, Status::Hot);
       },
       true, {"2 hit 11 ice"}, {"2:Hold", "2:Poison"}, {}, 0, {}},
  };
  runCases(cases);
}

TEST(MonsterSkillsII, SpidersFrostBiteActsOnItsTargetAloneWhateverItGathered) {
  // The spider stands between two neighbours as unit 2, so the left one is unit 1 and the right
  // one unit 3.
  MonsterBench bench({"HEH"});
  Character& left = *bench.world.owned.at(0);
  Character& spider = *bench.world.owned.at(1);
  Character& right = *bench.world.owned.at(2);
  give(left, Status::Hold, {{"duration", false}});
  bench.world.settle();
  // The attack is aimed at the free unit on the right, while the held one on the left is only
  // among the gathered. Nothing may be added and the plain hit must stand, because the Hold that
  // counts is the target's own.
  EXPECT_EQ(bench.fire(10471, spider, &right, {&left, &right}), 1);
  EXPECT_FALSE(bench.hitCancelled());
  EXPECT_TRUE(bench.added().empty());
  EXPECT_EQ(sorted(bench.statuses()), std::vector<std::string>{"1:Hold"});
}

// Through the unit's pipeline, which gathers every unit in the spider's reach: the bite still
// goes to the attack's target alone, and only when that target is held.
TEST(MonsterSkillsII, SpidersFrostBiteThroughThePipelineBitesItsTargetAlone) {
  struct Row {
    const char* name;
    bool targetHeld;
  };
  for (const Row row : {Row{"held target", true}, Row{"free target, held neighbour", false}}) {
    SCOPED_TRACE(row.name);
    MonsterBench bench({"HEH"});
    const int id = MonsterBench::id(10471);
    // The pipeline finds a skill by its id, so the real spec and apply are registered under the
    // same id that effectsList names below.
    bench.world.skills.testSkills.add(id, bench.table.at(id).spec, bench.table.at(id).apply);
    Character& neighbour = *bench.world.owned.at(0);
    Character& spider = *bench.world.owned.at(1);
    Character& prey = *bench.world.owned.at(2);
    // The neighbour is held in both rows. That makes it fit to be bitten, so its missing Cold
    // shows that the bite goes by target and not by who is held.
    give(neighbour, Status::Hold, {{"duration", false}});
    if (row.targetHeld) give(prey, Status::Hold, {{"duration", false}});
    bench.world.settle();
    battle::DamageEntry attack;
    attack.target = &prey;
    attack.damage = 11;
    bench.results.setOriginalDamage(attack);
    bench.results.effectsList = {battle::SkillRef::of(id)};
    int done = 0;
    // The callback counts completions of the whole pipeline run. It has to come exactly once, also
    // in the row where the bite does nothing.
    spider.applyEffects(&prey, bench.results, [&done] { ++done; });
    bench.presenter.run();
    bench.world.settle();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(prey.is(Status::Cold), row.targetHeld);
    EXPECT_FALSE(neighbour.is(Status::Cold));
    const auto& list = bench.results.damageList;
    // The attack's own entry also aims at the prey with 11 damage but is given no kind here, so
    // counting by "ice" finds only what the bite added.
    const auto bites = std::count_if(list.begin(), list.end(), [&](const battle::DamageEntry& e) {
      return e.target == &prey && e.kind == std::optional<std::string>("ice");
    });
    EXPECT_EQ(bites, row.targetHeld ? 1 : 0);
  }
}

TEST(MonsterSkillsII, SlamAndNetsDoWhatTheirPathSays) {
  // The net rows need throwsFar, as the target in "E.H" stands two cells away, and a pull goes
  // into the empty cell between. The nets' 5.5 is half of the 11 that the bites deal in full. An
  // immovable target is spared the move but neither the damage nor the Hold.
  const std::vector<Case> cases{
      {"Body Slam knocks on", 10480, kPair, {}, true, {"2 lunge move"}, {}, {}, 0,
       {"playSound playTaiko1", "displayMessage 1 Body Slam yellow"}},
      {"Body Slam on an immovable target", 10480, kPair, immovable, true, {"2 lunge"},
       {"2:Immovable"}, {}, 0, {"displayMessage 2 Immovable red"}},
      {"Bug Net reels in", 10490, kGap, throwsFar, true, {"2 lunge move", "2 hit 5.5 -"},
       {"2:Hold"}, {}, 0, {"displayMessage 1 Bug\nNet green"}},
      {"Barbed Net on an immovable target", 10500, kGap,
       [](Scene& s) {
         // The longer range makes the net try its pull, and Immovable then stops it, so both must
         // be set to reach this path.
         throwsFar(s);
         immovable(s);
       },
       true,
       {"2 lunge", "2 hit 5.5 -"}, {"2:Immovable", "2:Hold"}, {}, 0,
       {"displayMessage 1 Barbed\nNet green", "displayMessage 2 Immovable red"}},
  };
  runCases(cases);
}

TEST(MonsterSkillsII, SlamAndNetsBodySlamOnAnImmovableTargetMovesNothing) {
  MonsterBench bench(kPair);
  Character& slammer = *bench.world.owned.at(0);
  Character& target = *bench.world.owned.at(1);
  give(target, Status::Immovable);
  bench.world.settle();
  EXPECT_EQ(bench.fire(10480, slammer, &target, {&target}), 1);
  // Entry 0 is the attack's own and entry 1 the slam's. The second carries neither a move nor
  // damage, yet the slam still cancels the plain hit, so an immovable target takes nothing from
  // it.
  ASSERT_EQ(bench.results.damageList.size(), 2u);
  const battle::DamageEntry& shake = bench.results.damageList.back();
  EXPECT_FALSE(shake.interaction);
  EXPECT_FALSE(shake.damage);
  EXPECT_TRUE(bench.hitCancelled());
}

TEST(MonsterSkillsII, SlamAndNetsANetReplacesTheEndlessWebByItsOwnShortHold) {
  MonsterBench bench(kGap);
  Character& thrower = *bench.world.owned.at(0);
  Character& target = *bench.world.owned.at(1);
  // The target starts with the endless Hold, so the net has to overwrite a status that is already
  // there rather than leave it standing.
  give(target, Status::Hold, {{"duration", false}});
  bench.world.settle();
  EXPECT_EQ(bench.fire(10490, thrower, &target, {&target}), 1);
  const auto* hold = target.state().statusEffects.get(Status::Hold);
  ASSERT_TRUE(hold);
  // The value is read as Json and not as an int, since this field can hold false as well as a
  // number.
  EXPECT_EQ(hold->value("duration", platform::Json()), 1);
  EXPECT_EQ(hold->value("sourceId", 0), thrower.getId());
}

TEST(MonsterSkillsII, UndeadDoWhatTheirPathSays) {
  // Both skills work by status alone: they add no damage entries.
  const std::vector<Case> cases{
      {"Brains!", 10521, kPair, {}, false, {}, {"2:Bloody"}, {}, 0,
       {"playSound playBrains", "displayMessage 1 Brains! red", "playSound playBite"}},
      {"Spear!", 10530, kPair, {}, false, {}, {"2:Delta()"}, {}, 0,
       {"playSound playGroan", "playSound playStab", "displayMessage 2 DEFENSE\n-10% green"}},
  };
  runCases(cases);
}

TEST(MonsterSkillsII, UndeadChainSawResolvesTheKnockBackBeforeTheHit) {
  struct Row {
    const char* name;
    bool targetImmovable;
  };
  for (const Row row : {Row{"knocked back", false}, Row{"immovable", true}}) {
    SCOPED_TRACE(row.name);
    MonsterBench bench(kPair);
    Character& saw = *bench.world.owned.at(0);
    Character& target = *bench.world.owned.at(1);
    if (row.targetImmovable) give(target, Status::Immovable);
    bench.world.settle();
    EXPECT_EQ(bench.fire(10540, saw, &target, {&target}), 1);
    ASSERT_EQ(bench.results.damageList.size(), 2u);
    // The knock-back is put in front of the attack's entry, so it is resolved first. The entry is
    // there in both rows, but it holds an interaction only when the target can be moved.
    const battle::DamageEntry& first = bench.results.damageList.front();
    EXPECT_EQ(first.target, &target);
    EXPECT_TRUE(first.shakePosition);
    EXPECT_EQ(first.interaction.has_value(), !row.targetImmovable);
    EXPECT_EQ(bench.shown("displayMessage 2 Immovable red"), row.targetImmovable);
    // The attack's own entry moved one on and is still the one that lands.
    ASSERT_EQ(bench.results.originalDamage, std::optional<std::size_t>(1));
    EXPECT_EQ(bench.results.original()->damage, 11);
    EXPECT_FALSE(bench.hitCancelled());
    EXPECT_TRUE(bench.shown("playSound playChainsaw"));
    EXPECT_TRUE(bench.shown("displayMessage 2 DEFENSE\n-20% green"));
    const auto* delta = target.state().statusEffects.get(battle::StatusKey{Status::Delta, 1});
    ASSERT_TRUE(delta);
    // The factor is what remains of the defence: the 20% in the message leaves 0.8.
    EXPECT_EQ(delta->value("defenseFactor", 0.0), 0.8);
    EXPECT_EQ(delta->value("duration", 0), 1);
  }
}

TEST(MonsterSkillsII, CreaturesDoWhatTheirPathSays) {
  // The colours are looked up once here because the expected display strings below have them built
  // in.
  const std::string sonic = sc("sonic"), acid = sc("acid");
  // Hell's Baying adds two entries: the sonic hit, then a bare "2" that shows neither damage nor a
  // move. The second one carries the Fear checked in the next test. Burrow in "EH." has no cell
  // behind the source to step back into, so its lunge moves nobody.
  const std::vector<Case> cases{
      {"Darkness on a blind target", 10381, kPair, [](Scene& s) { give(s.target, Status::Blind); },
       false, {}, {"2:Blind"}, {}, 0, {}},
      {"Darkness", 10381, kPair, {}, false, {}, {"2:Blind"}, {}, 0,
       {"displayBanner 2 Darkness green", "fadeInOut black 350 350"}},
      {"Pounce! knocks on", 10550, kPair, {}, false, {"2 lunge move"}, {}, {}, 0,
       {"playSound playTaiko1", "displayMessage 1 Pounce! yellow"}},
      {"Hell's Baying", 10552, kPair, {}, true, {"2 hit 11 sonic", "2"}, {}, {}, 0,
       {"displayBanner 1 Hell's\nBaying " + sonic, "playSkillEffect 2 47 " + sonic + " x1"}},
      {"Acid!", 10650, kPair, {}, true, {"2 hit 11 acid"}, {"2:Delta()"}, {}, 200,
       {"displayMessage 1 Acid! " + acid, "displayProjectile 1>2 light " + acid,
        "restoreOutline 1", "displayMessage 2 DEFENSE\n-20% " + acid}},
      {"Burrow drags into the hole", 10652, kBackRoom, {}, false, {"2 lunge move"}, {}, {}, 0,
       {"displayMessage 1 Burrow yellowDark"}},
      {"Burrow against the edge", 10652, kPair, {}, false, {"2 lunge"}, {}, {}, 0,
       {"displayMessage 2 Immovable red"}},
  };
  runCases(cases);
}

TEST(MonsterSkillsII, CreaturesHellsBayingLeavesFearForTheResolution) {
  MonsterBench bench(kPair);
  Character& hound = *bench.world.owned.at(0);
  Character& target = *bench.world.owned.at(1);
  EXPECT_EQ(bench.fire(10552, hound, &target, {&target}), 1);
  // Fear waits on the last entry as a post effect and is not given to the target at once, which is
  // why the Hell's Baying row above lists no status.
  const battle::DamageEntry& fear = bench.results.damageList.back();
  ASSERT_TRUE(fear.postEffect);
  EXPECT_EQ(fear.postEffect->status, Status::Fear);
  EXPECT_EQ(fear.postEffect->options, (platform::Json{{"duration", 1}}));
  EXPECT_TRUE(bench.results.hasMark(ActionMark::Bay));
}

TEST(MonsterSkillsII, CreaturesPounceYieldsToAnEarlierBayingButNotToALaterOne) {
  {
    SCOPED_TRACE("baying first");
    MonsterBench bench(kPair);
    Character& hound = *bench.world.owned.at(0);
    Character& target = *bench.world.owned.at(1);
    EXPECT_EQ(bench.fire(10552, hound, &target, {&target}), 1);
    // Both calls share the bench's results, so the pounce can see that a baying went before. It
    // then has to complete without adding an entry or laying fire.
    const std::size_t entries = bench.results.damageList.size();
    EXPECT_EQ(bench.fire(10550, hound, &target, {&target}), 1);
    EXPECT_EQ(bench.results.damageList.size(), entries);
    EXPECT_TRUE(bench.world.mission.effects.empty());
  }
  {
    SCOPED_TRACE("pounce first");
    MonsterBench bench(kPair);
    Character& hound = *bench.world.owned.at(0);
    Character& target = *bench.world.owned.at(1);
    EXPECT_EQ(bench.fire(10550, hound, &target, {&target}), 1);
    // In this order both skills act in full: the pounce's lunge and fire stay, and the baying's
    // two entries follow behind.
    EXPECT_EQ(bench.fire(10552, hound, &target, {&target}), 1);
    EXPECT_EQ(bench.world.mission.effects.size(), 1u);
    EXPECT_EQ(bench.added(), (std::vector<std::string>{"2 lunge move", "2 hit 11 sonic", "2"}));
    EXPECT_TRUE(bench.hitCancelled());
  }
}

// The hound's fire: on the cell the target is knocked to, or on its own cell when it stays.
TEST(MonsterSkillsII, CreaturesPounceLaysItsFireWhereTheTargetEndsUp) {
  struct Row {
    const char* name;
    bool targetImmovable;
    Cell fireAt;
  };
  const Row rows[] = {{"knocked on", false, {3, 1}}, {"staying", true, {2, 1}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MonsterBench bench(kPair);
    Character& hound = *bench.world.owned.at(0);
    Character& target = *bench.world.owned.at(1);
    if (row.targetImmovable) give(target, Status::Immovable);
    bench.world.settle();
    EXPECT_EQ(bench.fire(10550, hound, &target, {&target}), 1);
    // Pounce stays silent about an immovable target, unlike Body Slam, which reports it.
    EXPECT_FALSE(bench.shown("displayMessage 2 Immovable red"));
    ASSERT_EQ(bench.world.mission.effects.size(), 1u);
    const battle::BoardEffect& fire = *bench.world.mission.effects.front();
    EXPECT_EQ(fire.effectsKind, Kind::FIRE);
    EXPECT_EQ((Cell{fire.i, fire.j}), row.fireAt);
    EXPECT_EQ(fire.waves, 2);
    EXPECT_EQ(fire.ornerId, hound.getId());
    EXPECT_EQ(fire.color, "purpleWhite");
  }
}

TEST(MonsterSkillsII, CreaturesPounceClearsOnlyItsOwnFireUnderItself) {
  MonsterBench bench(kPair);
  Character& hound = *bench.world.owned.at(0);
  Character& target = *bench.world.owned.at(1);
  // Three tokens lie under the hound, and only the first matches it in both kind and owner. The
  // second differs in owner and the third in kind, so each half of the condition is tested.
  BoardEffectSpec own{.effectsKind = Kind::FIRE, .ornerId = hound.getId()};
  BoardEffectSpec other{.effectsKind = Kind::FIRE, .ornerId = 99};
  BoardEffectSpec hole{.effectsKind = Kind::HOLE, .ornerId = hound.getId()};
  const int ownId = bench.world.mission.lay(own, 1, 1).id;
  bench.world.mission.lay(other, 1, 1);
  bench.world.mission.lay(hole, 1, 1);
  EXPECT_EQ(bench.fire(10550, hound, &target, {&target}), 1);
  std::vector<int> kindsUnder;
  for (const battle::BoardEffect* e : bench.world.mission.effectsAt(1, 1)) {
    // The kinds alone would not tell which of the two fires is left, so the removed one is checked
    // by id. The fire that this pounce lays falls at {3,1} and does not show up here.
    EXPECT_NE(e->id, ownId);
    kindsUnder.push_back(e->effectsKind);
  }
  EXPECT_EQ(kindsUnder, (std::vector<int>{Kind::FIRE, Kind::HOLE}));
}

// The scene's report comes a tick later: the burrower waits for it before it drags.
TEST(MonsterSkillsII, CreaturesBurrowDragsOnlyOnceItsHoleIsPlaced) {
  MonsterBench bench(kBackRoom);
  Character& burrower = *bench.world.owned.at(0);
  Character& target = *bench.world.owned.at(1);
  int completions = 0;
  battle::DamageEntry attack;
  attack.target = &target;
  attack.damage = 11;
  bench.results.setOriginalDamage(attack);
  battle::Effect effect = bench.effectOf(10652);
  battle::SkillCall call{burrower, &target, {&target}, effect, bench.results};
  // The skill is applied directly, so that the test can tick the scheduler itself and look at the
  // state between the placing of the hole and the drag.
  bench.table.at(MonsterBench::id(10652)).apply(call, [&completions] { ++completions; });
  while (bench.world.mission.effects.empty()) {
    // Until the hole is on the board, the list may hold only the attack's own entry.
    EXPECT_EQ(bench.results.damageList.size(), 1u);
    bench.world.scheduler.tick();
  }
  const battle::BoardEffect& hole = *bench.world.mission.effects.front();
  EXPECT_EQ(hole.effectsKind, Kind::HOLE);
  // The hole opens in the burrower's own cell, {2,1} in ".EH". The burrower steps back to {1,1}
  // and the target comes from {3,1} into the hole, as the landing check below confirms.
  EXPECT_EQ((Cell{hole.i, hole.j}), (Cell{2, 1}));
  EXPECT_EQ(hole.waves, 2);
  EXPECT_EQ(completions, 0);
  bench.presenter.run();
  bench.world.settle();
  EXPECT_EQ(completions, 1);
  ASSERT_EQ(bench.added(), std::vector<std::string>{"2 lunge move"});
  const battle::Interactions& moves = *bench.results.damageList.back().interaction;
  // The interaction lists moves by unit, so the target's is searched for by id and not taken by
  // position.
  const auto landed = std::find_if(moves.begin(), moves.end(), [&](const auto& m) {
    return m.targetId == target.getId();
  });
  ASSERT_NE(landed, moves.end());
  EXPECT_EQ(landed->position, (Cell{2, 1}));
}

TEST(MonsterSkillsII, CreaturesLayTokenCompletesAlsoWhenNothingIsPlaced) {
  MonsterBench bench(kPair);
  Character& layer = *bench.world.owned.at(0);
  const BoardEffectSpec gas{.effectsKind = Kind::SMOKE};
  // No cell at all, a column before the first, and a column past the end of the three-cell map.
  // Callers wait on the completion, so each of these must still report once. The last valid
  // column, 3, is tried afterwards and does get its token.
  const std::optional<Cell> nowhere[] = {std::nullopt, Cell{0, 1}, Cell{4, 1}};
  for (const std::optional<Cell>& cell : nowhere) {
    int placed = 0;
    battle::skills::monster::layToken(layer, gas, cell, [&placed] { ++placed; });
    bench.world.settle();
    EXPECT_EQ(placed, 1);
  }
  EXPECT_TRUE(bench.world.mission.effects.empty());
  int placed = 0;
  battle::skills::monster::layToken(layer, gas, Cell{3, 1}, [&placed] { ++placed; });
  bench.world.settle();
  EXPECT_EQ(placed, 1);
  ASSERT_EQ(bench.world.mission.effects.size(), 1u);
  EXPECT_EQ(bench.world.mission.effects.front()->i, 3);
}

// Runs the skill's spec, less its chance, through the unit's pipeline with a counting apply.
int darkFirings(int light, bool weatherMatches) {
  MonsterBench bench(kPair);
  const int id = MonsterBench::id(10381);
  platform::Json spec = bench.table.at(id).spec;
  // The skill has a rate of 0.5. With that left in, the count of runs would depend on chance.
  spec.erase("rate");
  int runs = 0;
  bench.world.skills.testSkills.add(id, spec, [&runs](battle::SkillCall&, Completion done) {
    ++runs;
    done();
  });
  bench.world.mission.battleWeather.light = light;
  bench.world.mission.weatherMatches = weatherMatches;
  bench.results.effectsList = {battle::SkillRef::of(id)};
  int done = 0;
  bench.world.owned[0]->applyEffects(bench.world.owned[1].get(), bench.results,
                                     [&done] { ++done; });
  bench.world.settle();
  // The pipeline completes once whether or not the skill was let through; only the returned count
  // tells the two apart.
  EXPECT_EQ(done, 1);
  return runs;
}

TEST(MonsterSkillsII, CreaturesDarknessFiresOnlyInADarkBattle) {
  MonsterBench bench(kPair);
  const platform::Json spec = bench.table.at(MonsterBench::id(10381)).spec;
  EXPECT_EQ(spec["environment"], (platform::Json{{"dark", C::ENVIRONMENT::DARK}}));
  // The rate is checked here because darkFirings takes it out of the spec before it runs.
  EXPECT_EQ(spec["rate"], 0.5);
  EXPECT_EQ(darkFirings(C::ENVIRONMENT::DARK, true), 1);
  EXPECT_EQ(darkFirings(0, false), 0);
}

TEST(MonsterSkillsII, SpecRowsOfTheSpidersUndeadAndCreatures) {
  namespace T = C::EFFECTS::TARGET;
  MonsterBench bench(kPair);
  const auto spec = [&](int offset) { return bench.table.at(MonsterBench::id(offset)).spec; };
  EXPECT_EQ(spec(10471)["target"], T::RANGE);
  EXPECT_EQ(spec(10471)["kind"], "ice");
  EXPECT_EQ(spec(10650)["kind"], "acid");
  EXPECT_EQ(spec(10552)["rate"], 0.33);
  EXPECT_EQ(spec(10550)["isStaged"], false);
  EXPECT_EQ(spec(10652)["isStaged"], true);
  EXPECT_EQ(spec(10530)["filter"], C::EFFECTS::FILTER::ENEMY);
  // A skill without such a condition has no "environment" key at all, rather than an empty one.
  EXPECT_FALSE(spec(10450).contains("environment"));
  // The row is copied, so the change below does not touch the table. NIGHT is not accepted as a
  // row's dark value, and checkRow reports that by throwing.
  battle::skills::monster::SpecRow row = *battle::skills::monster::findRow(10381);
  row.dark = C::ENVIRONMENT::NIGHT;
  EXPECT_THROW(battle::skills::monster::checkRow(row), std::invalid_argument);
}

}  // namespace
}  // namespace vostrel::testing
