#pragma once
// What an overlay is opened with and what it hands back when it closes.
//
// The params record is shared, not copied: the opener's record is the very one the overlay
// reads and writes, and a chain of overlays passes it back and forth, so fields written into it
// stay. The opener's completion travels inside it as onComplete; each showing takes it up.
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "platform/json.hpp"
#include "platform/scenes/scene.hpp"

namespace vostrel {

class Game;

// Everything an overlay passes when it closes, in order, absent values as null (a battle
// overlay's true and a record, or nothing at all); `context` carries what is not data.
using OverlayResult = platform::OverlayResult;
using OverlayCompletion = std::function<void(const OverlayResult&)>;

struct OverlayParams {
  // Plain fields: "overlayName", "_fromFade", "transitionTime" and the screen's own inputs.
  platform::Json data = platform::Json::object();
  Game* game = nullptr;
  OverlayCompletion onComplete{};
  // The record of the overlay this one was reached from, for the way back; null when it was
  // opened directly.
  std::shared_ptr<OverlayParams> fromParams{};
};
using OverlayParamsRef = std::shared_ptr<OverlayParams>;

inline OverlayParamsRef makeOverlayParams(platform::Json data = platform::Json::object()) {
  return std::make_shared<OverlayParams>(OverlayParams{std::move(data), nullptr, {}, nullptr});
}

// How an overlay is opened: with a completion alone, with a params record, or with neither.
using OverlayOpener = std::variant<std::monostate, OverlayCompletion, OverlayParamsRef>;

// The record an overlay scene was shown with (its scene params' context); null for a scene
// that was not opened as an overlay by the Game.
inline OverlayParamsRef overlayParamsOf(const platform::Scene& scene) {
  const auto* params = std::any_cast<OverlayParamsRef>(&scene.params().context);
  return params ? *params : nullptr;
}

// The Game a scene was opened with by gotoScene (its scene params' context), or null.
inline Game* sceneGameOf(const platform::Scene& scene) {
  const auto* game = std::any_cast<Game*>(&scene.params().context);
  return game ? *game : nullptr;
}

}  // namespace vostrel
