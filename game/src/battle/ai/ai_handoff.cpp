/*
 * Picks the AI profile a unit plays, translates between skill lists and attack patterns, works out
 * a power figure and runs one AI turn. A turn goes from performAIAction, which shows the spinner
 * and waits, to decideAIAction, which asks a newly built AI for an answer and turns it into the
 * move and action handed to `done`. What links one turn to the next is the unit's aiInfo:
 * decideAIAction writes the action kind and target id there, and aiProfileFor reads them back when
 * the next AI is built. The memory therefore has to be written after the AI of the same turn
 * exists.
 */
#include "battle/ai/ai_handoff.hpp"

#include <array>
#include <string>

#include "core/defines_battle.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

namespace Types = C::AI::TYPES;
namespace Action = C::AI::ACTION;

// Patterns 3 to 17 in table order: the skill numbers each names.
const std::array<std::vector<int>, kSkillPatterns> kPatterns{{
    {},
    {},
    {1},
    {1, 2},
    {1, 2, 3},
    {1, 3},
    {1, 3, 2},
    {2},
    {2, 1},
    {2, 1, 3},
    {2, 3},
    {2, 3, 1},
    {3},
    {3, 1},
    {3, 1, 2},
    {3, 2},
    {3, 2, 1},
}};
// Rows 1 and 2 are both empty, so a list of skills can't tell them apart. The search starts behind
// them, and a miss is told by isMiss instead.
constexpr int kFirstSkillPattern = 3;
constexpr int kSkillIdDigits = 10;

// Each stat's share of the power figure: the value that counts as 100.
constexpr double kPowerMovement = 6;
constexpr double kPowerRange = 5;
constexpr double kPowerAttack = 500;
constexpr double kPowerDefense = 1000;
constexpr double kPowerSpeed = 500;
constexpr double kPowerCombat = 410;
constexpr double kPowerScale = 100;
constexpr double kCombatTimeWeight = 10;
constexpr double kCombatPiercingWeight = 2;
constexpr double kCombatAccuracyDivisor = 2;

}  // namespace

// The checks run by rank: a unit both afraid and berserk gets PANIC, and either status hides the
// hit-and-away rule. The statuses leave aiInfo.id alone, so the unit's own profile returns once
// they end.
int aiProfileFor(const Character& unit) {
  if (unit.is(Status::Fear)) return Types::PANIC;
  if (unit.is(Status::Berserk)) return Types::BERSERK;
  const AiInfo& info = unit.state().aiInfo;
  if (info.id == Types::HITANDAWAY) {
    // A targetId of 0 means no target, as decideAIAction writes it. After an attack on unit 12 the
    // memory reads ATTACK and 12, which gives PANIC; the next answer that is not an attack
    // overwrites it and gives LONGRANGEMOVE again.
    return info.type == Action::ATTACK && info.targetId != 0 ? Types::PANIC
                                                             : Types::LONGRANGEMOVE;
  }
  return info.id;
}

const data::AiProfile& getAISpec(const Character& unit, const data::AiProfiles& profiles) {
  return profiles.profile(aiProfileFor(unit));
}

platform::Json getSkillUseTable(const Character& unit) {
  const platform::Json& rest = unit.spec().rest;
  const auto it = rest.find("skillUseTable");
  return it == rest.end() ? platform::Json() : *it;
}

bool isAnalyzed(const Character&, int) { return false; }

// A danger stat that is not a number counts as 0, which leaves a unit outside PvP without skills
// in getMinigameResult.
int getDangerRating(const Character& unit) {
  const platform::Json danger = unit.getRawStat("danger", 0);
  return danger.is_number() ? danger.get<int>() : 0;
}

// Order and length must both match: {1, 2} is pattern 4, {2, 1} is pattern 9, and {1, 1} or an
// empty list falls through to pattern 1.
int skillPattern(const std::vector<int>& skillNumbers) {
  for (int p = kFirstSkillPattern; p <= kSkillPatterns; ++p)
    if (kPatterns[static_cast<std::size_t>(p - 1)] == skillNumbers) return p;
  return kNoSkillPattern;
}

std::vector<int> patternSkills(int pattern) {
  // Patterns count from 1 and the table from 0, so this bound must hold before the lookup: pattern
  // 4 reads row 3, {1, 2}.
  if (pattern < 1 || pattern > kSkillPatterns) return {};
  return kPatterns[static_cast<std::size_t>(pattern - 1)];
}

// Id 120 gives 1 and id 122 gives 3. An id ending in 3 gives 4, which no pattern names, so a list
// holding it is counted as pattern 1.
int skillNumberOf(int skillId) { return skillId % kSkillIdDigits + 1; }

void addSkillUseTable(Character& unit, const MinigameResults* results) {
  if (!results || !unit.isHero()) return;
  int pattern = kMissPattern;
  if (!results->isMiss) {
    std::vector<int> numbers;
    for (const SkillRef& skill : results->skillComboUsed) numbers.push_back(skillNumberOf(skill.id));
    pattern = skillPattern(numbers);
  }
  ++unit.state().battleStats.skillUseTable[pattern];
}

// Movement 6, range 5, attack 500, defense 1000 and speed 500 add 100 each, while health is added
// unscaled. For the combat part, a mini-game time of 5, lethal 100, piercing 100 and accuracy 120
// make 50 + 100 + 200 + 60 = 410, which is another 100.
double calculationTotalPower(const Character& unit) {
  const double combat = unit.getMinigameTime().number() * kCombatTimeWeight + unit.getLethal() +
                        unit.getPiercing() * kCombatPiercingWeight +
                        unit.getAccuracyStat().number() / kCombatAccuracyDivisor;
  return unit.getMovement() * kPowerScale / kPowerMovement +
         unit.getRange().number() * kPowerScale / kPowerRange +
         unit.getAttack().number() * kPowerScale / kPowerAttack +
         unit.getDefense().number() * kPowerScale / kPowerDefense + unit.getHealth().number() +
         unit.getSpeed().number() * kPowerScale / kPowerSpeed +
         combat * kPowerScale / kPowerCombat;
}

std::pair<Cell, ActionInfo> decideAIAction(AiWorld world, Character& unit,
                                           const AiTurnInput& input) {
  AI ai(world, unit);
  const ActionData answer = ai.getAction(input.objects, input.allies, input.enemies, input.moveList);
  // Written only now because the AI's constructor has already read the old values through
  // aiProfileFor; writing earlier would change the profile of the turn being decided.
  AiInfo& memory = unit.state().aiInfo;
  memory.type = answer.type;
  memory.targetId = answer.target ? answer.target->getId() : 0;
  // Before the move: an escape that starts at the edge leaves the board.
  if (!unit.isHero() && !unit.is(Status::Charm) && answer.type == Action::ESCAPE &&
      unit.isEdgeOfField()) {
    unit.make(Status::Retire);
  }
  ActionInfo info;
  info.ai = true;
  info.action = std::string(C::AI::NAMES(answer.type));
  info.source = &unit;
  info.target = answer.target;
  if (answer.results) info.results = *answer.results;
  platform::print("INFO", "ai", "unit", unit.getId(), "profile", ai.profileId(), "action",
                  info.action, "target", memory.targetId, "score",
                  answer.results ? answer.results->touchScore : 0, "move", answer.move.x,
                  answer.move.y);
  return {answer.move, std::move(info)};
}

// The waiting callback owns its input and a copy of world but holds presenter and unit by
// reference, so both must outlive the wait. The spinner is hidden before `done` runs, so a new
// turn started from there keeps its own spinner.
void performAIAction(AiWorld world, AiTurnPresenter& presenter, Character& unit,
                     AiTurnInput input, AiTurnDone done) {
  presenter.showSpinner({});
  presenter.wait(kAiThinkMs, [world, &presenter, &unit, input = std::move(input), done] {
    auto [move, info] = decideAIAction(world, unit, input);
    presenter.hideSpinner();
    done(move, std::move(info));
  });
}

}  // namespace vostrel::battle
