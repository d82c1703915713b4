#pragma once
// The ability help line under the board: the first named ability of the unit in focus, with
// its description.
#include <optional>
#include <string>

#include "battle/control/battle_presenter.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

// The unit's abilities as the help line reads them (absent: the unit has none usable).
struct HelpAbilities {
  bool hero = false;
  std::optional<platform::Json> move{}, reactive{}, innate{}, focus{}, assist{};
};

// The ability shown: the move, reactive and innate abilities (heroes only), then the focus and
// assist abilities; one without a name is passed over. None: nothing to show.
std::optional<platform::Json> helpAbility(const HelpAbilities& unit);
// "* Name, description", through the text table.
std::string helpText(const platform::Json& ability);

class HelpLine {
 public:
  explicit HelpLine(BattlePresenter& presenter) : presenter_(presenter) {}
  // Fades the shown line out (once), then shows the unit's line, if it has one.
  void update(const std::optional<HelpAbilities>& unit);
  bool shown() const { return shown_; }

 private:
  BattlePresenter& presenter_;
  bool shown_ = false;
};

}  // namespace vostrel::battle
