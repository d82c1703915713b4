// Focus, assist and the seven interactions every unit shares: what each gives, shows and
// plans, and that each completes once, also when it is no longer allowed.
#include <gtest/gtest.h>

#include "basic_skill_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::Status;
namespace S = C::SKILLS;
namespace Boost = C::BOOSTS::KINDS;

// The attack Delta focus made: its attack factor and turns left; none without one.
struct DeltaSeen {
  // 0 also stands for a record without the key. A focus that adds nothing stores 1.0, so the two
  // can be told apart.
  double attackFactor = 0;
  int duration = 0;
};
// Walks through all the statuses and compares only the status part of each key; if several match,
// the last one visited wins. An empty result means no Delta at all, which differs from a Delta
// without a bonus.
std::optional<DeltaSeen> deltaOf(const Character& unit) {
  std::optional<DeltaSeen> seen;
  unit.state().statusEffects.forEach([&](battle::StatusKey key, const platform::Json& r) {
    if (key.status != Status::Delta) return;
    seen = DeltaSeen{r.value("attackFactor", 0.0), r.value("duration", 0)};
  });
  return seen;
}

TEST(UniversalActions, FocusGivesSpeedDoubledWhenTheHeroStoodStill) {
  // The board letter decides whether the unit is a hero, and boosts is the list filed under its
  // team.
  struct Case {
    const char* name;
    bool hero;
    bool moved;
    std::vector<int> boosts;
    std::optional<double> speedFactor;  // none: no Focused status
    double attackFactor;
    double heal;
    // Each entry is the shown text, line break included, followed by its colour.
    std::vector<std::string> messages;
  };
  // One attack boost is worth 10 %, moved or not. One speed boost gives 1.1 after a move and 1.2
  // without one. Health heals 5 for each boost, so three give 15. A unit that is not a hero still
  // gets the attack factor and the heal, but no Focused status and a single plain message.
  const Case cases[] = {
      {"hero that stayed",
       true,
       false,
       {Boost::ATTACK, Boost::SPEED, Boost::HEALTH},
       1.2,
       1.1,
       5,
       {"ATTACK\n+10% yellow", "SPEED\n+20% yellow"}},
      {"hero that moved",
       true,
       true,
       {Boost::ATTACK, Boost::SPEED, Boost::HEALTH},
       1.1,
       1.1,
       5,
       {"ATTACK\n+10% yellow", "SPEED\n+10% yellow"}},
      {"hero without boosts",
       true,
       false,
       {},
       1.0,
       1.0,
       0,
       {"ATTACK\n+0% yellow", "SPEED\n+0% yellow"}},
      {"three health boosts round the heal up",
       true,
       false,
       {Boost::HEALTH, Boost::HEALTH, Boost::HEALTH},
       1.0,
       1.0,
       15,
       {"ATTACK\n+0% yellow", "SPEED\n+0% yellow"}},
      {"not a hero",
       false,
       false,
       {Boost::ATTACK, Boost::SPEED, Boost::HEALTH},
       std::nullopt,
       1.1,
       5,
       {"FOCUS green"}},
  };
  for (const Case& c : cases) {
    BasicSkillBench bench({c.hero ? "S.." : "E.."});
    Character& unit = bench.world.at(1, 1);
    bench.world.mission.missionBoosts[unit.getTeam()] = c.boosts;
    // preI and preJ are compared with the cell the unit stands on, (1, 1): a previous cell of (3,
    // 1) means it moved, an equal one that it stood still.
    if (c.moved) {
      unit.state().preI = 3;
      unit.state().preJ = 1;
    } else {
      unit.state().preI = 1;
      unit.state().preJ = 1;
    }
    // Both are set beforehand so that their absence afterwards shows that focus removed them.
    unit.state().statusEffects.set(Status::Prone, {});
    unit.state().statusEffects.set(Status::Dizzy, {});

    EXPECT_EQ(bench.fire(S::FOCUS, unit, &unit), 1) << c.name;
    EXPECT_FALSE(unit.is(Status::Prone)) << c.name;
    EXPECT_FALSE(unit.is(Status::Dizzy)) << c.name;
    if (c.speedFactor) {
      // An ASSERT, because the next line reads the status record and there would be none to read.
      ASSERT_TRUE(unit.is(Status::Focused)) << c.name;
      EXPECT_DOUBLE_EQ((*unit.getData(Status::Focused))["speedFactor"].get<double>(),
                       *c.speedFactor)
          << c.name;
    } else {
      EXPECT_FALSE(unit.is(Status::Focused)) << c.name;
    }
    const auto delta = deltaOf(unit);
    ASSERT_TRUE(delta) << c.name;
    EXPECT_DOUBLE_EQ(delta->attackFactor, c.attackFactor) << c.name;
    EXPECT_EQ(delta->duration, 2) << c.name;
    // The heal entry is there even when there is nothing to heal with: without boosts it carries
    // 0.
    ASSERT_EQ(bench.results.damageList.size(), 1u) << c.name;
    EXPECT_EQ(bench.results.damageList[0].target, &unit) << c.name;
    EXPECT_EQ(bench.results.damageList[0].heal, c.heal) << c.name;

    std::vector<std::string> messages;
    for (const std::string& line : bench.linesOf("displayMessage")) {
      // "displayMessage " is 15 characters long, so the search finds the blank after the unit's id
      // and keeps the rest: "displayMessage 1 FOCUS green" becomes "FOCUS green".
      messages.push_back(line.substr(line.find(' ', 15) + 1));
    }
    EXPECT_EQ(messages, c.messages) << c.name;
  }
}

TEST(UniversalActions, AHerosFocusTintsItsOutlineUntilEachSheetEnds) {
  BasicSkillBench bench({"S"});
  Character& hero = bench.world.at(1, 1);
  EXPECT_EQ(bench.fire(S::FOCUS, hero, &hero), 1);
  const std::string id = std::to_string(hero.getId());
  EXPECT_TRUE(bench.shown("tintOutline " + id + " green"));
  EXPECT_EQ(bench.linesOf("playSkillEffect").size(), 3u);
  // Three effects are played and the outline is restored as many times. The count takes whole
  // equal lines, so a restore for another unit would not be included.
  EXPECT_EQ(std::count(bench.world.presenter.calls.begin(), bench.world.presenter.calls.end(),
                       "restoreOutline " + id),
            3);
  EXPECT_TRUE(bench.shown("playSound playCharge"));
}

TEST(UniversalActions, TheFocusAttackBonusLastsToTheEndOfTheNextTurn) {
  BasicSkillBench bench({"S"});
  Character& hero = bench.world.at(1, 1);
  bench.world.mission.missionBoosts[hero.getTeam()] = {Boost::ATTACK};
  bench.fire(S::FOCUS, hero, &hero);
  // The bonus starts with a duration of 2, so it has to outlast the first wearing out and go with
  // the second.
  hero.wearOutStatuses();  // the end of the focusing turn
  bench.world.settle();
  EXPECT_TRUE(deltaOf(hero)) << "gone after the turn it was made in";
  hero.wearOutStatuses();  // the end of the next turn
  bench.world.settle();
  EXPECT_FALSE(deltaOf(hero));
}

TEST(UniversalActions, AssistHealsFreesAndAddsTeamSyncBetweenHeroes) {
  // The first two units of each row are the helper and the one helped.
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int teamSync;
  };
  // Helping a hero earns 10 team sync, and the further hero at (3, 1) raises it to 15. Helping a
  // civilian earns none, though the heal and the freeing are the same in all three cases.
  const Case cases[] = {
      {"hero to hero", {"SH..."}, 10},
      {"hero to hero with another supporter", {"SHH.."}, 15},
      {"hero to a civilian", {"Sc..."}, 0},
  };
  for (const Case& c : cases) {
    BasicSkillBench bench(c.rows);
    Character& helper = bench.world.at(1, 1);
    Character& helped = bench.world.at(2, 1);
    // Boosts are looked up by the helper's team. One health boost heals the full 10 here, where
    // focus turns the same boost into 5.
    bench.world.mission.missionBoosts[helper.getTeam()] = {Boost::HEALTH};
    // Held, not asleep: a sleeping ally would not count among the supporters.
    helped.state().statusEffects.set(Status::Hold, {});
    helped.state().statusEffects.set(Status::Bloody, {});
    EXPECT_EQ(bench.fire(S::ASSIST, helper, &helped), 1) << c.name;
    EXPECT_EQ(bench.results.teamSync, c.teamSync) << c.name;
    // Entry 0 is read next, so the test has to stop here if the list is empty.
    ASSERT_EQ(bench.results.damageList.size(), 1u) << c.name;
    const battle::DamageEntry& heal = bench.results.damageList[0];
    EXPECT_EQ(heal.target, &helped) << c.name;
    EXPECT_EQ(heal.heal, 10) << c.name;
    EXPECT_FALSE(heal.kind) << c.name << ": only a field medic heals serious wounds";
    EXPECT_FALSE(helped.is(Status::Hold)) << c.name;
    EXPECT_FALSE(helped.is(Status::Bloody)) << c.name;
    EXPECT_TRUE(helped.is(Status::Assisted)) << c.name;
    EXPECT_EQ(bench.linesOf("displayProjectile").size(), 3u) << c.name;
    EXPECT_TRUE(bench.shown("restoreOutline " + std::to_string(helped.getId()))) << c.name;
  }
}

TEST(UniversalActions, AFieldMedicsAssistHealsSeriousWounds) {
  BasicSkillBench bench({"SH"});
  Character& medic = bench.world.at(1, 1);
  Character& patient = bench.world.at(2, 1);
  // The status belongs on the helper, not the patient. Without it the kind of the heal stays
  // empty, as the test above checks.
  medic.state().statusEffects.set(Status::FieldMedic, {});
  patient.state().statusEffects.set(Status::Sleep, {});
  EXPECT_EQ(bench.fire(S::ASSIST, medic, &patient), 1);
  ASSERT_EQ(bench.results.damageList.size(), 1u);
  EXPECT_EQ(bench.results.damageList[0].kind, std::string(C::DAMAGE::KINDS::SERIOUS));
  EXPECT_FALSE(patient.is(Status::Sleep)) << "an assist wakes its ally";
}

// The boards each interaction is allowed on: the acting hero 'S' at (1, 1) and its target.
struct InteractionCase {
  int id;
  std::vector<std::string> rows;
  // Where the target stands at the start, which is also the cell expected to shake when shakes is
  // set.
  Cell target;
  std::string message;
  // True when the banner appears over the acting hero, false when it appears over the target.
  bool overSource;
  // Whether a sleeping target is awake afterwards.
  bool wakes;
  bool shakes;
  // The planned moves in the order they are expected, each with a unit id and the cell it ends on.
  std::vector<battle::InteractionMove> moves;
};

// A move names only the destination; the starting cell follows from where the unit stands.
battle::InteractionMove moveOf(int unitId, Cell cell) {
  return battle::InteractionMove::to(unitId, cell);
}

TEST(UniversalActions, EachInteractionAnnouncesItselfPlansItsMovesAndWakesAsItShould) {
  // Unit ids follow the board's reading order: the acting hero is 1, its target 2.
  const InteractionCase cases[] = {
      {S::PUSH, {"SH."}, {2, 1}, "Push", true, true, true, {moveOf(2, {3, 1})}},
      {S::RUSH, {"SH."}, {2, 1}, "Rush", true, true, false, {moveOf(1, {2, 1}), moveOf(2, {3, 1})}},
      {S::PULL, {"S.H"}, {3, 1}, "Pull", false, true, true, {moveOf(2, {2, 1})}},
      {S::DRAG,
       {".SH"},
       {3, 1},
       "Drag",
       false,
       false,
       false,
       {moveOf(1, {1, 1}), moveOf(2, {2, 1})}},
      {S::SWAP,
       {"SH"},
       {2, 1},
       "Swap",
       false,
       false,
       false,
       {moveOf(1, {2, 1}), moveOf(2, {1, 1})}},
      {S::SWING, {".SH"}, {3, 1}, "Throw", false, true, false, {moveOf(2, {1, 1})}},
  };
  for (const InteractionCase& c : cases) {
    BasicSkillBench bench(c.rows);
    // Taken from the world and not from (1, 1), because drag and swing use the cell behind the
    // hero and their boards put it at (2, 1).
    Character& source = *bench.world.mover;
    Character& target = bench.world.at(c.target.x, c.target.y);
    // The moves in the table name units by id, so the numbering is checked before they are
    // compared.
    ASSERT_EQ(source.getId(), 1);
    // The target of a pull stands two cells off, at (3, 1), so that (2, 1) is free for it to land
    // on.
    if (c.id == S::PULL) source.state().stats["range"] = 2;
    // Every target sleeps at first, so the table can check both outcomes: push, rush, pull and
    // swing wake it, drag and swap let it sleep on.
    target.state().statusEffects.set(Status::Sleep, {});
    EXPECT_EQ(bench.fire(c.id, source, &target), 1) << c.message;
    const int over = c.overSource ? source.getId() : target.getId();
    // Comparing the whole list also proves that only one banner was shown.
    EXPECT_EQ(bench.linesOf("displayBanner"),
              std::vector<std::string>{"displayBanner " + std::to_string(over) + " " + c.message +
                                       " yellow"})
        << c.message;
    ASSERT_EQ(bench.results.damageList.size(), 1u) << c.message;
    // One entry holds the whole interaction, even when both units move.
    const battle::DamageEntry& entry = bench.results.damageList[0];
    EXPECT_EQ(entry.target, &target) << c.message;
    EXPECT_EQ(entry.interaction, c.moves) << c.message;
    EXPECT_EQ(entry.shakePosition, c.shakes ? std::optional<Cell>(c.target) : std::nullopt)
        << c.message;
    EXPECT_EQ(target.is(Status::Sleep), !c.wakes) << c.message;
  }
}

TEST(UniversalActions, ARushShakesOnlyWhenItsTargetHitsAnotherUnit) {
  BasicSkillBench bench({"SHE"});
  Character& source = bench.world.at(1, 1);
  Character& target = bench.world.at(2, 1);
  EXPECT_EQ(bench.fire(S::RUSH, source, &target), 1);
  ASSERT_EQ(bench.results.damageList.size(), 1u);
  // The target would go to (3, 1), where the enemy stands, and the shake is placed on the target's
  // own cell. In the table above that cell is free and a rush shakes nothing.
  EXPECT_EQ(bench.results.damageList[0].shakePosition, std::optional<Cell>(Cell{2, 1}));
}

TEST(UniversalActions, AnInteractionNoLongerAllowedCompletesQuietly) {
  // Each interaction gets a bench of its own, so an empty list of calls speaks for that one alone.
  for (int id : {S::PUSH, S::RUSH, S::PULL, S::DRAG, S::SWAP, S::SWING, S::USE}) {
    // The target stands out of every reach.
    BasicSkillBench bench({"S...H"});
    Character& source = bench.world.at(1, 1);
    Character& target = bench.world.at(5, 1);
    target.state().statusEffects.set(Status::Sleep, {});
    // A refused action must still complete, and exactly once, like one that was carried out.
    EXPECT_EQ(bench.fire(id, source, &target), 1) << id;
    EXPECT_TRUE(bench.results.damageList.empty()) << id;
    EXPECT_TRUE(bench.world.presenter.calls.empty()) << id;
    // Still asleep: the refusal has to come before the waking, not only before the moves.
    EXPECT_TRUE(target.is(Status::Sleep)) << id;
  }
  // An immovable ally next to the hero.
  BasicSkillBench bench({"SH."});
  Character& wall = bench.world.at(2, 1);
  // The target is adjacent and (3, 1) behind it is free, as in the push that succeeds above, so
  // only this status can be the reason for the refusal.
  wall.state().statusEffects.set(Status::Immovable, {});
  EXPECT_EQ(bench.fire(S::PUSH, bench.world.at(1, 1), &wall), 1);
  EXPECT_TRUE(bench.results.damageList.empty());
}

TEST(UniversalActions, UsingADoorOpensAndClosesItAtOnce) {
  BasicSkillBench bench({"Sn"});
  Character& hero = bench.world.at(1, 1);
  Character& door = bench.world.at(2, 1);
  // These two statuses make the unit a door. Sleep is added only to show that using it does not
  // wake it.
  door.state().statusEffects.set(Status::Object, {});
  door.state().statusEffects.set(Status::Door, {});
  door.state().statusEffects.set(Status::Sleep, {});
  const std::string id = std::to_string(door.getId());

  EXPECT_EQ(bench.fire(S::USE, hero, &door), 1);
  EXPECT_TRUE(door.isOpen());
  // The same call on the same door: the action looks at the present state and turns it round.
  EXPECT_EQ(bench.fire(S::USE, hero, &door), 1);
  EXPECT_FALSE(door.isOpen());
  // The banner names what has just been done, so the first use reads open and the second close.
  EXPECT_EQ(bench.linesOf("displayBanner"),
            (std::vector<std::string>{"displayBanner " + id + " open yellow",
                                      "displayBanner " + id + " close yellow"}));
  EXPECT_TRUE(bench.results.damageList.empty()) << "the door needs no moves";
  EXPECT_TRUE(door.is(Status::Sleep));
}

TEST(UniversalActions, AFocusActionRunsThroughThePipelineOnStageAndHeals) {
  BasicSkillBench bench({"S"});
  Character& hero = bench.world.at(1, 1);
  // This test goes through applyEffects and not through the bench's fire, so the skill table has
  // to be placed in the world first.
  bench.world.skills.testSkills.entries = bench.table;
  bench.world.mission.missionBoosts[hero.getTeam()] = {Boost::HEALTH, Boost::HEALTH};
  hero.state().hp.red = 30;
  bench.results.action = "focus";
  // The effects come from prepareFocus, so preparing and applying the action are tested together.
  bench.results.effectsList = *hero.prepareFocus().effectsList;
  int completions = 0;
  hero.applyEffects(&hero, bench.results, [&completions] { ++completions; });
  // The completions are counted only after the world has settled.
  bench.world.settle();
  EXPECT_EQ(completions, 1);
  // red counts wounds, so healing lowers it: two boosts make 20 %, half of that is 10, and 30 - 10
  // = 20.
  EXPECT_DOUBLE_EQ(hero.state().hp.red, 20) << "half the 20 % health boost, in light wounds";
  EXPECT_EQ(bench.linesOf("putOnStage").size(), 1u) << "a universal action is staged";
  EXPECT_TRUE(hero.is(Status::Focused));
}

}  // namespace
}  // namespace vostrel::testing
