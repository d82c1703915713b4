/*
 * Fills the screen with a ground and a centred label showing the scene's own name, then runs the
 * queued tasks: at once when the game is logged in, otherwise after a login attempt. Registration
 * captures the uses by value, so the factory can make scenes long after the caller's copy has
 * gone.
 */
#include "scenes/menu.hpp"

#include <memory>
#include <string>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"

namespace vostrel::scenes {
namespace {

constexpr std::uint32_t kGround = 0x14261A;
constexpr double kLabelSize = 16;

}  // namespace

void MenuScene::createScene(const platform::SceneParams&) {
  const platform::Bounds screen = runtime().screenBounds();
  auto& ground = view().add<platform::Rect>(screen.width(), screen.height());
  ground.x = screen.centre().x;
  ground.y = screen.centre().y;
  ground.setFillColor(hexColor(kGround));
  auto& label = view().add<platform::Text>(platform::TextOptions{
      .text = std::string(kMenuScene), .font = std::string(fonts().text),
      .fontSize = kLabelSize, .align = platform::TextAlign::Center});
  label.x = screen.centre().x;
  label.y = screen.centre().y;
  label.setFillColor(hexColor(colors::grey));

  // The screen's watch ends at its exit: a login answered after that finds nothing to do.
  auto processTasks = [this, alive = watch()] {
    if (alive.alive()) game()->processTasks([] {});
  };
  if (game()->loggedIn()) {
    processTasks();
    return;
  }
  game()->loginAccount([this, processTasks, alive = watch()](const std::string& err) {
    if (!err.empty()) {
      platform::print("WARN", "menu", "no login:", err);
    } else if (alive.alive() && uses_.initStore) {
      // The watch is tested before uses_ is read, because this answer can come after the screen
      // has exited.
      uses_.initStore();  // after every login, as the title does
    }
    // Runs after a failed login as well, so queued tasks do not wait on a successful one.
    processTasks();
  });
}

void registerMenuScene(nav::ScreenRegistry& registry, const TitleUses& uses) {
  registry.add(std::string(kMenuScene), nav::ScreenKind::Scene,
               [uses] { return std::make_unique<MenuScene>(uses); });
}

}  // namespace vostrel::scenes
