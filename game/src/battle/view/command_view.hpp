#pragma once
// The view around the command menus that every set of menus shares: the side menu's zoom and
// the scene's shield when a command starts, waits on the battle's clock, the zooms, and the aim
// on the target's token. The menus themselves (click, open, tooltip) stay with the overlays.
#include <functional>
#include <map>

#include "assets/asset_manager.hpp"
#include "battle/view/command_aim.hpp"
#include "battle/view/command_flow.hpp"
#include "platform/timer.hpp"
#include "platform/tween.hpp"

namespace vostrel::battle {

struct CommandViewHooks {
  std::function<void()> menuZoomIn{};
  std::function<void()> showShield{};
  std::function<void()> hideShield{};
  std::function<void(std::function<void()> then)> zoomOut{};
  std::function<void(const GridUnit& unit, std::function<void()> then)> zoomOn{};
  // The unit's token and its cell's attack marker; nothing when not drawn.
  std::function<UnitToken*(const GridUnit& unit)> token{};
  std::function<platform::Image*(const GridUnit& unit)> marker{};
  double heroHeight = 1;  // the acting hero's height stat, for the aim's place
};

class CommandView : public CommandMenus {
 public:
  CommandView(assets::AssetManager& assets, platform::Tweens& tweens, platform::Timers& timers,
              CommandViewHooks hooks)
      : assets_(assets), tweens_(tweens), timers_(timers), hooks_(std::move(hooks)) {}

  void begin() override;
  void after(double ms, std::function<void()> then) override;
  void hideShield() override;
  void aim(const GridUnit& target) override;
  void unaim(const GridUnit& target) override;
  void zoomOut(std::function<void()> then) override;
  void zoomOn(const GridUnit& unit, std::function<void()> then) override;

 private:
  assets::AssetManager& assets_;
  platform::Tweens& tweens_;
  platform::Timers& timers_;
  CommandViewHooks hooks_;
  std::map<const GridUnit*, Aim> aims_;
};

}  // namespace vostrel::battle
