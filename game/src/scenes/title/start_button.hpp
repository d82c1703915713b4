#pragma once
// The title's start button: a banner strip across the screen near its bottom and the button on
// it, which springs open and sends out a glow again and again. It counts only the first press
// and the first release. A new player moves on a moment after pressing; a returning one sees
// "Valid Agent ID" typed above the button while pressing and moves on at the release.
#include <functional>
#include <optional>

#include "fx/banner_strip.hpp"
#include "fx/effects.hpp"
#include "nav/scene_screen.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/display/touch_event.hpp"
#include "platform/geometry.hpp"
#include "platform/lifetime.hpp"
#include "ui/ui.hpp"

namespace vostrel::scenes::title {

inline constexpr const char* kValidAgentId = "Valid Agent ID";

struct StartButtonUses {
  nav::SceneScreen& screen;  // its timers and tweens end with the visit
  ui::Ui& ui;
  fx::Effects& effects;
  bool introDone = false;
  std::function<void()> next;  // on to the next scene
};

class StartButton {
 public:
  static constexpr double kAboveBottom = 80;
  static constexpr double kWidth = 280;
  static constexpr double kHeight = 120;
  static constexpr double kBannerHeight = 50;
  static constexpr double kSpringMs = 150;
  static constexpr double kSquashWidth = 4;
  static constexpr double kSquashHeight = 0.1;
  static constexpr double kGlowAlpha = 0.5;
  static constexpr double kGlowWidth = 1.15;
  static constexpr double kGlowHeight = 1.05;
  static constexpr double kGlowMs = 880;
  static constexpr double kPressMs = 250;  // the press's look, and a new player's wait
  static constexpr double kPressedScale = 1.1;
  static constexpr double kLineAbove = 40;
  static constexpr double kLineBannerHeight = 16;
  static constexpr double kLineOpenMs = 100;
  static constexpr double kTypingMs = 1000;
  static constexpr double kLineSize = 12;
  static constexpr double kLineWidth = 320;
  static constexpr double kLineOpacity = 0.7;

  StartButton(StartButtonUses uses, platform::Group& parent, const platform::Bounds& screen);

  platform::Group& group() const { return *group_; }
  // The front picture, which takes the touches.
  platform::Image& button() const { return *button_; }
  bool pressed() const { return pressed_; }
  bool released() const { return released_; }
  // The white layer of "Valid Agent ID" once its typing has begun; null before.
  platform::Text* typedLine() const { return typed_; }

 private:
  bool touched(const platform::TouchEvent& event);
  void press(const platform::TouchEvent& event);
  void release(const platform::TouchEvent& event);
  void typeAgentLine();
  void glow();

  StartButtonUses uses_;
  platform::Group* group_ = nullptr;
  platform::Image* glow_ = nullptr;
  platform::Image* button_ = nullptr;
  platform::Text* typed_ = nullptr;
  std::optional<platform::TweenHandle> spring_;
  bool pressed_ = false;
  bool released_ = false;
  platform::Lifetime lifetime_;  // the button's touches stop reaching this object with it
};

}  // namespace vostrel::scenes::title
