#pragma once
// Renders one attack between two units: the enemy-attack lead-in, the counter-game (through
// the battle overlays), and the first entries of the action's damage list that its result
// makes, the defender's reactive ability, the heal bonus and a broken shield. The attack's
// skills run afterwards on the same results record.
#include <string>
#include <string_view>

#include "battle/control/attack_resolution.hpp"
#include "battle/control/battle_overlays.hpp"
#include "battle/units/action_records.hpp"
#include "battle/units/action_results.hpp"
#include "battle/units/combat_extra.hpp"
#include "battle/units/unit_presenter.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

class Character;

// What the attack tells the game around it.
class AttackReports {
 public:
  virtual ~AttackReports() = default;
  virtual void logAnalytics(const std::string& event) = 0;
  // "critical" or "counter".
  virtual void unlockCounterMinigameAchievement(std::string_view condition) = 0;
};

struct AttackRendererUses {
  BattleOverlays& overlays;
  UnitPresenter& presenter;
  AttackReports& reports;
};

class AttackRenderer {
 public:
  static constexpr int kEnemyAttackEffect = 8;
  static constexpr double kEnemyAttackScale = 0.5;
  static constexpr int kShieldZoomMs = 300;
  static constexpr const char* kEnemyAttackCue = "playEnemyAttack";
  static constexpr const char* kCriticalCue = "playSword1";
  static constexpr const char* kWeakColor = "yellowDark";

  explicit AttackRenderer(AttackRendererUses uses) : uses_(uses) {}

  // `action` names the attacker (source) and the defender (target); the factors of a played
  // counter-game are written into it. `effects` is the action's results record after the
  // attacker's prepare step. Both are borrowed, and the renderer must live, until `done`,
  // which runs exactly once.
  void renderAttack(ActionInfo& action, ActionResults& effects, const CombatExtra& extra,
                    Completion done);

 private:
  void play(ActionInfo& action, ActionResults& effects, const AttackValues& values,
            Completion done);
  void resolve(ActionInfo& action, ActionResults& effects, const AttackValues& values,
               const platform::Json& answer, Completion done);
  void writeEntries(const AttackRow& row, Character& attacker, Character& defender,
                    ActionResults& effects);
  void addReactive(Character& defender, ActionResults& effects);

  AttackRendererUses uses_;
};

}  // namespace vostrel::battle
