#pragma once
// What the monster attack skills are built from. Each monster group keeps one table of static
// specs (one row per skill, checked against the constant groups when the family loads) and
// one plain function per skill, written with the steps below:
// - guards: `if (...) return done();` on a status (`is`), a unit flag or an action mark;
// - `cancelHit`: the ordinary hit is dropped (its entry marked done);
// - `say` / `announce`: a message or an important message, then the next step;
// - `makeStatus`: a status made, the next step once the maker reports (also on a refusal);
// - entries: `appendDamage`, `appendRatio`, `appendHeal`, `appendMessage`, `appendExplosive`,
//   `appendMove` (all targeted; absent kinds take the acting unit's at resolution);
// - `forcedMove`: a forced interaction of the acting unit, or "Immovable" over the unit;
// - `monster::splashInteraction`, `monster::manyDamage`, `monster::manyMakeStatus`;
// - `summon`: a summon record appended to the action's summons, or replacing them;
// - `wait`: the next step after a time of the presentation's clock.
// Everything a step needs of the call is in `MonsterRun`, which is shared between the steps
// of one firing so that it outlives the call.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/skills/attack_hero.hpp"
#include "battle/skills/monster_spread.hpp"
#include "battle/skills/skill_colors.hpp"
#include "battle/units/character.hpp"
#include "core/defines_battle.hpp"

namespace vostrel::battle::skills::monster {

// A static spec as the group tables write it. Offsets are added to C::SKILLS::ATTACK.
struct SpecRow {
  int offset = 0;
  std::string_view shows;  // the skill's main text ("" when it shows none)
  int target = 0;          // C::EFFECTS::TARGET
  int filter = 0;          // C::EFFECTS::FILTER
  int reach = 0;           // C::EFFECTS::REACH
  std::string_view kind;   // C::DAMAGE::KINDS; "" for none
  double rate = kAlways;   // the firing chance; kAlways for none
  int modulus = 0;         // fires on action counts divisible by it; 0 for none
  int self = C::EFFECTS::CONDITIONS::NONE;
  int notWeather = 0;  // C::ENVIRONMENT weather the battle must not have; 0 for none
  bool staged = true;
  int dark = 0;                       // C::ENVIRONMENT::DARK: fires only in a dark battle
  std::span<const double> damageRatios{};  // the spec's damageRatioTable; empty for none
  bool anyWeather = false;  // an empty environment record, met by every weather

  static constexpr double kAlways = -1;
};

// Throws std::invalid_argument naming the id when a row's target, filter, reach, condition,
// kind, rate or modulus is not one of its group's values, or its weather records clash.
void checkRow(const SpecRow& row);
// The spec record the pipeline reads: target, filter, reach, conditions, isStaged and, when
// given, kind, rate, modulus, environment ({"weather": -code}, {"dark": DARK}, or {} for
// any weather) and damageRatioTable.
platform::Json specOf(const SpecRow& row);
constexpr int idOf(int offset) { return C::SKILLS::ATTACK + offset; }

// One firing's arguments, kept for the steps that come after the call.
struct MonsterRun {
  UnitPresenter* presenter;
  const SpecRow* row;
  Character* source;
  Character* target;
  std::vector<Character*> list;
  ActionResults* results;
  const Effect* effect = nullptr;  // the firing's working record (its fixed tables)

  // The ordinary hit's damage: the attack entry's `damage`, 0 without one.
  double hitDamage() const;
  std::string_view shows() const { return row->shows; }
};
using Run = std::shared_ptr<MonsterRun>;
using MonsterApply = void (*)(const Run& run, Completion done);

// Builds the family table: each group registers its applies by offset, each taking the spec
// of the table row with that offset.
class MonsterRegistrar {
 public:
  MonsterRegistrar(SkillTable& table, UnitPresenter& presenter)
      : table_(table), presenter_(presenter) {}
  // Throws std::invalid_argument when no table has the offset; a second registration of an id
  // raises DuplicateKey ("DUPE KEY:" + id).
  void add(int offset, MonsterApply apply);
  // The entry already under `existingOffset` registered under `aliasOffset` too: the same spec
  // and the same apply.
  void alias(int aliasOffset, int existingOffset);

 private:
  SkillTable& table_;
  UnitPresenter& presenter_;
};

// A skill colour ("poison", "fire") as its palette name; any other name is a palette name.
std::string colorOf(std::string_view key);

// Drops the ordinary hit: the attack's own entry is marked done.
void cancelHit(ActionResults& results);
// A message / an important message over the unit, then `next` (at once when empty).
void say(const MonsterRun& run, const Character& unit, std::string_view text,
         std::string_view color, Completion next = {});
void announce(const MonsterRun& run, const Character& unit, std::string_view text,
              std::string_view color, Completion next = {});
void sound(const MonsterRun& run, const std::string& cue);
// `next` after `ms` of the presentation's clock.
void wait(const MonsterRun& run, int ms, Completion next);
// Makes the status; `next` once the maker reports, refused or not.
void makeStatus(Character& unit, Status status, platform::Json options, Completion next);
// Takes a Hold off the unit, so that a new one replaces it.
void dropHold(Character& unit);
// Hold without wear-out, held by `holder`; `next` once the maker reports.
void holdFast(Character& unit, const Character& holder, Completion next);

// Entries appended to the action's damage list, each naming its unit.
DamageEntry& appendDamage(ActionResults& results, Character& unit, double damage,
                          std::optional<std::string_view> kind = std::nullopt);
DamageEntry& appendRatio(ActionResults& results, Character& unit, double ratio,
                         std::optional<std::string_view> kind = std::nullopt);
DamageEntry& appendHeal(ActionResults& results, Character& unit, double heal);  // serious
// A drainer's bite: the ordinary hits on the target cut to three quarters, and the drainer
// healed 15 for each unit of the action's list.
void drainTarget(const MonsterRun& run);
DamageEntry& appendMessage(ActionResults& results, Character& unit, std::string_view text,
                           std::string_view color);
// An explosion of the unit; without damage the unit's own attack is the blast.
DamageEntry& appendExplosive(ActionResults& results, Character& unit, std::string_view kind,
                             std::optional<double> damage = std::nullopt);
DamageEntry& appendMove(ActionResults& results, Character& unit, Interactions moves);

// The acting unit's forced interaction on the unit from its own cell (or with no cell for
// those that take none). When it cannot be made the unit shows "Immovable" in red (not waited
// for) and nothing is given.
std::optional<Interactions> forcedMove(const MonsterRun& run, Interaction interaction,
                                       Character& unit);

// The lunge and drag of a feeding beast: the acting unit drags the target toward its own cell
// when it can ("Immovable" otherwise), in an entry that also lunges at the target's cell.
void lungeAndDrag(const MonsterRun& run);

// A summon record of the unit's own character at its level; in the unit's team when asked.
SummonRecord doubleOf(const Character& unit, bool ownTeam);
enum class SummonMode { Append, Replace };
// Adds the record to the action's summons (creating them), or makes it their only record.
void summon(ActionResults& results, SummonRecord record, SummonMode mode);

bool hasFlag(const Character& unit, UnitFlag flag);
void setFlag(Character& unit, UnitFlag flag);

// A sprite effect of the effects library on the unit; `raise` lifts it by that many points.
struct Fx {
  int id = 0;
  std::string color;
  double scaleX = 1, scaleY = 1;  // negative mirrors
  double speed = 1;
  double rotation = 0;  // degrees
  double raise = 0;
  double anchorX = 0.5, anchorY = 0.5;
  double alpha = 1;
  std::string blendMode{};  // "normal", "add", "multiply"; the library's "screen" when empty
};
void playFx(const MonsterRun& run, const Character& unit, const Fx& fx, Completion next = {});

// The four additive blade swirls of effect 14 on the unit in `color`; `next` when the fourth
// ends. `anchor` is the anchor the first two take on x and the last two on y (centred at 0.5).
void swirls(const MonsterRun& run, Character& unit, const std::string& color, Completion next,
            double anchor = 0.5);
// The look of a dart: its colour, and its blend when not the light's own.
struct Dart {
  std::string color;
  std::string blendMode{};
};
// Three projectiles from `from` to `to`, 200 ms each, at once, 100 ms and 200 ms later;
// `atThird` runs at the third launch.
void threeDarts(const MonsterRun& run, Character& from, Character& to, const Dart& dart,
                Completion atThird);

// The spec tables, one per monster set: hacktivists, bombers and venomous beasts; the
// Mictlan pack, stranglers, phantoms, saboteurs and wind devils; screamers, cacao creatures,
// swarms, mutants, pincers and the strength thief.
std::span<const SpecRow> hackerBomberBeastSpecs();
std::span<const SpecRow> packStranglerPhantomSpecs();
std::span<const SpecRow> screamerSwarmThiefSpecs();
// Spiders, slammers and netters, the undead, the strength thief's darkness, the hound and the
// burrower.
std::span<const SpecRow> spiderUndeadCreatureSpecs();
// Fliers, ninja, soldiers and agents.
std::span<const SpecRow> flierNinjaSoldierSpecs();
// The seasonal event monsters: the winter-holiday ones, the ice-cream and the chocolate monster.
std::span<const SpecRow> seasonalSpecs();
// The row of that offset in any table; null when none has it.
const SpecRow* findRow(int offset);

// Each group's applies.
void addHackerSkills(MonsterRegistrar& registrar);
void addBomberSkills(MonsterRegistrar& registrar);
void addBeastSkills(MonsterRegistrar& registrar);
void addPackSkills(MonsterRegistrar& registrar);
void addStranglerSkills(MonsterRegistrar& registrar);
void addPhantomSaboteurSkills(MonsterRegistrar& registrar);
void addScreamerSkills(MonsterRegistrar& registrar);
void addSwarmPincerSkills(MonsterRegistrar& registrar);
// Spiders (the web and the bites that feed on it), the body slam and the nets, the undead,
// and the other creatures: the strength thief's darkness, the hound and the burrower.
void addSpiderSkills(MonsterRegistrar& registrar);
void addSlamNetSkills(MonsterRegistrar& registrar);
void addUndeadSkills(MonsterRegistrar& registrar);
void addCreatureSkills(MonsterRegistrar& registrar);
// The fliers, the ninja clan and the agents, the paramilitary marksmen and grenadiers.
void addFlierSkills(MonsterRegistrar& registrar);
void addNinjaAgentSkills(MonsterRegistrar& registrar);
void addSoldierSkills(MonsterRegistrar& registrar);
// The seasonal event monsters: presents, garlands and ice; eggnog, mistletoe and bells; the
// ice-cream and chocolate monsters.
void addPresentGarlandSkills(MonsterRegistrar& registrar);
void addRevellerSkills(MonsterRegistrar& registrar);
void addSweetSkills(MonsterRegistrar& registrar);

}  // namespace vostrel::battle::skills::monster
