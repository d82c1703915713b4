#pragma once
// The guidance arrow of the tutorials: the screen dimmed but for a soft hole at a point, a
// pointer bobbing at it and a bubble with the message. The first accepted touch dismisses it
// and still reaches the control beneath; every later touch is swallowed until it is gone.
#include <functional>
#include <string>

#include "fx/effects.hpp"
#include "platform/display/shapes.hpp"

namespace vostrel::fx {

struct ArrowOptions {
  // Initialised so that designated initialisers may leave any of them out.
  bool transparent = false;  // no dimming; the screen still catches touches
  double aperture = 0.1;     // the hole's radius in screen heights
  bool forced = false;       // only a touch within 50 of the point counts
  double arrowOffset = 0;    // moves the pointer down from the point
  double rotation = 0;       // added to the pointer's 90 degrees
  bool invert = false;       // mirrors the pointer
  std::function<void()> onComplete{};  // once the arrow has faded out and gone
};

class ArrowGroup : public platform::Group {
 public:
  // The screen-wide rectangle that catches the touches, as long as the group lives.
  platform::Rect& shield() const { return *shield_; }

 private:
  friend ArrowGroup& arrow(Effects&, platform::Group&, double, double, const std::string&,
                           const ArrowOptions&);
  platform::Rect* shield_ = nullptr;
};

// Points at (x, y) in content units; `message` is a text id, looked up ("" for none).
ArrowGroup& arrow(Effects& effects, platform::Group& parent, double x, double y,
                  const std::string& message, const ArrowOptions& options = {});

}  // namespace vostrel::fx
