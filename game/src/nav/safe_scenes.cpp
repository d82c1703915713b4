#include "nav/safe_scenes.hpp"

#include "platform/log.hpp"

namespace vostrel {
namespace {

// The lifecycle handlers under the names the game's logs have always used; the overlay
// notices to the scene beneath are not logged.
std::string_view loggedName(std::string_view handler) {
  if (handler == "onCreate") return "createScene";
  if (handler == "onEnter") return "enterScene";
  if (handler == "onExit") return "exitScene";
  if (handler == "onDestroy") return "destroyScene";
  return {};
}

}  // namespace

SafeScenes::SafeScenes(platform::SceneManager& scenes) {
  scenes.beforeHandler.add(
      [this](platform::Scene& scene, std::string_view handler) { beforeHandler(scene, handler); },
      lifetime_.watch());
}

std::string SafeScenes::safeName(const platform::Scene& scene) const {
  const auto it = safeNames_.find(&scene);
  return it != safeNames_.end() ? it->second : scene.name();
}

void SafeScenes::beforeHandler(platform::Scene& scene, std::string_view handler) {
  if (handler == "onOverlayOpened") {
    currentOverlay_ = scene.scenes().overlayName();
    return;
  }
  const std::string_view logged = loggedName(handler);
  if (logged.empty()) return;
  if (handler == "onCreate") named(scene);
  if (handler == "onExit") currentOverlay_.reset();
  platform::print("INFO", "Scene", safeName(scene), logged, "begin");
  if (handler == "onDestroy") safeNames_.erase(&scene);
}

void SafeScenes::named(platform::Scene& scene) {
  // The manager's current scene is the one coming in while a scene is made, and the one
  // beneath while an overlay is: so a name equal to the last scene's is an overlay's.
  const std::string current = scene.scenes().currentSceneName();
  std::optional<std::string> name;
  if (!current.empty()) name = current;
  if (name == lastScene_) {
    safeNames_[&scene] = "overlay";
    return;
  }
  lastScene_ = name;
  safeNames_[&scene] = current;
}

}  // namespace vostrel
