// The move abilities: one row per monster, walked by one apply. The pipeline has already
// tested the row's own condition and weather before the apply runs; the apply shows the
// row's messages one after another and then does the row's one step on the monster itself.
#include "battle/skills/tactical_monster_move.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "battle/skills/monster_kit_tokens.hpp"
#include "battle/skills/skill_spec.hpp"
#include "battle/skills/spread_common.hpp"
#include "battle/units/character.hpp"
#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "util/util_tables.hpp"

namespace vostrel::battle::skills {

namespace {

namespace Cond = C::EFFECTS::CONDITIONS;
namespace Env = C::ENVIRONMENT;
namespace Kind = C::BOARD_EFFECTS::KINDS;

constexpr std::string_view kGain = "green", kLoss = "red", kGlare = "yellow";
constexpr int kTrailWaves = 2;  // gone at the second wave turn after it was laid

enum class Step { Modifier, Heal, Blind, FireTrail, Nothing };

struct Line {
  std::string_view text{};
  std::string_view color{};
};

// A facet of the battle's weather the ability waits for; an empty facet for any weather.
struct Weather {
  std::string_view facet{};
  int value = 0;
};

struct Modifier {
  std::string_view name{};  // "" for a modifier the status panel does not list
  double attackFactor = 1, speedFactor = 1, defenseFactor = 1;
  int turns = 1;
};

struct MoveRow {
  int monster = 0;
  int self = Cond::NONE;
  Weather weather{};
  std::optional<bool> staged{};
  std::array<Line, 3> lines{};  // shown in order; an empty text ends them
  Step step = Step::Nothing;
  Modifier modifier{};
  double heal = 0;
};

constexpr Weather kRain{"weather", Env::RAIN};
constexpr Weather kLight{"dark", -Env::DARK};
constexpr Weather kDark{"dark", Env::DARK};
constexpr Weather kWindy{"wind", Env::WINDY};
constexpr Weather kFreezing{"temp", Env::FREEZING};

const std::array<MoveRow, 11> kRows{{
    {.monster = 10020, .weather = kRain,
     .lines = {{{"RAIN\nFIZZLE", kLoss}, {"ATTACK\n-20%", kLoss}}},
     .step = Step::Modifier, .modifier = {.attackFactor = 0.8}},
    {.monster = 10040, .self = Cond::WOUNDED, .weather = kLight,
     .lines = {{{"SOLAR\nPOWER", kGain}}}, .step = Step::Heal, .heal = 25},
    {.monster = 10190, .weather = kLight, .lines = {{{"Too Bright", kGlare}}},
     .step = Step::Blind},
    {.monster = 10240, .weather = kWindy,
     .lines = {{{"WIND DEVIL", kGain}, {"ATTACK\n+25%", kGain}, {"SPEED\n+25%", kGain}}},
     .step = Step::Modifier,
     .modifier = {.name = "WindDevil", .attackFactor = 1.25, .speedFactor = 1.25, .turns = 2}},
    {.monster = 10250, .self = Cond::WOUNDED, .weather = kRain,
     .lines = {{{"HYDRATE", kGain}}}, .step = Step::Heal, .heal = 30},
    {.monster = 10340, .self = Cond::NOT_HEALTHY, .lines = {{{"Stem\nCells", kGain}}},
     .step = Step::Heal, .heal = 30},
    {.monster = 10470, .weather = kFreezing,
     .lines = {{{"FROST\nBUG", kGain}, {"SPEED\n+20%", kGain}}}, .step = Step::Modifier,
     .modifier = {.speedFactor = 1.2}},
    {.monster = 10480, .self = Cond::MOVED, .weather = kRain,
     .lines = {{{"Amphibian", kGain}, {"ATTACK\n+20%", kGain}, {"SPEED\n+20", kGain}}},
     .step = Step::Modifier,
     .modifier = {.name = "Amphibian", .attackFactor = 1.2, .speedFactor = 1.2}},
    {.monster = 10550, .step = Step::FireTrail},
    {.monster = 10780, .self = Cond::MAXED, .weather = kDark, .staged = false,
     .lines = {{{"Night\nCommando", kGain}, {"DEFENSE\n+20%", kGain}}}, .step = Step::Modifier,
     .modifier = {.name = "Night Commando", .defenseFactor = 1.2, .turns = 2}},
    {.monster = 10860, .self = Cond::MAXED, .staged = false},
}};

platform::Json specOf(const MoveRow& row) {
  SkillSpec spec = SkillSpec::plain(C::EFFECTS::TARGET::SELF);
  spec.conditions.self = {row.self};
  spec.isStaged = row.staged;
  if (!row.weather.facet.empty()) {
    spec.environment = platform::Json{{std::string(row.weather.facet), row.weather.value}};
  }
  return spec.toJson();
}

platform::Json modifierOptions(const Modifier& m) {
  platform::Json options{{"duration", m.turns}};
  if (!m.name.empty()) options["name"] = std::string(m.name);
  if (m.attackFactor != 1) options["attackFactor"] = m.attackFactor;
  if (m.speedFactor != 1) options["speedFactor"] = m.speedFactor;
  if (m.defenseFactor != 1) options["defenseFactor"] = m.defenseFactor;
  return options;
}

// Only the fire the monster itself laid on this cell goes before the new one is laid; other
// owners' fire stays, and the trail's older cells burn out by their own waves.
void layFireTrail(Character& unit, Completion done) {
  unit.removeOwnBoardEffects(Kind::FIRE);
  BoardEffectSpec fire;
  fire.effectsKind = Kind::FIRE;
  fire.waves = kTrailWaves;
  fire.color = colors::purpleWhite;
  fire.ornerId = unit.getId();
  monster::layToken(unit, fire, unit.getCell(), std::move(done));
}

void runStep(const MoveRow& row, Character& unit, ActionResults& results, Completion done) {
  switch (row.step) {
    case Step::Modifier:
      unit.makeDelta(modifierOptions(row.modifier), std::move(done));
      return;
    case Step::Heal: {
      DamageEntry heal;  // its kind is the pipeline's: the effect's, else the unit's
      heal.target = &unit;
      heal.heal = row.heal;
      results.damageList.push_back(std::move(heal));
      done();
      return;
    }
    case Step::Blind:
      if (unit.is(Status::Blind)) return done();
      unit.make(Status::Blind, afterStatus(std::move(done)));
      return;
    case Step::FireTrail: layFireTrail(unit, std::move(done)); return;
    case Step::Nothing: done(); return;
  }
}

// The messages in order, each started once the one before it has gone.
void showLines(UnitPresenter& presenter, int unitId, std::span<const Line> lines,
               Completion next) {
  if (lines.empty() || lines.front().text.empty()) return next();
  const Line& line = lines.front();
  UnitPresenter* shown = &presenter;
  presenter.displayMessage(unitId, {std::string(line.text), std::string(line.color)},
                           [shown, unitId, rest = lines.subspan(1), next = std::move(next)] {
                             showLines(*shown, unitId, rest, next);
                           });
}

}  // namespace

void addMonsterMoveAbilities(SkillTable& table, const MonsterAbilityServices& services) {
  UnitPresenter* presenter = &services.presenter;
  for (const MoveRow& row : kRows) {
    const MoveRow* fixed = &row;
    auto apply = [presenter, fixed](SkillCall& call, Completion done) {
      // The unit and the results record are borrowed until `done` runs.
      Character* unit = &call.source;
      ActionResults* results = &call.results;
      showLines(*presenter, unit->getId(), fixed->lines,
                [fixed, unit, results, done = std::move(done)] {
                  runStep(*fixed, *unit, *results, done);
                });
    };
    util::registerOnce(table, C::SKILLS::TACTICAL::MOVE + row.monster,
                       SkillEntry{specOf(row), std::move(apply)});
  }
}

SkillTable monsterMoveAndCounterSkills(const MonsterAbilityServices& services) {
  SkillTable table;
  addMonsterMoveAbilities(table, services);
  addSunflowerFocusAssist(table, services);
  addMonsterCounters(table, services);
  return table;
}

}  // namespace vostrel::battle::skills
