#pragma once
// What the benchmarks of battle overlays share: the overlay context the composition root gives
// the screens it registers, and the reveal of a bench's own overlay as the battle reveals one.
#include <memory>
#include <string>
#include <utility>

#include "model/game.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "platform/json.hpp"
#include "support/screen_rig.hpp"

namespace vostrel::bench {

inline overlays::OverlayContext rootOverlayContext(app::testing::ScreenRig& rig) {
  app::CompositionRoot& root = rig.root;
  return {.game = rig.game(),
          .ui = root.ui(),
          .effects = root.effects(),
          .assets = root.assets(),
          .random = root.streams().cosmetic,
          .keyboardFocus = root.keyboardFocus(),
          .urls = root.device().urls(),
          .client = root.client(),
          .particles = &root.particles()};
}

// Reveals `name` with `data` as its record; its answer goes nowhere.
inline void revealOverlay(app::testing::ScreenRig& rig, const std::string& name,
                          platform::Json data = platform::Json::object()) {
  auto record = std::make_shared<OverlayParams>();
  record->data = std::move(data);
  record->game = &rig.game();
  record->onComplete = [](const OverlayResult&) {};
  rig.game().revealOverlay(name, record);
}

}  // namespace vostrel::bench
