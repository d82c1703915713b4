#pragma once
// The first step of every battle overlay's createScene: the running battle and the units the
// overlay was opened for. An overlay opened with no battle running, or for an id the battle
// does not know, has nothing to show: it says so ("WARN") and closes at once with its
// cancelled answer (or the one it names), so its opener goes on as after a cancel.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/view/unit_pictures.hpp"
#include "core/random.hpp"
#include "model/game.hpp"
#include "overlays/battle/mission_view.hpp"
#include "overlays/battle/overlay_unit.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {

// The running battle an overlay reads; the game's own (currentBattleView) unless a test gives
// another.
using MissionViewMaker = std::function<std::unique_ptr<MissionView>(Game& game)>;

// The battle view an overlay opens with: `maker`'s when given, else the game's running battle
// drawing its pictures with `pictures`.
std::unique_ptr<MissionView> openBattleView(Game& game, const MissionViewMaker& maker,
                                            const battle::PictureContext& pictures);

struct BattleOverlayStart {
  std::unique_ptr<MissionView> view;
  std::vector<OverlayUnit*> units;  // those of the ids asked, in their order
  Random random;                    // the overlay's own draws (overlayRandom)
};

// `view`: the running battle's (currentBattleView), null without one. On a refusal the
// overlay is closed with fadeOverlay(refusal), once (false, a cancel, unless told), and nothing
// is returned: the overlay then builds nothing.
std::optional<BattleOverlayStart> startBattleOverlay(Game& game, std::string_view overlay,
                                                     std::unique_ptr<MissionView> view,
                                                     const std::vector<int>& unitIds,
                                                     const platform::Json& refusal = false);

}  // namespace vostrel::overlays
