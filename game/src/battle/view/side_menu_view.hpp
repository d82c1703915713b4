#pragma once
// The side menu on the display, at the top right of the visible screen: the look button, the
// column shown with the field (eye, settings, exit, the developer result), the mission-type
// icon and the wave counter. Touches go to the menu's rules; the column's fades, the look
// icon's colours and its wiggle run on the battle's tweens.
#include <map>
#include <memory>
#include <string>

#include "assets/asset_manager.hpp"
#include "battle/control/side_menu.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/geometry.hpp"
#include "platform/tween.hpp"

namespace vostrel::battle {

struct SideMenuLook {
  platform::Bounds visible;  // the visible screen in content units
  int missionTypePicture = 0;  // the portrait-class picture of the mission type
  bool developerBuild = false;
};

class SideMenuDisplay final : public SideMenuView {
 public:
  SideMenuDisplay(assets::AssetManager& assets, platform::Tweens& tweens,
                  platform::Group& group, const SideMenuLook& look);
  ~SideMenuDisplay() override;
  SideMenuDisplay(const SideMenuDisplay&) = delete;
  SideMenuDisplay& operator=(const SideMenuDisplay&) = delete;
  // The rules the buttons' touches go to; set once, before the first touch.
  void attach(SideMenu& menu) { menu_ = &menu; }

  void fadeColumnIn(bool exitLit, Completion shown) override;
  void fadeColumnOut(Completion hidden) override;
  void setLookFocusing(bool focusing) override;
  void wiggle() override;
  void stopWiggle() override;
  void setWaveCounter(const std::string& text, bool visible) override;

  // For the tests and the golden screenshots.
  platform::Group* button(MenuButton button) const;
  platform::Image* lookIcon() const { return lookIcon_.get(); }
  platform::Text* waveCounter() const { return counter_.get(); }

 private:
  platform::Group& addButton(MenuButton button, const char* icon, double iconSize,
                             double touchSize, double left, double down);
  void lightColumnIcon(MenuButton button, bool exitLit);
  void fadeEnded();

  assets::AssetManager& assets_;
  platform::Tweens& tweens_;
  platform::Group& group_;
  SideMenuLook look_;
  SideMenu* menu_ = nullptr;
  std::map<MenuButton, platform::Ref<platform::Group>> buttons_;
  std::map<MenuButton, platform::Ref<platform::Image>> icons_;
  platform::Ref<platform::Image> lookIcon_;
  platform::Ref<platform::Text> counter_;
  Completion fading_;  // the running fade's completion, ended at once by the next fade
  int fadesLeft_ = 0;
};

// The scene's `menuView` and `menu`: the group on top of the HUD layer, its display and the
// rules over it; the display and the rules go together with the scene.
struct SideMenuHud {
  platform::Group* view = nullptr;
  std::unique_ptr<SideMenuDisplay> display;
  std::unique_ptr<SideMenu> control;
};
SideMenuHud drawMenu(assets::AssetManager& assets, platform::Tweens& tweens,
                     platform::Group& hudLayer, SideMenuHost& host, const SideMenuLook& look);

}  // namespace vostrel::battle
