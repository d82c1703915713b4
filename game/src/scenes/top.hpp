#pragma once
// The title scene "top", for now a placeholder: the game's name over a night-sky backdrop. The
// start-up opens it once the game is built; the real title (login, menu, intro) replaces what
// it shows, under the same name.
#include <string_view>

#include "nav/screen_registry.hpp"
#include "platform/scenes/scene.hpp"

namespace vostrel::scenes {

inline constexpr std::string_view kTopScene = "top";
inline constexpr std::string_view kGameName = "V-Ostrel";

class TopScene final : public platform::Scene {
 public:
  static constexpr double kTitleSize = 40;
  static constexpr double kLabelSize = 16;
  static constexpr double kLabelGap = 34;  // from the title's centre to the label's

 protected:
  void onCreate(const platform::SceneParams&) override;
};

void registerTopScene(nav::ScreenRegistry& registry);

}  // namespace vostrel::scenes
