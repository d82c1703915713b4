/*
 * Turns a battle view and a list of unit ids into what an overlay starts with, or closes the
 * overlay when one of them is missing. openBattleView supplies the view, and startBattleOverlay
 * takes it over and passes it on in its result.
 */
#include "overlays/battle/battle_overlay_opening.hpp"

#include <utility>

#include "overlays/battle/battle_mission_view.hpp"
#include "overlays/battle/overlay_random.hpp"
#include "platform/log.hpp"

namespace vostrel::overlays {
namespace {

// Returns nullopt so that a refusing caller can answer and leave in one statement.
std::nullopt_t cancel(Game& game, const platform::Json& refusal) {
  game.fadeOverlay(OverlayResult{.values = platform::Json::array({refusal}), .context = {}});
  return std::nullopt;
}

}  // namespace

std::unique_ptr<MissionView> openBattleView(Game& game, const MissionViewMaker& maker,
                                            const battle::PictureContext& pictures) {
  return maker ? maker(game) : currentBattleView(game, pictures);
}

std::optional<BattleOverlayStart> startBattleOverlay(Game& game, std::string_view overlay,
                                                     std::unique_ptr<MissionView> view,
                                                     const std::vector<int>& unitIds,
                                                     const platform::Json& refusal) {
  if (!view) {
    platform::print("WARN", overlay, "opened with no battle running");
    return cancel(game, refusal);
  }
  std::vector<OverlayUnit*> units;
  for (const int id : unitIds) {
    OverlayUnit* unit = view->unit(id);
    // One unknown id refuses the whole start, even if the units before it were found.
    if (!unit) {
      platform::print("WARN", overlay, "no unit in the battle with id", id);
      return cancel(game, refusal);
    }
    units.push_back(unit);
  }
  // Made while the view is still held here, as the next line moves it away. The unit pointers
  // survive that move, because the view object itself stays where it is.
  Random random = overlayRandom(view->cosmetic());
  return BattleOverlayStart{.view = std::move(view), .units = std::move(units), .random = random};
}

}  // namespace vostrel::overlays
