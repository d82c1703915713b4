// The overlays' view of a unit: the battle unit's adapter answers as the unit does under the
// statuses that change its answers, names the units of its combat extra by id, draws the
// battle's own pictures, and a menu's reader decides alike over it and over the fake.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/asset_manager.hpp"
#include "battle/units/status_names.hpp"
#include "core/defines_battle.hpp"
#include "core/random.hpp"
#include "overlays/battle/character_overlay_unit.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/runtime.hpp"
#include "support/fake_overlay_unit.hpp"
#include "support/runtime_options.hpp"
#include "picture_rig.hpp"
#include "test_assets_tree.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::Status;
using overlays::AttackSkillView;
using overlays::CharacterOverlayUnit;
using overlays::OverlayUnit;
using platform::Json;

namespace Boost = C::BOOSTS::KINDS;

// These ids tie the raw slot records, the expected views and the defaults of Reads together.
constexpr int kSlash = 700010, kSweep = 700011, kCrush = 700012;

// The hero's skill slots: a learned skill, one not learned and a locked one, and both abilities.
Json heroSkills() {
  // Raw records as the unit holds them, keyed by slot. The ranks 2, 0 and -1 give one skill for
  // each branch of the lock text in commandRows.
  return Json{{"1", {{"id", kSlash}, {"name", "Slash"}, {"rank", 2}, {"combo", {1, 1}}}},
              {"2", {{"id", kSweep}, {"name", "Sweep"}, {"rank", 0}, {"combo", {2, 3}}}},
              {"3", {{"id", kCrush}, {"name", "Crush"}, {"rank", -1}, {"combo", {4}}}},
              {"focusAbility", {{"id", 9001}, {"name", "Steady"}}},
              {"assistAbility", {{"id", 9002}, {"name", "Patch up"}}}};
}

// What the adapter must make of slots 1 to 3, in slot order and without the two abilities. The
// fake unit is given this same list, so both kinds of unit start the menu test from equal skills.
const std::vector<AttackSkillView> kHeroAttackSkills{
    {.id = kSlash, .name = "Slash", .rank = 2, .combo = {1, 1}},
    {.id = kSweep, .name = "Sweep", .rank = 0, .combo = {2, 3}},
    {.id = kCrush, .name = "Crush", .rank = -1, .combo = {4}}};

// The hero S beside the enemy E; the hero H below S supports it and flanks E, and carries an
// attack boost; a civilian with its defence boost supports S and flanks E too.
struct OverlayBattle {
  // Runs after all the members are built, so hero and ally already refer to units in world.
  OverlayBattle() {
    hero.state().skillInfo = heroSkills();
    ally.state().boost = Boost::ATTACK;
  }

  // Returns a new adapter each time. Whatever has to last between calls must therefore be kept by
  // the battle unit, not by the adapter.
  CharacterOverlayUnit adapt(battle::Character& of) { return {of, parts.context}; }

  // Declaration order matters here: the references below point into world, and unit is built from
  // hero and parts.context, so both parts and world have to come first. Cells are column then row,
  // counted from 1, which puts S at (1, 1), E at (2, 1), H at (1, 2) and c at (2, 2).
  PictureRig parts;
  UnitWorld world{{"SE...",  //
                   "Hc...",  //
                   "....."}};
  battle::Character& hero = *world.mover;
  battle::Character& enemy = world.at(2, 1);
  battle::Character& ally = world.at(1, 2);
  battle::Character& civilian = world.at(2, 2);
  CharacterOverlayUnit unit{hero, parts.context};
};

// The reads the statuses change.
struct Reads {
  // The defaults are the answers of a hero with no status, so each case states just the fields its
  // status changes. The defaulted comparison covers every field, which means an unexpected side
  // effect of a status fails the case too.
  bool hate = false;
  std::optional<int> hateSource;
  std::optional<int> shields;
  bool amnesia = false, blind = false, ko = false, outOfCombat = false;
  std::vector<int> attackSkills{kSlash, kSweep, kCrush};
  bool canSkill = true, canAttack = true, canAssist = true, canItem = true;
  bool focusAbility = true;
  double hpRatio = 1;
  int minigameTime = 5;
  bool operator==(const Reads&) const = default;
};

// Lets the test framework print readable values when a comparison fails. An empty optional is
// shown as -1, and the skills appear as a count rather than as ids.
std::ostream& operator<<(std::ostream& out, const Reads& r) {
  out << "hate " << r.hate << " source " << r.hateSource.value_or(-1) << " shields "
      << r.shields.value_or(-1) << " amnesia " << r.amnesia << " blind " << r.blind << " ko "
      << r.ko << " ooc " << r.outOfCombat << " skills " << r.attackSkills.size() << " canSkill "
      << r.canSkill << " attack " << r.canAttack << " assist " << r.canAssist << " item "
      << r.canItem << " focusAbility " << r.focusAbility << " hp " << r.hpRatio << " time "
      << r.minigameTime;
  return out;
}

// The skill list is explicitly started empty because the default of Reads already holds three ids.
// Without that, the loop below would append to them and a fresh hero would report six.
Reads readsOf(const OverlayUnit& u) {
  Reads r{.hate = u.isHate(),
          .hateSource = u.hateSourceId(),
          .shields = u.brokenShields(),
          .amnesia = u.isAmnesia(),
          .blind = u.isBlind(),
          .ko = u.isKO(),
          .outOfCombat = u.isOutOfCombat(),
          .attackSkills = {},
          .canSkill = u.canSkill(),
          .canAttack = u.canAttack(),
          .canAssist = u.canAssist(),
          .canItem = u.canItem(),
          .focusAbility = u.getFocusAbility().has_value(),
          .hpRatio = u.getHpRatio(),
          .minigameTime = u.getMinigameTime()};
  for (const AttackSkillView& skill : u.getAttackSkills()) r.attackSkills.push_back(skill.id);
  return r;
}

// Hate without a source and Hate naming unit 0 both keep the hate flag but give no source id, so a
// reader must not take isHate as a promise that hateSourceId has a value.
TEST(OverlayUnitAdapter, AnswersAsTheUnitDoesUnderEachStatus) {
  struct Case {
    const char* name;
    std::function<void(OverlayBattle&)> set;
    std::function<void(Reads&)> expect;
  };
  const Case cases[] = {
      {"no status", [](OverlayBattle&) {}, [](Reads&) {}},
      {"Hate names the unit it must attack",
       [](OverlayBattle& b) {
         b.hero.state().statusEffects.set(Status::Hate, {{"sourceId", b.enemy.getId()}});
       },
       [](Reads& r) {
         r.hate = true;
         // The enemy's id in this world, the same value the setup passes as sourceId.
         r.hateSource = 2;
       }},
      {"Hate without a source", [](OverlayBattle& b) { b.hero.state().statusEffects.set(Status::Hate, {}); },
       [](Reads& r) { r.hate = true; }},
      {"Hate naming unit 0",
       [](OverlayBattle& b) { b.hero.state().statusEffects.set(Status::Hate, {{"sourceId", 0}}); },
       [](Reads& r) { r.hate = true; }},
      {"BrokenShields counts the shields",
       [](OverlayBattle& b) { b.hero.state().statusEffects.set(Status::BrokenShields, {{"count", 2}}); },
       [](Reads& r) { r.shields = 2; }},
      {"Amnesia takes the skills and the assist",
       [](OverlayBattle& b) { b.hero.state().statusEffects.set(Status::Amnesia, {}); },
       [](Reads& r) {
         // Only the skill side is lost. Attacking and using items stay possible, as their defaults
         // remain untouched.
         r.amnesia = true;
         r.attackSkills.clear();
         r.canSkill = false;
         r.canAssist = false;
         r.focusAbility = false;
       }},
      {"Blind", [](OverlayBattle& b) { b.hero.state().statusEffects.set(Status::Blind, {}); },
       [](Reads& r) { r.blind = true; }},
      {"knocked out",
       [](OverlayBattle& b) { b.hero.state().hp.black = 100000; },
       [](Reads& r) {
         // The damage is far beyond what the hero can take, and the ratio is still expected to be
         // exactly 0. canSkill and the skill list are not changed by a knockout, so a menu can't
         // rely on canSkill to tell that the unit is out.
         r.ko = r.outOfCombat = true;
         r.canAttack = r.canAssist = r.canItem = false;
         r.hpRatio = 0;
       }},
      {"Haste adds a second to the mini-game",
       [](OverlayBattle& b) { b.hero.make(Status::Haste); },
       [](Reads& r) { r.minigameTime = 6; }},
      {"Slow takes one", [](OverlayBattle& b) { b.hero.make(Status::Slow); },
       [](Reads& r) { r.minigameTime = 4; }},
  };
  for (const Case& c : cases) {
    // A new battle for each case keeps one status from leaking into the next. The world is settled
    // before reading, so the answers are those after the change has taken effect.
    OverlayBattle battle;
    c.set(battle);
    battle.world.settle();
    Reads expected;
    c.expect(expected);
    EXPECT_EQ(readsOf(battle.unit), expected) << c.name;
  }
}

// Identity, position, side and skill records are checked on the hero and the enemy together, so an
// adapter that answered with fixed values would fail on one of them.
TEST(OverlayUnitAdapter, WhoItIsAndItsSkillRecords) {
  OverlayBattle b;
  const CharacterOverlayUnit enemy = b.adapt(b.enemy);
  EXPECT_EQ(&b.unit.character(), &b.hero);
  EXPECT_EQ(b.unit.id(), b.hero.getId());
  EXPECT_EQ(b.unit.charId(), kHeroId);
  EXPECT_EQ(b.unit.visualId(), kHeroId);
  EXPECT_EQ((std::pair{b.unit.i(), b.unit.j()}), (std::pair{1, 1}));
  EXPECT_EQ((std::pair{enemy.i(), enemy.j()}), (std::pair{2, 1}));
  EXPECT_TRUE(b.unit.isHero() && b.unit.isPlayer() && !b.unit.isEnemy());
  EXPECT_TRUE(enemy.isEnemy() && !enemy.isPlayer() && !enemy.isHero());
  EXPECT_EQ(b.adapt(b.ally).boost(), Boost::ATTACK);
  // A unit without a boost answers 0, not an empty value.
  EXPECT_EQ(b.unit.boost(), 0);
  EXPECT_EQ(b.unit.getSupportRange(), 2);
  EXPECT_EQ(b.unit.getHpMax(), b.hero.getHpMax().whole());
  EXPECT_EQ(b.unit.getAttackSkills(), kHeroAttackSkills);
  EXPECT_EQ(b.unit.getAssistAbility().value_or(Json()).value("id", 0), 9002);
  // The enemy has no skill slots.
  EXPECT_TRUE(enemy.getAttackSkills().empty());
  EXPECT_FALSE(enemy.getFocusAbility());
}

// The first break starts from a unit that has no such status and must create the count at 1, and
// the second raises it to 2. The last check reads the status data directly, to show that the count
// is stored on the battle unit and not in the adapter.
TEST(OverlayUnitAdapter, BreakingAShieldCountsOnTheUnit) {
  OverlayBattle b;
  b.unit.breakShield();
  b.world.settle();
  EXPECT_EQ(b.unit.brokenShields(), 1);
  b.unit.breakShield();
  b.world.settle();
  EXPECT_EQ(b.unit.brokenShields(), 2);
  EXPECT_EQ(b.hero.getData(Status::BrokenShields)->value("count", 0), 2);
}

TEST(OverlayUnitAdapter, TheShieldListStaysWithTheUnitAcrossAdapters) {
  OverlayBattle b;
  // This adapter is gone at the end of the statement. The next line builds another for the same
  // enemy and must still find the entry, while the hero's own list stays empty.
  b.adapt(b.enemy).obstacles().push_back(Json{{"id", 1}});
  EXPECT_EQ(b.adapt(b.enemy).obstacles().size(), 1u);
  EXPECT_TRUE(b.unit.obstacles().empty());
}

TEST(OverlayUnitAdapter, CombatExtraNamesItsUnitsById) {
  OverlayBattle b;
  const CharacterOverlayUnit enemy = b.adapt(b.enemy);
  const overlays::OverlayExtra against = b.unit.combatExtra(&enemy);
  // The civilian supports but brings no boost entry.
  EXPECT_EQ(against.boosts,
            (std::vector<overlays::SupportingAlly>{{b.ally.getId(), Boost::ATTACK}}));
  // Every other unit of the player's side beside the enemy flanks it, the civilian included.
  std::vector<int> flankers = against.targetFlankList;
  // The order of the flankers is not part of what is promised, so they are sorted before
  // comparing. The expected list is written in rising id order, ally before civilian.
  std::ranges::sort(flankers);
  EXPECT_EQ(flankers, (std::vector<int>{b.ally.getId(), b.civilian.getId()}));
  EXPECT_TRUE(against.comboBoosts.has_value());
  EXPECT_TRUE(against.lineOfSight);
  // One ally carries the attack boost, so the total is 1 and boostAttack is 10. The civilian adds
  // nothing to either, yet it does count toward assistTeamSync.
  EXPECT_EQ(against.total(Boost::ATTACK), 1);
  EXPECT_EQ(against.boostAttack, 10);
  EXPECT_EQ(against.assistTeamSync, 15);  // two supporting allies

  // On its own, and against a unit that is no battle unit, there is no target's combo.
  FakeOverlayUnit stranger;
  // The casts give both entries the same pointer type, which the braced list needs in order to be
  // iterated. The null entry stands for having no target.
  for (const OverlayUnit* target : {static_cast<const OverlayUnit*>(nullptr),
                                    static_cast<const OverlayUnit*>(&stranger)}) {
    const overlays::OverlayExtra alone = b.unit.combatExtra(target);
    EXPECT_FALSE(alone.comboBoosts.has_value());
    EXPECT_TRUE(alone.targetFlankList.empty());
    // The supporting allies' boosts depend on the acting unit alone, so they are the same with or
    // without a target.
    EXPECT_EQ(alone.boosts, against.boosts);
  }
}

TEST(OverlayUnitAdapter, InteractionsTakeTheUnitsOwnCell) {
  OverlayBattle b;
  const CharacterOverlayUnit ally = b.adapt(b.ally), enemy = b.adapt(b.enemy);
  // It shares the ally's id but is not a battle unit. The expected refusal shows that a matching
  // id is not enough for the adapter to treat a target as one of the battle's units.
  FakeOverlayUnit stranger({.id = b.ally.getId()});
  struct Case {
    const char* name;
    // Holding the query as a member pointer of the base class lets one table cover push, swap and
    // zone checks. The call still reaches the adapter's own answer.
    bool (OverlayUnit::*test)(const OverlayUnit&) const;
    const OverlayUnit& target;
    bool expected;
  };
  const Case cases[] = {
      // Down from (1, 1): the ally lands on (1, 3).
      {"push the ally", &OverlayUnit::canPush, ally, true},
      {"push the enemy", &OverlayUnit::canPush, enemy, false},
      {"swap with the ally", &OverlayUnit::canSwap, ally, true},
      {"swap with the enemy", &OverlayUnit::canSwap, enemy, false},
      {"the enemy in the zone", &OverlayUnit::withinZoc, enemy, true},
      {"a stranger with the ally's id", &OverlayUnit::canPush, stranger, false},
      {"a stranger in the zone", &OverlayUnit::withinZoc, stranger, false},
  };
  for (const Case& c : cases) EXPECT_EQ((b.unit.*c.test)(c.target), c.expected) << c.name;
}

TEST(OverlayUnitPictures, EachRendererBuildsOneGroupWithTheUnitsPicture) {
  struct Case {
    const char* name;
    platform::Group& (OverlayUnit::*render)(platform::Group&) const;
    double width, height;
  };
  const Case cases[] = {{"zoom portrait", &OverlayUnit::renderZoomPortrait, 450, 800},
                        {"full close-up", &OverlayUnit::renderFullCloseup, 360, 640},
                        {"portrait", &OverlayUnit::renderPortrait, 128, 128},
                        {"icon", &OverlayUnit::renderIcon, 64, 64}};
  for (const Case& c : cases) {
    // Each renderer gets its own battle and so an empty layer. The single child counted below can
    // then only come from the call under test.
    OverlayBattle b;
    platform::Group& made = (b.unit.*c.render)(b.parts.layer);
    ASSERT_EQ(b.parts.layer.numChildren(), 1u) << c.name;
    EXPECT_EQ(&b.parts.layer.child(0), &made) << c.name;
    // A cast to a reference throws if the first child is not an image, so a renderer that put
    // something else first would fail here rather than be measured wrongly.
    const auto& picture = dynamic_cast<const platform::Image&>(made.child(0));
    EXPECT_DOUBLE_EQ(picture.width(), c.width) << c.name;
    EXPECT_DOUBLE_EQ(picture.height(), c.height) << c.name;
  }
}

TEST(OverlayUnitPictures, AnItemTouchHandsOverTheUnitsOwnRecord) {
  OverlayBattle b;
  b.hero.state().items = {battle::UnitItem{
      .id = 7, .fields = {{"rarity", 2}, {"usable", 1}, {"usableMax", 2}}}};
  // Two open slots with one item give a row of two: a filled slot followed by an empty one.
  b.hero.state().openSlots = 2;
  std::vector<overlays::ItemSlotTouch> touched;
  const overlays::ItemRow row =
      b.unit.renderItemList(b.parts.layer, [&](const overlays::ItemSlotTouch& t) { touched.push_back(t); });
  ASSERT_NE(row.group, nullptr);
  EXPECT_EQ(b.parts.layer.numChildren(), 1u);
  ASSERT_EQ(row.slots.size(), 2u);
  // The event is sent straight to each slot's view, with no position involved, so every slot
  // reports exactly one touch in row order.
  for (const battle::SlotView& slot : row.slots)
    slot.view->touch.emit({.phase = platform::TouchPhase::Ended});
  ASSERT_EQ(touched.size(), 2u);
  EXPECT_EQ(touched[0].slot, 1);
  EXPECT_EQ(touched[0].itemId, 7);
  // Compares addresses: the touch must point at the element inside the unit's own item list, not
  // at a copy. Such a pointer lasts only as long as that list is not changed.
  EXPECT_EQ(touched[0].item, &b.hero.state().items[0]);
  EXPECT_EQ(touched[1].itemId, 0);  // the empty second slot
  EXPECT_EQ(touched[1].item, nullptr);
}

// --- one menu reader over both kinds of unit

// What the command rows of a hero's menus would offer.
std::vector<std::string> commandRows(const OverlayUnit& unit) {
  // Rows come in a fixed order: skills, focus, assist, item. A negative rank is locked, 0 is
  // unlearned and anything higher gets no suffix, so Sweep with rank 0 becomes "Sweep unlearned".
  // canSkill is not asked, so under amnesia the skill rows vanish only if the unit itself returns
  // an empty list.
  std::vector<std::string> rows;
  for (const AttackSkillView& skill : unit.getAttackSkills()) {
    const char* lock = skill.rank < 0 ? " locked" : skill.rank == 0 ? " unlearned" : "";
    rows.push_back(skill.name + lock);
  }
  // Both parts are needed: the unit must be able to focus and have something to gain from it. That
  // is why a fresh hero gets no focus row.
  if (unit.canFocus() && unit.needsFocus()) rows.push_back("focus");
  if (unit.canAssist() && unit.needsAssist()) rows.push_back("assist");
  if (unit.canItem()) rows.push_back("item");
  return rows;
}

// The situations the rows depend on.
struct Situation {
  bool burning = false;  // a focus and an assist are worth offering
  bool berserk = false;  // no assist, no item
  bool amnesia = false;  // no skills
};

struct FakeUnits {
  // Writes the answers down directly instead of deriving them from statuses. The returned
  // reference is to a unit owned here, and another call replaces it, so the earlier reference must
  // not be used afterwards.
  OverlayUnit& make(const Situation& s) {
    FakeUnitAnswers a{.isHero = true, .isPlayer = true, .isAmnesia = s.amnesia};
    a.canSkill = !s.amnesia;
    a.canAssist = !s.berserk && !s.amnesia;
    a.canItem = !s.berserk;
    // The full list is given even under amnesia, which leaves it to the fake to hide the skills
    // when isAmnesia is set.
    a.attackSkills = kHeroAttackSkills;
    if (s.burning) {
      a.needsFocus = battle::FocusNeeds{.Burn = true};
      a.needsAssist = battle::AssistNeeds{.Burn = true};
    }
    unit = std::make_unique<FakeOverlayUnit>(std::move(a));
    return *unit;
  }
  std::unique_ptr<FakeOverlayUnit> unit;
};

struct BattleUnits {
  // Sets only the statuses and lets the battle unit work out its answers. Statuses add up on the
  // one hero, so each situation needs a new BattleUnits.
  OverlayUnit& make(const Situation& s) {
    const auto set = [&](Status status) { battle.hero.state().statusEffects.set(status, {}); };
    if (s.burning) set(Status::Burn);
    if (s.berserk) set(Status::Berserk);
    if (s.amnesia) set(Status::Amnesia);
    return battle.unit;
  }
  OverlayBattle battle;
};

template <class Units>
class OverlayUnitMenus : public ::testing::Test {};
using UnitKinds = ::testing::Types<FakeUnits, BattleUnits>;
// Runs the test below once with each kind of unit, so any difference between the fake and the
// battle's own rules shows up as different rows.
TYPED_TEST_SUITE(OverlayUnitMenus, UnitKinds);

// Burning alone offers both focus and assist. With berserk added, the need for an assist is still
// there but canAssist is false, so only focus remains, and the item row goes as well.
TYPED_TEST(OverlayUnitMenus, TheRowsFollowTheUnitsState) {
  struct Case {
    const char* name;
    Situation situation;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"fresh", {}, {"Slash", "Sweep unlearned", "Crush locked", "item"}},
      {"burning", {.burning = true},
       {"Slash", "Sweep unlearned", "Crush locked", "focus", "assist", "item"}},
      {"berserk and burning", {.burning = true, .berserk = true},
       {"Slash", "Sweep unlearned", "Crush locked", "focus"}},
      {"amnesia", {.amnesia = true}, {"item"}},
  };
  for (const Case& c : cases) {
    // Built inside the loop so no state carries over, and kept in a variable because make returns
    // a reference into it.
    TypeParam units;
    EXPECT_EQ(commandRows(units.make(c.situation)), c.rows) << c.name;
  }
}

}  // namespace
}  // namespace vostrel::testing
