/*
 * Opens the command menus as overlays of the game and brings their closing values back to the
 * command flow. Opening fills a fresh parameter record, whose completion callback restores the
 * outline first and then passes the answer on. For a unit out of reach a zoom, a tooltip and a
 * zoom back run in sequence, ending in the caller's callback.
 */
#include "scenes/mission/game_command_menus.hpp"

#include <memory>
#include <utility>

#include "battle/view/action_menu_params.hpp"

namespace vostrel::scenes {

battle::MenuAnswer menuAnswerOf(const OverlayResult& result) {
  const platform::Json& values = result.values;
  if (!values.is_array() || values.empty()) return nullptr;
  return values.back();
}

void GameCommandMenus::click() { uses_.audio.playClick(); }

void GameCommandMenus::open(std::string_view overlay, const GridUnit& target,
                            std::function<void(const battle::MenuAnswer&)> onAnswer) {
  const int targetId = target.getId();
  // Null unless this is the assist menu, so the one pointer decides both the tint here and the
  // restore on completion, and the two stay paired.
  battle::UnitPresenter* outlined =
      overlay == battle::kAssistMenu ? uses_.outlines : nullptr;
  if (outlined) outlined->tintOutline(targetId, kAssistOutline);
  auto record = std::make_shared<OverlayParams>();
  battle::ActionMenuParams{.character = uses_.hero.getId(),
                             .target = targetId,
                             .team = uses_.team,
                             .boosts = uses_.boosts}
      .writeTo(record->data);
  record->game = &uses_.game;
  record->onComplete = [outlined, targetId, onAnswer = std::move(onAnswer)](const OverlayResult& result) {
    if (outlined) outlined->restoreOutline(targetId);
    onAnswer(menuAnswerOf(result));
  };
  uses_.game.revealOverlay(std::string(overlay), record);
}

// Zoomed on the unit while its tooltip shows, then back on the hero.
void GameCommandMenus::tooFar(const GridUnit& target, std::string_view text,
                              std::function<void()> onClosed) {
  if (!uses_.tooltip) return onClosed();
  const GridUnit* hero = &uses_.hero;
  // The text is copied because a string_view owns nothing and the zoom may complete after this
  // call has returned.
  zoomOn(target, [this, &target, hero, text = std::string(text), onClosed = std::move(onClosed)] {
    uses_.tooltip(target, text, [this, hero, onClosed] { zoomOn(*hero, onClosed); });
  });
}

}  // namespace vostrel::scenes
