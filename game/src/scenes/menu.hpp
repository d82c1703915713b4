#pragma once
// The home scene "menu", for now a placeholder: it logs in again when the login has lapsed,
// opens the store after that login, and then handles the queued tasks (links, notifications). The real home map replaces what it
// shows, under the same name.
#include <string_view>

#include "nav/scene_screen.hpp"
#include "nav/screen_registry.hpp"
#include "platform/scenes/scene.hpp"
#include "scenes/top.hpp"

namespace vostrel::scenes {

inline constexpr std::string_view kMenuScene = "menu";

class MenuScene final : public nav::SceneScreen {
 public:
  explicit MenuScene(TitleUses uses) : uses_(std::move(uses)) {}

 protected:
  void createScene(const platform::SceneParams&) override;

 private:
  TitleUses uses_;
};

void registerMenuScene(nav::ScreenRegistry& registry, const TitleUses& uses);

}  // namespace vostrel::scenes
