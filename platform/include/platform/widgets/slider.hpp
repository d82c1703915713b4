#pragma once
// A horizontal slider with a value from 0 to 100, its local origin at the track's centre. A
// press anywhere on it jumps the handle under the finger and the drag follows it; `moved`
// reports every change while the finger is down, `released` the value where it lifts.
#include <optional>

#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/runtime.hpp"
#include "platform/signal.hpp"
#include "platform/widgets/theme.hpp"

namespace platform {

class Slider : public Group {
 public:
  static constexpr int kMaxValue = 100;

  Slider(Runtime& runtime, const SliderStyle& style, int value = 50);

  Signal<void(int value)> moved{"slider listener"};
  Signal<void(int value)> released{"slider listener"};

  int value() const { return value_; }
  // Clamped to 0..100; tells no listener.
  void setValue(int value);

  double width() const override { return style_.width; }
  double height() const override { return 2 * style_.handleRadius; }

 private:
  bool onTouch(const TouchEvent& event);
  int valueAt(const TouchEvent& event) const;
  void layout();

  Runtime& runtime_;
  SliderStyle style_;
  Rect& track_;
  Rect& fill_;
  Circle& handle_;
  int value_ = 0;
  std::optional<TouchId> touch_;
};

}  // namespace platform
