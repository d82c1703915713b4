#pragma once
// Speech-bubble texts: a yellow text on a dark rounded box, and the pop-up that shows one at
// the screen's centre for a moment.
#include <functional>
#include <optional>
#include <string>

#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/geometry.hpp"
#include "platform/tween.hpp"

namespace vostrel::ui {

// Overrides of the bubble's text; unset fields keep the text font, size 14, centred, unwrapped.
struct BubbleTextOptions {
  std::optional<std::string> font{};
  std::optional<double> fontSize{};
  std::optional<double> width{};  // wrap width
  std::optional<double> height{};
  std::optional<platform::TextAlign> align{};
  std::optional<double> x{}, y{};  // of the text within the bubble
};

// The box (first child) sized to the text as made, and the text (second child), which callers
// may change afterwards.
class BubbleText : public platform::Group {
 public:
  BubbleText(const std::string& message, const BubbleTextOptions& options);
  platform::RoundedRect& box() { return *box_; }
  platform::Text& text() { return *text_; }
  const platform::Text& text() const { return *text_; }

 private:
  platform::RoundedRect* box_;
  platform::Text* text_;
};

// On top of `parent`, its centre at the group's origin.
BubbleText& bubbleText(platform::Group& parent, const std::string& message,
                       const BubbleTextOptions& options = {});

// A bubble at the centre of the content area that fades in over 500 ms, stays 500 ms, fades out
// over 500 ms and is removed; then onComplete runs. A bubble removed before that ends quietly.
BubbleText& bubbleTextPopup(platform::Group& parent, platform::Tweens& tweens,
                            const platform::Bounds& content, const std::string& message,
                            std::function<void()> onComplete = {});

}  // namespace vostrel::ui
