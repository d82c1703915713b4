#pragma once
// Touch and tap events as display objects receive them. Coordinates are content units.
#include <cstdint>

namespace platform {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

using TouchId = std::int64_t;

struct TouchEvent {
  TouchPhase phase = TouchPhase::Began;
  TouchId id = 0;
  double x = 0, y = 0;            // where the touch is now
  double xStart = 0, yStart = 0;  // where it began
  double timeMs = 0;
  DisplayObject* target = nullptr;  // the object whose listener is being called
};

struct TapEvent {
  double x = 0, y = 0;
  int numTaps = 1;
  DisplayObject* target = nullptr;
};

}  // namespace platform
