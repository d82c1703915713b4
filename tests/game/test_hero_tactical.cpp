// The heroes' innate and tactical abilities: the traits each form gets, the move, focus and
// assist abilities' bonuses and cleansing, and Nikita's shock on the unit that hits her.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/skills/skills.hpp"
#include "battle/skills/tactical_hero.hpp"
#include "battle/units/skill_ids.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::Status;
using battle::skill_ids::innate;
using battle::skill_ids::tactical;
namespace H = C::CHARACTERS::HEROES;
namespace K = C::CHARACTERS::KINDS;
namespace TS = C::SKILLS::TACTICAL;
namespace Cond = C::EFFECTS::CONDITIONS;

// Fires one table entry directly against a UnitWorld board and records what it did. fire does not
// evaluate the spec's conditions; the tests that need them register the entry with the world and
// go through applyEffects. The results and the units live as long as the bench, so repeated fire
// calls on it build on each other.
struct HeroTacticalBench {
  explicit HeroTacticalBench(const std::vector<std::string>& rows) : world(rows) {}

  // Runs the entry as the pipeline would, with `name` as the effect's name when given; returns
  // how often it completed once the display settled.
  int fire(int id, Character& source, Character* target,
           std::optional<std::string> name = std::nullopt) {
    // A copy, so the id and name written here do not reach the shared table entry.
    platform::Json record = table.at(id).spec;
    record["id"] = id;
    if (name) record["name"] = *name;
    battle::Effect effect = battle::Effect::fromRecord(record);
    // Without a target the source stands in the list alone, while the call itself still gets the
    // null target.
    std::vector<Character*> list{target ? target : &source};
    int completions = 0;
    battle::SkillCall call{source, target, list, effect, results};
    // The callback refers to a local counter, so the world has to settle before fire returns;
    // completions that arrive during settle are counted as well.
    table.at(id).apply(call, [&completions] { ++completions; });
    world.settle();
    return completions;
  }
  bool shown(const std::string& line) const {
    const auto& calls = world.presenter.calls;
    return std::find(calls.begin(), calls.end(), line) != calls.end();
  }
  // Counts by the first word only. The added space keeps a longer command that begins with the
  // same letters from matching.
  std::size_t lines(const std::string& word) const {
    return static_cast<std::size_t>(
        std::count_if(world.presenter.calls.begin(), world.presenter.calls.end(),
                      [&word](const std::string& l) { return l.rfind(word + " ", 0) == 0; }));
  }

  // Has to be declared before table: members are built in this order, and the table's initializer
  // already uses world.presenter.
  UnitWorld world;
  battle::skills::SkillTable table =
      battle::skills::tacticalHeroSkills({world.presenter});
  battle::ActionResults results;
};

// Statuses only: several entries under one status, such as two modifiers, show up as a single one
// here, whereas deltasOf keeps them apart.
std::set<Status> statusesOf(const Character& unit) {
  std::set<Status> out;
  unit.state().statusEffects.forEach(
      [&out](battle::StatusKey key, const platform::Json&) { out.insert(key.status); });
  return out;
}

// The modifiers the unit carries, by name.
std::vector<platform::Json> deltasOf(const Character& unit) {
  std::vector<platform::Json> out;
  unit.state().statusEffects.forEach([&out](battle::StatusKey key, const platform::Json& r) {
    if (key.status == Status::Delta) out.push_back(r);
  });
  return out;
}

std::string id(const Character& unit) { return std::to_string(unit.getId()); }

TEST(HeroTactical, TheFamilyHoldsItsTwentyFiveEntriesAndKoutaIsTheHumanInnate) {
  UnitWorld world({"S"});
  const auto table = battle::skills::tacticalHeroSkills({world.presenter});
  EXPECT_EQ(table.size(), 25u);
  const auto families = battle::skills::Skills::shippedFamilies({world.presenter});
  EXPECT_EQ(families.tacticalHero.size(), 25u);
  // The entry for FUMA must carry the same spec as the human innate of the basic family, so the
  // two have to change together.
  EXPECT_EQ(table.at(innate(H::FUMA)).spec, families.basic.at(innate(K::HUMAN)).spec);
  for (const auto& [skillId, entry] : table) {
    EXPECT_GT(skillId, C::SKILLS::DEFAULT) << skillId;
    EXPECT_LT(skillId, C::SKILLS::ATTACK) << skillId;
  }
}

TEST(HeroTactical, AFactorsGainIsItsPercentRoundedUpWithoutFloatingPointNoise) {
  // 1.1 is the noise case: in doubles (1.1 - 1) * 100 comes out slightly above 10, and plain
  // rounding up would make it 11. 1.333 has a true fraction, 33.3, and does go up to 34.
  const std::pair<double, int> cases[] = {{1.25, 25}, {1.5, 50}, {1.1, 10}, {1.333, 34}, {1, 0}};
  for (const auto& [factor, percent] : cases) {
    EXPECT_EQ(battle::skills::factorGainPercent(factor), percent) << factor;
  }
}

TEST(HeroTactical, EachInnateGivesItsTraitsAndASecondRunChangesNothing) {
  struct InnateCase {
    int form;
    std::set<Status> statuses;
    std::string damageKind;  // "" when the row sets none
  };
  // The sets are complete: a form that gains a trait beyond its row fails. Another form of a hero
  // can add to the first, as GOICCI + 2 does with ColdResistant.
  const InnateCase cases[] = {
      {H::GOICCI, {Status::IgnoreObstacles, Status::UsesOccult}, "psychic"},
      {H::GOICCI + 2,
       {Status::IgnoreObstacles, Status::UsesOccult, Status::ColdResistant},
       "psychic"},
      {H::ADAM, {Status::Human, Status::UsesTechnology}, ""},
      {H::ADAM + 2,
       {Status::Human, Status::NightVision, Status::UsesTechnology, Status::ColdResistant},
       ""},
      {H::ASTRID, {Status::Human, Status::Brawler}, ""},
      {H::FUMA, {Status::Human}, ""},
      {H::ALICE, {Status::Human, Status::Dancer, Status::Evading, Status::UsesOccult}, ""},
      {H::NIKITA, {Status::Human, Status::UsesTechnology}, "electric"},
      {H::LAZARUS,
       {Status::Human, Status::Immortal, Status::Brawler, Status::UsesOccult},
       ""},
      {H::KUKU, {Status::Brawler, Status::Strong, Status::ExtremesWeak}, ""},
      {H::REI,
       {Status::Artificial, Status::Inorganic, Status::OrganicResistant,
        Status::ExtremesResistant, Status::Flying, Status::UsesTechnology},
       ""},
  };
  for (const InnateCase& c : cases) {
    HeroTacticalBench bench({"S"});
    Character& hero = bench.world.at(1, 1);
    EXPECT_EQ(bench.fire(innate(c.form), hero, &hero), 1) << c.form;
    EXPECT_EQ(statusesOf(hero), c.statuses) << c.form;
    for (Status s : c.statuses) {
      ASSERT_TRUE(hero.getData(s)) << c.form;
      EXPECT_EQ((*hero.getData(s))["inherent"], true) << c.form;
      EXPECT_EQ((*hero.getData(s))["duration"], false) << c.form;
    }
    if (!c.damageKind.empty()) {
      EXPECT_EQ(hero.getDamageKind().value, c.damageKind) << c.form;
    }
    // The second run must complete like the first and leave the same set. The empty presenter log
    // after it covers both runs, since the bench is new for each form.
    EXPECT_EQ(bench.fire(innate(c.form), hero, &hero), 1) << c.form;
    EXPECT_EQ(statusesOf(hero), c.statuses) << c.form;
    EXPECT_EQ(bench.world.presenter.calls.size(), 0u) << c.form;
  }
}

TEST(HeroTactical, ABlindAdamOfTheSecondFormLosesNightVisionAndCompletes) {
  HeroTacticalBench bench({"S"});
  Character& hero = bench.world.at(1, 1);
  // Blindness has to be in place before the innate runs. It costs the hero NightVision alone; the
  // form's other three traits must still arrive.
  hero.make(Status::Blind);
  ASSERT_TRUE(hero.is(Status::Blind));
  EXPECT_EQ(bench.fire(innate(H::ADAM + 2), hero, &hero), 1);
  EXPECT_FALSE(hero.is(Status::NightVision));
  EXPECT_TRUE(hero.is(Status::UsesTechnology));
  EXPECT_TRUE(hero.is(Status::ColdResistant));
  EXPECT_TRUE(hero.is(Status::Human));
}

TEST(HeroTactical, SniperVisionFiresOnAnUnmovedUnflankedAttackAndGivesNothingWhenBlind) {
  // Held by value, because the temporary bench and its table are gone at the end of this statement
  // and a reference would dangle.
  const platform::Json self = HeroTacticalBench({"S"}).table.at(tactical(TS::MOVE, H::ADAM))
                                  .spec["conditions"]["self"];
  EXPECT_EQ(self, platform::Json({Cond::ATTACK, Cond::NOT_MOVED, Cond::NOT_FLANKED}));

  HeroTacticalBench sighted({"SE"});
  Character& hero = sighted.world.at(1, 1);
  const double before = hero.getDamageMultiplier();
  EXPECT_EQ(sighted.fire(tactical(TS::MOVE, H::ADAM), hero, &sighted.world.at(2, 1)), 1);
  EXPECT_DOUBLE_EQ(hero.getDamageMultiplier(), before * 1.25);
  EXPECT_TRUE(sighted.shown("displayBanner " + id(hero) + " Sniper\nVision yellow"));
  EXPECT_TRUE(sighted.shown("displayMessage " + id(hero) + " DAMAGE\n+25% yellow"));

  HeroTacticalBench blind({"SE"});
  Character& blindHero = blind.world.at(1, 1);
  blindHero.make(Status::Blind);
  EXPECT_EQ(blind.fire(tactical(TS::MOVE, H::ADAM), blindHero, &blind.world.at(2, 1)), 1);
  EXPECT_TRUE(deltasOf(blindHero).empty());
  EXPECT_TRUE(blind.shown("displayMessage " + id(blindHero) + " BLIND purple"));
  EXPECT_EQ(blind.lines("displayBanner"), 0u);
}

TEST(HeroTactical, ThePipelineFiresSniperVisionOnlyOnAnAttackFromWhereTheHeroStoodUnflanked) {
  struct SniperCase {
    const char* name;
    std::vector<std::string> board;
    std::string action;
    bool moved, fires;
  };
  // The target stays at column 3 throughout. In the flanked case a second enemy at column 2 stands
  // next to the hero, and that alone stops the skill.
  const SniperCase cases[] = {
      {"unmoved, unflanked attack", {"S.E"}, "attack", false, true},
      {"moved before the attack", {"S.E"}, "attack", true, false},
      {"flanked", {"SEE"}, "attack", false, false},
      {"no attack", {"S.E"}, "focus", false, false},
  };
  const int sniper = tactical(TS::MOVE, H::ADAM);
  for (const SniperCase& c : cases) {
    HeroTacticalBench bench(c.board);
    Character& hero = bench.world.at(1, 1);
    Character& target = bench.world.at(3, 1);
    // applyEffects finds the entry by id through the world's skills, so it has to be registered
    // there first.
    bench.world.skills.testSkills.entries[sniper] = bench.table.at(sniper);
    // The hero stands at column 1. A previous column of 2 makes it count as moved, while 1 matches
    // where it stands.
    hero.state().preI = c.moved ? 2 : 1;
    hero.state().preJ = 1;
    bench.results.action = c.action;
    bench.results.effectsList = {battle::SkillRef::of(sniper)};
    int done = 0;
    hero.applyEffects(&target, bench.results, [&done] { ++done; });
    bench.world.settle();
    EXPECT_EQ(done, 1) << c.name;
    EXPECT_EQ(deltasOf(hero).size(), c.fires ? 1u : 0u) << c.name;
  }
}

TEST(HeroTactical, IronMaidenTwiceRenewsTheTwoTurnStance) {
  HeroTacticalBench bench({"S"});
  Character& hero = bench.world.at(1, 1);
  const int ironMaiden = tactical(TS::MOVE, H::ASTRID);
  EXPECT_EQ(bench.fire(ironMaiden, hero, &hero), 1);
  ASSERT_TRUE(hero.getData(Status::Immovable));
  // Wears the stance down from 2 turns to 1, so the second firing has something to renew: it must
  // set 2 again, not add up to 3.
  hero.wearOutStatuses();
  ASSERT_TRUE(hero.getData(Status::Immovable));
  EXPECT_EQ((*hero.getData(Status::Immovable))["duration"], 1);
  EXPECT_EQ(bench.fire(ironMaiden, hero, &hero), 1);
  const platform::Json& stance = *hero.getData(Status::Immovable);
  EXPECT_EQ(stance["duration"], 2);
  EXPECT_EQ(stance["name"], "Iron Maiden");
  EXPECT_DOUBLE_EQ(stance["defenseFactor"].get<double>(), 1.25);
  EXPECT_EQ(bench.lines("displayMessage"), 2u);
  EXPECT_TRUE(bench.shown("displayMessage " + id(hero) + " DEFENSE\n+25% green"));
}

TEST(HeroTactical, FeatsOfStrengthReplacesAnInherentBrawlerWithATwoTurnOne) {
  HeroTacticalBench bench({"S"});
  Character& hero = bench.world.at(1, 1);
  // A lasting inherent Brawler is there first. The skill must turn its duration of false into 2
  // while the inherent mark stays.
  hero.make(Status::Brawler, {{"inherent", true}, {"duration", false}});
  // Taken after Brawler is set, so whatever that adds is part of the starting value and the rise
  // comes from the skill.
  const int attack = hero.getAttack().whole();
  EXPECT_EQ(bench.fire(tactical(TS::FOCUS, H::ADAM, 2), hero, &hero), 1);
  for (Status s : {Status::Brawler, Status::Strong}) {
    ASSERT_TRUE(hero.getData(s));
    EXPECT_EQ((*hero.getData(s))["duration"], 2);
    EXPECT_EQ((*hero.getData(s))["inherent"], true);
  }
  ASSERT_EQ(deltasOf(hero).size(), 1u);
  EXPECT_EQ(deltasOf(hero).front()["name"], "Feats of Strength");
  EXPECT_GT(hero.getAttack().whole(), attack);
  EXPECT_TRUE(bench.shown("displayMessage " + id(hero) + " ATTACK\n+25% green"));
}

TEST(HeroTactical, PartyTimeCheersTheAlliesInReachAndCompletesAfterItsPause) {
  struct PartyCase {
    const char* name;
    std::vector<std::string> board;
    std::size_t cheered;  // allies given the modifier
  };
  // In the second board the ally at column 2 is in reach, the one at column 4 is not, and the
  // enemy below the hero must get nothing.
  const PartyCase cases[] = {
      {"no ally", {"SE.", "..."}, 0},
      {"an ally beside, another far", {"SH.H", "E..."}, 1},
  };
  for (const PartyCase& c : cases) {
    HeroTacticalBench bench(c.board);
    Character& hero = bench.world.at(1, 1);
    EXPECT_EQ(bench.fire(tactical(TS::FOCUS, H::ASTRID, 2), hero, &hero), 1) << c.name;
    EXPECT_TRUE(bench.shown("pause 2500")) << c.name;
    EXPECT_TRUE(bench.shown("closeStage " + id(hero))) << c.name;
    EXPECT_TRUE(deltasOf(hero).empty()) << c.name;
    std::size_t cheered = 0;
    // Goes through the units the world owns, so a modifier on an enemy is caught by the isAlly
    // check and one on the far ally by the count.
    for (const auto& unit : bench.world.owned) {
      if (unit.get() == &hero) continue;
      const auto deltas = deltasOf(*unit);
      if (deltas.empty()) continue;
      ++cheered;
      EXPECT_TRUE(hero.isAlly(*unit)) << c.name;
      EXPECT_EQ(deltas.front()["name"], "Party Time") << c.name;
      EXPECT_EQ(deltas.front()["duration"], 1) << c.name;
    }
    EXPECT_EQ(cheered, c.cheered) << c.name;
  }
}

TEST(HeroTactical, ShadowWalkHidesTheHeroOnceAndSkipsAHiddenOne) {
  HeroTacticalBench bench({"S"});
  Character& hero = bench.world.at(1, 1);
  const int shadowWalk = tactical(TS::FOCUS, H::FUMA);
  EXPECT_EQ(bench.fire(shadowWalk, hero, &hero), 1);
  ASSERT_TRUE(hero.getData(Status::Hide));
  EXPECT_EQ((*hero.getData(Status::Hide))["movement"], -2);
  EXPECT_TRUE(bench.shown("displayBanner " + id(hero) + " Shadow\nWalk greyMid"));

  // Hiding again must complete but add no line to the log, hence the count before and after.
  const std::size_t shownBefore = bench.world.presenter.calls.size();
  EXPECT_EQ(bench.fire(shadowWalk, hero, &hero), 1);
  EXPECT_EQ(bench.world.presenter.calls.size(), shownBefore);
}

TEST(HeroTactical, TheCleansingAssistsTakeTheirStatusesOffTheAlly) {
  struct CleanseCase {
    int skill;
    std::vector<Status> removed;
    bool fieldMedic;  // the helper heals serious wounds in the assist that follows
  };
  const CleanseCase cases[] = {
      {tactical(TS::ASSIST, H::GOICCI),
       {Status::Amnesia, Status::Charm, Status::Confuse, Status::Dizzy, Status::Fear,
        Status::Hate},
       false},
      {tactical(TS::ASSIST, H::ASTRID, 3),
       {Status::Charm, Status::Confuse, Status::Fear, Status::Hate},
       false},
      {tactical(TS::ASSIST, H::LAZARUS),
       {Status::Dizzy, Status::Fear, Status::Poison, Status::Intoxicate},
       true},
  };
  for (const CleanseCase& c : cases) {
    HeroTacticalBench bench({"SH"});
    Character& helper = bench.world.at(1, 1);
    Character& ally = bench.world.at(2, 1);
    for (Status s : c.removed) ally.make(s);
    // Checked only after the last one is set, so a status that pushed out an earlier one would
    // show here and not pass as cleansed.
    for (Status s : c.removed) ASSERT_TRUE(ally.is(s)) << c.skill;
    EXPECT_EQ(bench.fire(c.skill, helper, &ally), 1) << c.skill;
    for (Status s : c.removed) EXPECT_FALSE(ally.is(s)) << c.skill;
    // FieldMedic belongs on the helper, not the ally, and of these three only the LAZARUS assist
    // may give it.
    EXPECT_EQ(helper.is(Status::FieldMedic), c.fieldMedic) << c.skill;
  }
}

TEST(HeroTactical, FestivusSpiritRaisesTheAllysDefenseForATurn) {
  HeroTacticalBench bench({"SH"});
  Character& helper = bench.world.at(1, 1);
  Character& ally = bench.world.at(2, 1);
  const int defense = ally.getDefense().whole();
  EXPECT_EQ(bench.fire(tactical(TS::ASSIST, H::GOICCI, 2), helper, &ally), 1);
  ASSERT_EQ(deltasOf(ally).size(), 1u);
  EXPECT_EQ(deltasOf(ally).front()["name"], "Festivus Spirit");
  // The expected value rounds up: a defense of 5 would become 7.5 and so 8. The modifier must sit
  // on the ally only, as the helper's empty list shows.
  EXPECT_EQ(ally.getDefense().whole(), static_cast<int>(std::ceil(defense * 1.5)));
  EXPECT_TRUE(deltasOf(helper).empty());
  EXPECT_TRUE(bench.shown("displayMessage " + id(ally) + " DEFENSE\n+50% green"));
}

TEST(HeroTactical, CheersOnAnUnsetTeamSyncLeavesTwenty) {
  HeroTacticalBench bench({"SH"});
  Character& helper = bench.world.at(1, 1);
  Character& ally = bench.world.at(2, 1);
  const int cheers = tactical(TS::ASSIST, H::NIKITA, 2);
  EXPECT_EQ(bench.table.at(cheers).spec["reach"], C::EFFECTS::REACH::MELEE);
  EXPECT_EQ(bench.fire(cheers, helper, &ally), 1);
  // The test sets no teamSync beforehand, so the 20 is what the skill makes of an unset value.
  EXPECT_EQ(bench.results.teamSync, 20);
  EXPECT_TRUE(bench.shown("displayMessage " + id(ally) + " TEAM SYNC\nBOOST! yellow"));
}

TEST(HeroTactical, TheReactiveShockDealsThreeQuartersOfTheHitBackAsElectric) {
  HeroTacticalBench bench({"SE"});
  Character& hero = bench.world.at(1, 1);
  Character& attacker = bench.world.at(2, 1);
  battle::DamageEntry hit;
  hit.target = &hero;
  hit.damage = 41;
  bench.results.setOriginalDamage(hit);
  const int reactive = tactical(TS::REACTIVE, H::NIKITA);
  // The roles are those of the attack being answered: the attacker is the source and the hero who
  // was hit is the target, yet the shock is aimed back at the source.
  EXPECT_EQ(bench.fire(reactive, attacker, &hero), 1);
  ASSERT_EQ(bench.results.damageList.size(), 2u);
  const battle::DamageEntry& shock = bench.results.damageList.back();
  EXPECT_EQ(shock.target, &attacker);
  // Three quarters of 41 is 30.75, which must come out as 31 and not be cut to 30.
  EXPECT_EQ(shock.damage, 31);
  EXPECT_EQ(shock.kind, "electric");
  // Lethal and piercing come from the hero who shocks, not from the unit that attacked.
  EXPECT_EQ(shock.lethal, hero.getLethal());
  EXPECT_EQ(shock.piercing, hero.getPiercing());
  const std::string electric(C::DAMAGE::COLORS(C::DAMAGE::KINDS::ELECTRIC));
  // With no name on the effect the banner falls back to Reactive.
  EXPECT_TRUE(bench.shown("displayBanner " + id(hero) + " Reactive " + electric));

  // The effect's name is shown when the template gives one.
  HeroTacticalBench named({"SE"});
  // No original hit is set on this bench, so only the completion and the banner are checked.
  EXPECT_EQ(named.fire(reactive, named.world.at(2, 1), &named.world.at(1, 1), "Static Skin"), 1);
  EXPECT_TRUE(named.shown("displayBanner " + id(named.world.at(1, 1)) + " Static Skin " +
                          electric));
}

TEST(HeroTactical, ThePipelineShocksOnlyAnAttackerInMeleeRange) {
  struct ReachCase {
    const char* name;
    std::vector<std::string> board;
    int attackerAt;  // column of the attacker
    bool shocks;
  };
  const ReachCase cases[] = {
      {"beside the hero", {"SE.."}, 2, true},
      {"from afar", {"S..E"}, 4, false},
  };
  const int reactive = tactical(TS::REACTIVE, H::NIKITA);
  for (const ReachCase& c : cases) {
    HeroTacticalBench bench(c.board);
    Character& hero = bench.world.at(1, 1);
    Character& attacker = bench.world.at(c.attackerAt, 1);
    bench.world.skills.testSkills.entries[reactive] = bench.table.at(reactive);
    battle::DamageEntry hit;
    hit.target = &hero;
    hit.damage = 41;
    hit.done = true;  // resolved by the attack already
    bench.results.setOriginalDamage(hit);
    bench.results.action = "attack";
    bench.results.effectsList = {battle::SkillRef::of(reactive)};
    int done = 0;
    attacker.applyEffects(&hero, bench.results, [&done] { ++done; });
    bench.world.settle();
    EXPECT_EQ(done, 1) << c.name;
    // The hit is marked done and aimed at the hero, so hit points missing on the attacker point to
    // the shock.
    EXPECT_EQ(attacker.getHp() < attacker.getHpMax().whole(), c.shocks) << c.name;
  }
}

TEST(HeroTactical, AnAmnesicHeroShocksNobody) {
  HeroTacticalBench bench({"SE"});
  Character& hero = bench.world.at(1, 1);
  hero.make(Status::Amnesia);
  ASSERT_TRUE(hero.is(Status::Amnesia));
  battle::DamageEntry hit;
  hit.target = &hero;
  hit.damage = 41;
  bench.results.setOriginalDamage(hit);
  // Lets the output of the amnesia set-up finish first; otherwise it could arrive during fire's
  // own settle and spoil the comparison of the log length.
  bench.world.settle();
  const std::size_t shownBefore = bench.world.presenter.calls.size();
  EXPECT_EQ(bench.fire(tactical(TS::REACTIVE, H::NIKITA), bench.world.at(2, 1), &hero), 1);
  // The one entry left is the original hit, so no shock was added.
  EXPECT_EQ(bench.results.damageList.size(), 1u);
  EXPECT_EQ(bench.world.presenter.calls.size(), shownBefore);
}

TEST(HeroTactical, TheEntriesWithoutEffectCompleteOnceAndShowNothing) {
  HeroTacticalBench bench({"S"});
  Character& hero = bench.world.at(1, 1);
  // Both skills share one bench, so the two checks after the loop cover them together: no line
  // shown and no status left.
  for (int skill : {tactical(TS::MOVE, H::ASTRID, 2), tactical(TS::MOVE, H::LAZARUS)}) {
    EXPECT_EQ(bench.fire(skill, hero, &hero), 1) << skill;
    EXPECT_EQ(bench.table.at(skill).spec["isStaged"], false) << skill;
  }
  EXPECT_TRUE(bench.world.presenter.calls.empty());
  EXPECT_TRUE(statusesOf(hero).empty());
}

}  // namespace
}  // namespace vostrel::testing
