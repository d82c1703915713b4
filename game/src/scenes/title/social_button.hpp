#pragma once
// The social-login icon beside the start button, for a player with no social-network profile
// bound: it fades in, then flickers and takes taps, unless the title has gone by then. A tap
// logs in to the network, or, when a profile was bound meanwhile, points to the settings.
#include "nav/scene_screen.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/geometry.hpp"
#include "ui/ui.hpp"

namespace vostrel::scenes::title {

inline constexpr const char* kBoundElsewhere = "Change Facebook Settings in Settings Menu";

class SocialButton {
 public:
  static constexpr double kSize = 45;
  static constexpr double kRightOfCentre = 150;
  static constexpr double kAboveBottom = 80;
  static constexpr double kFadeInMs = 1000;

  // The screen's Game is read at each tap.
  SocialButton(nav::SceneScreen& screen, ui::Ui& ui, platform::Group& parent,
               const platform::Bounds& bounds);
  ~SocialButton() { touch_.removeTouchListener(); }
  SocialButton(const SocialButton&) = delete;
  SocialButton& operator=(const SocialButton&) = delete;

  platform::Image& icon() const { return *icon_; }
  bool touchable() const { return touchable_; }

 private:
  void tapped();

  nav::SceneScreen& screen_;
  ui::Ui& ui_;
  platform::Image* icon_ = nullptr;
  ui::Touchable touch_;
  bool touchable_ = false;
};

}  // namespace vostrel::scenes::title
