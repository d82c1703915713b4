#pragma once
// A tooltip that stands beside the finger while an object of the sheet is pressed (the level,
// an ability, a skill's name): it opens on the press, towards the middle of the screen, and
// closes when the finger lifts or leaves the object. Its content is filled at each press, so it
// shows what holds then.
#include <functional>
#include <optional>
#include <string>

#include "platform/display/object.hpp"
#include "platform/display/touch_event.hpp"
#include "platform/lifetime.hpp"
#include "ui/ui.hpp"

namespace vostrel::overlays {

struct PressTipLook {
  double width = 0;
  double height = 0;
  double besideTouch = 0;  // towards the middle of the screen
  double aboveTouch = 0;
};

class PressTip {
 public:
  static constexpr double kTextSize = 10;
  static constexpr double kTextMargin = 8;

  using Fill = std::function<void(platform::Group& content, const PressTipLook& look)>;

  PressTip(ui::Ui& ui, PressTipLook look, Fill fill);
  // A tip of plain words.
  PressTip(ui::Ui& ui, PressTipLook look, std::string text);
  ~PressTip();
  PressTip(const PressTip&) = delete;
  PressTip& operator=(const PressTip&) = delete;

  // The object's presses open the tip from now on.
  void attach(platform::DisplayObject& object);
  bool shown() const { return tip_.has_value(); }
  const std::string& text() const { return text_; }
  // The open panel's content; null while closed.
  platform::Group* content() const { return tip_ ? &tip_->content : nullptr; }
  void close();

 private:
  bool touched(platform::DisplayObject& object, const platform::TouchEvent& event);
  void open(const platform::TouchEvent& event);

  ui::Ui& ui_;
  PressTipLook look_;
  Fill fill_;
  std::string text_;
  std::optional<ui::ToolTip> tip_;
  platform::Lifetime lifetime_;  // its listeners go quiet once the tip is gone
};

}  // namespace vostrel::overlays
