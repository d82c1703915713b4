#pragma once
// The battle's units as drawn: one token per unit on the board's token layer, made on the frame
// the battle first lists the unit, registered with the battle's display (which walks, slides
// and fades them by id) and with the drawn unit presenter (which shows the units' and skills'
// looks on them). Each token has its walk on the grid, which glides it from cell to cell and
// draws its path line and cell marker, and its touches, which reach the battle's grid. Each
// frame the tokens read their unit's state; the wave token has none.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "battle/control/mission_scene.hpp"
#include "battle/units/character.hpp"
#include "battle/view/battle_display_presenter.hpp"
#include "battle/view/display_presenter.hpp"
#include "battle/view/unit_token.hpp"
#include "battle/view/unit_walk.hpp"
#include "platform/lifetime.hpp"
#include "scenes/mission/token_touch.hpp"

namespace vostrel::scenes {

struct BattleUnitTokensUses {
  battle::BattleDisplayPresenter& display;  // its layers hold the tokens
  fx::Effects& effects;
  ui::Ui& ui;
  Random& cosmetic;
  // The battle being drawn; none before it is made and once it is let go.
  std::function<battle::MissionScene*()> battle;
  bool debugGrid = false;  // developer builds: the tokens draw their parts' outlines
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
  // A drawn unit's token and walk; null for a unit with none (the wave token, a unit gone).
  battle::UnitToken* tokenOf(int unitId) const;
  battle::UnitWalker* walkerOf(int unitId) const;
  // Every token takes the battle's light as it is now.
  void refreshLighting();

 private:
  struct Drawn {
    platform::Ref<battle::UnitToken> token;
    battle::Character* unit = nullptr;
    const vostrel::GridUnit* onGrid = nullptr;  // the unit as the grid's rules place it
    battle::UnitState walkState;  // the walk's own record: it never writes the unit's
    std::unique_ptr<battle::UnitWalker> walker;
    std::unique_ptr<TokenTouch> touch;
  };
  void draw(battle::Character& unit);
  // The tokens follow the grid's drawing order: far rows first, the sides before the centre.
  void restack(const std::vector<StackEntry>& stack);
  battle::DisplayContext displayContext();
  battle::TokenLighting lightingOf(const battle::Character& unit) const;
  battle::WalkHooks walkHooks(battle::Character& unit);
  const Drawn* drawnOf(int unitId) const;
  battle::MissionScene* battle() const;

  BattleUnitTokensUses uses_;
  battle::DisplayPresenter presenter_;
  std::map<int, std::unique_ptr<Drawn>> drawn_;
  std::set<int> made_;  // every unit id drawn once
  bool followsGrid_ = false;
};

}  // namespace vostrel::scenes
