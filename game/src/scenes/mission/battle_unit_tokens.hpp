#pragma once
// The battle's units as drawn: one token per unit on the board's token layer, made on the frame
// the battle first lists the unit, registered with the battle's display (which slides and
// fades them by id) and with the drawn unit presenter (which shows the units' and skills'
// looks on them). Each frame the tokens read their unit's state; the wave token has none.
#include <cstddef>
#include <map>
#include <set>
#include <vector>

#include "battle/units/character.hpp"
#include "battle/view/battle_display_presenter.hpp"
#include "battle/view/display_presenter.hpp"
#include "battle/view/unit_token.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::scenes {

struct BattleUnitTokensUses {
  battle::BattleDisplayPresenter& display;  // its layers hold the tokens
  fx::Effects& effects;
  ui::Ui& ui;
  Random& cosmetic;
};

class BattleUnitTokens {
 public:
  explicit BattleUnitTokens(BattleUnitTokensUses uses);
  BattleUnitTokens(const BattleUnitTokens&) = delete;
  BattleUnitTokens& operator=(const BattleUnitTokens&) = delete;

  battle::DisplayPresenter& presenter() { return presenter_; }
  // Draws a token for each listed unit that has never had one, then lets every drawn token
  // read its unit. A unit whose token left the display gets no second one.
  // `units`: the battle's tokens (getTokens), in the board's order.
  void update(const std::vector<battle::Character*>& units);
  // The tokens on the display now.
  std::size_t drawnCount() const;

 private:
  void draw(battle::Character& unit);

  BattleUnitTokensUses uses_;
  battle::DisplayPresenter presenter_;
  std::map<int, platform::Ref<battle::UnitToken>> tokens_;
  std::set<int> made_;  // every unit id drawn once
};

}  // namespace vostrel::scenes
