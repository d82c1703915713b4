#pragma once
// The drawer at the bottom of an overlay's window: a panel that slides up to its full height
// and back down to a strip, with a light ray along its top edge and an info badge at its right
// end. The drawer itself is the content group its maker fills; reveal() and hide() open and
// close it, and a tap on the drawer toggles it.
#include <optional>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/touch_event.hpp"
#include "platform/lifetime.hpp"
#include "platform/runtime.hpp"
#include "core/random.hpp"

namespace vostrel::overlays {

class Drawer : public platform::Group {
 public:
  static constexpr double kMinHeight = 50;  // the least a drawer opens to
  static constexpr double kClosedHeight = 45;
  static constexpr double kStartHeight = 50;
  static constexpr double kRevealMs = 300;
  static constexpr double kHideMs = 200;
  static constexpr double kFadeInMs = 300;
  static constexpr double kFadeOutMs = 150;
  static constexpr double kRevealDelayMs = 300;
  // A drag of this many units or more only opens (upwards) or only closes (downwards).
  static constexpr double kDragDistance = 10;

  struct Parts {
    platform::Image* back = nullptr;    // slides up and down, anchored at its bottom edge
    platform::Group* holder = nullptr;  // the back and the content; takes the drawer's touches
    platform::DisplayObject* ray = nullptr;
    platform::Group* badge = nullptr;
    platform::DisplayObject* badgeIcon = nullptr;
  };

  // `bottom` is the window's bottom edge, where the back stands.
  Drawer(platform::Runtime& runtime, Random& random, double bottom, double extraHeight);

  // Wires the parts the maker has placed; the drawer must already be in the holder.
  void attach(const Parts& parts);

  // Nothing happens while an animation runs.
  void reveal();
  void hide();

  bool moving() const { return moving_; }
  bool showing() const { return showing_; }
  platform::Image* back() const { return back_.get(); }

 private:
  bool onTouch(const platform::TouchEvent& event);
  // The ray and the icon flicker again once they have come to rest.
  void flicker();

  platform::Runtime& runtime_;
  Random& random_;
  double bottom_;
  double extraHeight_;
  bool moving_ = false;
  bool showing_ = false;
  std::optional<double> pressY_;  // where the finger went down on the drawer
  platform::Ref<platform::Image> back_;
  platform::Ref<platform::Group> holder_;
  platform::Ref<platform::DisplayObject> ray_;
  platform::Ref<platform::Group> badge_;
  platform::Ref<platform::DisplayObject> badgeIcon_;
};

}  // namespace vostrel::overlays
