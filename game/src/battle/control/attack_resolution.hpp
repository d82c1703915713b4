#pragma once
// The rules of one attack between two units, as plain values: which counter-game is played,
// the factors that set its difficulty, and what each counter-game result makes of the attack
// (its damage and dampening, the mark shown before it, a piercing bonus, whether the defender's
// reactive ability may answer, the heal bonus and the analytics event).
#include <optional>
#include <string>

#include "platform/json.hpp"

namespace vostrel::battle {

inline constexpr int kSpeedKCap = 2000;
inline constexpr int kSkillKCap = 250;  // attackK and defenseK
inline constexpr double kSpeedKBase = 777;
inline constexpr double kSkillKBase = 125;
inline constexpr int kMinDangerRating = 0;
inline constexpr int kMaxDangerRating = 6;
// The counter-game's block results lie within these; 0.9 is a tug-of-war's end.
inline constexpr double kMostPiercing = -0.25;
inline constexpr double kMostBlocking = 0.9;
// A critical or a fumble pierces this many percentage points more.
inline constexpr int kCriticalPiercing = 50;
inline constexpr double kWeakDampening = 0.5;

// The danger factor of the non-hero side; a rating outside 0 to 6 counts as the nearest end.
double dangerFactor(int dangerRating);
// dividend / divisor where 0 / 0 counts as 1 and a positive dividend over 0 as infinite (the
// caps then apply); a negative one over 0 as minus infinite.
double safeRatio(double dividend, double divisor);

// What the attack is worked out from: the units' stats, the attack mini-game's bonuses and
// the cover (per cent) on the line between the two.
struct AttackInputs {
  double attack = 0, attackBonus = 0;  // the attacker's
  double speed = 0, speedBonus = 0;    // the attacker's
  double defense = 0;                  // the target's
  double targetSpeed = 0;
  double cover = 0;
};

// A, S, D, T and the cover factor F.
struct AttackValues {
  double attack = 0;
  double speed = 0;
  double defense = 0;  // the cover counts twice
  double targetSpeed = 0;
  double coverFactor = 1;
};

AttackValues attackValues(const AttackInputs& in);

enum class CounterGame { None, Attack, Defence };

// A hero (not confused) attacking a non-hero plays the attack game; anyone attacking a hero
// the defence game; every other attack none.
CounterGame chooseCounterGame(bool attackerIsHero, bool attackerConfused, bool targetIsHero);
// The enemy-attack presentation comes first unless a hero attacks in its right mind.
bool needsLeadIn(bool attackerIsHero, bool attackerConfused);

struct CounterFactors {
  int speedK = 0;
  std::optional<int> attackK;   // the attack game
  std::optional<int> defenseK;  // the defence game
};

// The factors of the game; `dangerRating` is the non-hero side's (the target's in the attack
// game, the attacker's in the defence game). Nothing for CounterGame::None.
std::optional<CounterFactors> counterFactors(CounterGame game, const AttackValues& values,
                                             int dangerRating);

enum class BlockKind { Critical, Weak, Fail, Counter, Pierce, Block, Clean };

struct BlockResult {
  BlockKind kind = BlockKind::Clean;
  double amount = 0;  // p of a pierce (-p given), b of a block
  bool operator==(const BlockResult&) const = default;
};

// The counter-game's `blockRatio`; anything outside the listed values is logged as "WARN" and
// counts as 0.
BlockResult readBlockRatio(const platform::Json& blockRatio);

enum class AttackMark { None, Critical, Counter, Weak };

// What a result makes of the attack.
struct AttackRow {
  bool hitsAttacker = false;  // a counter: the damage entry's target is the attacker
  double damage = 0;
  double dampening = 1;
  AttackMark mark = AttackMark::None;
  bool emptiesEffects = false;
  int piercing = 0;  // percentage points given to the attacker for this turn
  bool reactiveAllowed = true;
  bool healEntry = true;
  bool staged = false;   // the attacker is put on stage with the target
  bool swordCue = false;
  std::string analytics;  // empty: no event
  std::string challenge;  // the counter-game condition counted, empty for none
  bool breaksShield = false;
};

// `defenderAttack` and `counterRatio` (0 to 100) size a counter.
AttackRow attackRow(const BlockResult& result, const AttackValues& values, double defenderAttack,
                    double counterRatio);

}  // namespace vostrel::battle
