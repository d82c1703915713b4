#pragma once
// The scene wrapper: every scene and overlay of the game logs its lifecycle ("INFO", "Scene",
// its name, the handler, "begin"), and the overlay on screen is known by name at all times, so
// that the game can route frames, ticks, pause and the back key to it.
//
// It watches the scene manager from outside, through the manager's beforeHandler signal:
// scenes need nothing of their own, and an error in a handler passes to the manager's
// handling unchanged.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/lifetime.hpp"
#include "platform/scenes/scene_manager.hpp"

namespace vostrel {

class SafeScenes {
 public:
  // Starts watching. Either of the two may go first.
  explicit SafeScenes(platform::SceneManager& scenes);
  SafeScenes(const SafeScenes&) = delete;
  SafeScenes& operator=(const SafeScenes&) = delete;

  // The overlay on screen, named exactly as the manager names it: set when it opens over a
  // scene, cleared when any scene or overlay exits (the overlay when it is hidden, the scene
  // when the game goes to another).
  const std::optional<std::string>& getCurrentOverlayName() const { return currentOverlay_; }
  void setCurrentOverlayName(std::optional<std::string> name) { currentOverlay_ = std::move(name); }

  // The name a live scene's lifecycle is logged under: the manager's current scene when it was
  // made, or "overlay" when that was the scene made last (so an overlay over it).
  std::string safeName(const platform::Scene& scene) const;

 private:
  void beforeHandler(platform::Scene& scene, std::string_view handler);
  void named(platform::Scene& scene);

  std::optional<std::string> currentOverlay_;
  std::optional<std::string> lastScene_;  // the last made as a scene, not as an overlay
  std::map<const platform::Scene*, std::string> safeNames_;
  platform::Lifetime lifetime_;
};

}  // namespace vostrel
