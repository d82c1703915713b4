#include "app/screens.hpp"

#include <memory>
#include <stdexcept>
#include <string>

#include "overlays/web_overlays.hpp"
#include "scenes/top.hpp"

namespace vostrel::app {
namespace {

// The page overlays register themselves with the scene manager, not with the registry: the
// registry learns their names from their table, and installScreens lets them put their own
// factories in place of these, which only stand in for the names.
void registerWebOverlayNames(nav::ScreenRegistry& registry) {
  for (const overlays::WebOverlayPage& page : overlays::kWebOverlayPages) {
    const std::string name(page.name);
    registry.add(name, nav::ScreenKind::Overlay, [name]() -> std::unique_ptr<platform::Scene> {
      throw std::logic_error("the page overlay " + name + " was opened before it was installed");
    });
  }
}

}  // namespace

void registerScreens(nav::ScreenRegistry& registry) {
  scenes::registerTopScene(registry);
  registerWebOverlayNames(registry);
}

void installScreens(const nav::ScreenRegistry& registry, platform::SceneManager& scenes) {
  registry.installInto(scenes);
  overlays::registerWebOverlays(scenes);
}

}  // namespace vostrel::app
