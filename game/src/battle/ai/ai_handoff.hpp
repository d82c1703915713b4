#pragma once
// A unit's turn handed to the AI, and what the battle reads of a unit's AI side: the profile it
// plays now, its danger rating, its attack patterns and its total power.
#include <functional>
#include <optional>
#include <vector>

#include "battle/ai/character_ai.hpp"
#include "battle/units/action_records.hpp"
#include "battle/units/character.hpp"
#include "data/ai_profile.hpp"
#include "platform/json.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

// The profile id the unit plays now: afraid, PANIC; berserk, BERSERK; a hit-and-away unit
// PANIC right after an attack on a target, else LONGRANGEMOVE; any other its own.
int aiProfileFor(const Character& unit);
// That profile's row (VARMINT's for an id no table has).
const data::AiProfile& getAISpec(const Character& unit, const data::AiProfiles& profiles);
int getDangerRating(const Character& unit);
// A rival hero's recorded shares by pattern, as its token brought them; null without.
platform::Json getSkillUseTable(const Character& unit);
// What an analysis revealed of the unit (C::ANALYZED): nothing, so the status panel shows
// figures for the player's own units only.
bool isAnalyzed(const Character& unit, int degree);

// Attack patterns 1 to 17: 1 no skill (or a list no pattern names), 2 a miss, then each
// ordered use of skills 1, 2 and 3.
inline constexpr int kSkillPatterns = 17;
inline constexpr int kNoSkillPattern = 1;
inline constexpr int kMissPattern = 2;
// The pattern of an attack's skill numbers (1 to 3, in order of use).
int skillPattern(const std::vector<int>& skillNumbers);
// The skill numbers a pattern names; empty for 1 and 2 and outside the table.
std::vector<int> patternSkills(int pattern);
// A hero's skill number of a skill id: the id modulo 10, plus 1.
int skillNumberOf(int skillId);
// Counts the action's pattern in the unit's battle record: a hero's attack only.
void addSkillUseTable(Character& unit, const MinigameResults* results);
// The unit's power figure for the battle's analytics.
double calculationTotalPower(const Character& unit);

// The screen side of an AI turn: the spinner that shields the screen while the AI thinks, and
// the wait before it decides.
class AiTurnPresenter {
 public:
  using SpinnerPlace = battle::SpinnerPlace;
  virtual ~AiTurnPresenter() = default;
  virtual void showSpinner(const SpinnerPlace& place) = 0;
  virtual void hideSpinner() = 0;
  // Runs `then` once `ms` have passed.
  virtual void wait(int ms, std::function<void()> then) = 0;
};

// What the controller hands an AI turn: the cells the unit may end on and the other units.
struct AiTurnInput {
  std::vector<Cell> moveList;
  std::vector<Character*> objects, allies, enemies;
};

using AiTurnDone = BasicCompletion<Cell, ActionInfo>;

inline constexpr int kAiThinkMs = 1000;

// The AI turn: spinner, the wait, then one decision; the unit remembers the kind and target,
// a non-hero that is not charmed and escapes from the board's first or last column retires,
// and `done` gets the move and the action.
void performAIAction(AiWorld world, AiTurnPresenter& presenter, Character& unit,
                     AiTurnInput input, AiTurnDone done);
// The decision step alone, as performAIAction runs it after the wait.
std::pair<Cell, ActionInfo> decideAIAction(AiWorld world, Character& unit,
                                           const AiTurnInput& input);

}  // namespace vostrel::battle
