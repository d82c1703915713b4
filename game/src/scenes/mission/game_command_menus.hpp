#pragma once
// The game's command menus on the battle screen: a menu is opened by name over the battle
// (which the Game freezes under a still shot) with the acting hero, the unit touched and the
// battle's team and boosts, and its closing values become the answer the command flow reads.
// The ally of an assist menu is outlined green until the menu answers; a unit out of reach
// shows its tooltip, zoomed on and back.
#include <functional>
#include <string>
#include <string_view>

#include "battle/units/unit_presenter.hpp"
#include "battle/view/command_view.hpp"
#include "model/game.hpp"
#include "nav/overlay_params.hpp"
#include "platform/json.hpp"
#include "services/audio.hpp"
#include "util/completion.hpp"

namespace vostrel::scenes {

inline constexpr const char* kAssistOutline = "green";

// A menu's closing values as the flow reads them: none, null; one, that value; more (the focus
// menu's true and {itemId, target}), the last.
battle::MenuAnswer menuAnswerOf(const OverlayResult& result);

struct GameCommandMenusUses {
  Game& game;
  const GridUnit& hero;  // the acting hero on the grid
  platform::Json team = platform::Json::array();     // the battle's
  platform::Json boosts = platform::Json::object();  // the battle's
  dorvex::Audio& audio;
  battle::UnitPresenter* outlines = nullptr;  // the units' outlines; none: nothing outlined
  // Shows the unit's tooltip with the text; `closed` once the player has closed it.
  std::function<void(const GridUnit& unit, std::string_view text, Completion closed)> tooltip{};
};

class GameCommandMenus final : public battle::CommandView {
 public:
  GameCommandMenus(assets::AssetManager& assets, platform::Tweens& tweens,
                   platform::Timers& timers, battle::CommandViewHooks hooks,
                   GameCommandMenusUses uses)
      : CommandView(assets, tweens, timers, std::move(hooks)), uses_(std::move(uses)) {}

  void click() override;
  void open(std::string_view overlay, const GridUnit& target,
            std::function<void(const battle::MenuAnswer&)> onAnswer) override;
  void tooFar(const GridUnit& target, std::string_view text,
              std::function<void()> onClosed) override;

 private:
  GameCommandMenusUses uses_;
};

}  // namespace vostrel::scenes
