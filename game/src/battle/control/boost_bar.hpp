#pragma once
// The HUD's boost bar: one counter per stat boost kind, showing the boost totals of the hero in
// focus; greyed for any other unit, empty and white with none.
#include <map>
#include <optional>

#include "battle/control/battle_presenter.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

// What the bar reads of a unit: whether it is a hero, and its boost totals by kind.
struct BoostReading {
  bool hero = false;
  std::map<int, int> totals;
};

class BoostBar {
 public:
  static constexpr double kPopScale = 1.5;
  static constexpr int kPopMs = 100;
  static constexpr int kSettleMs = 500;

  explicit BoostBar(BattlePresenter& presenter) : presenter_(presenter) {}

  void update(const std::optional<BoostReading>& unit);
  void off();
  // Swells the kind's icon, shows the new totals, and settles it back; then `done`.
  void pop(const std::optional<BoostReading>& unit, int kind, Completion done);

 private:
  BattlePresenter& presenter_;
};

}  // namespace vostrel::battle
