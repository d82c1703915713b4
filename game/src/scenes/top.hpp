#pragma once
// The title scene "top", for now a placeholder: the game's name and the player's account id
// over a night-sky backdrop. It makes the account on a first start and logs in on later ones,
// asking again after an alert while the server cannot be reached; once in, it starts the store
// and the title's banner and goes on to the home map. The real title (menu, intro) replaces
// what it shows, under the same name.
#include <functional>
#include <string>
#include <string_view>

#include "model/game.hpp"
#include "nav/scene_screen.hpp"
#include "nav/screen_registry.hpp"
#include "platform/scenes/scene.hpp"
#include "ui/ui.hpp"

namespace vostrel::scenes {

inline constexpr std::string_view kTopScene = "top";
inline constexpr std::string_view kGameName = "V-Ostrel";
inline constexpr std::string_view kHomeScene = "menu";

// What the title scenes use besides the Game they are opened with.
struct TitleUses {
  ui::Ui& ui;
  std::function<void()> initStore{};  // starts the device's store for this game
};

// "Agent Id: 12", or "" without an account.
std::string accountLine(std::int64_t id);

class TopScene final : public nav::SceneScreen {
 public:
  static constexpr double kTitleSize = 40;
  static constexpr double kLabelSize = 16;
  static constexpr double kLabelGap = 34;  // from the title's centre to the label's
  static constexpr double kIdGap = 64;     // from the title's centre to the account line's

  explicit TopScene(TitleUses uses) : uses_(std::move(uses)) {}

 protected:
  void createScene(const platform::SceneParams&) override;

 private:
  void logIn();
  void onLoggedIn(const std::string& err);

  TitleUses uses_;
  platform::Text* idLine_ = nullptr;
};

void registerTopScene(nav::ScreenRegistry& registry, const TitleUses& uses);

}  // namespace vostrel::scenes
