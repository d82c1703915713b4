/*
 * Builds a bubble from a box and a text, and runs the pop-up that shows one briefly. The
 * constructor styles the text through bubbleTextStyle and then sizes the box from the laid-out
 * result. bubbleTextPopup makes its bubble through bubbleText and chains two tweens, the second of
 * which removes it.
 */
#include "ui/bubble_text.hpp"

#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "util/patches_tags.hpp"

namespace vostrel::ui {
namespace {

constexpr double kFadeMs = 500;
constexpr double kStayMs = 500;

platform::TextOptions bubbleTextStyle(const std::string& message, const BubbleTextOptions& o) {
  platform::TextOptions style;
  style.text = message;
  style.font = o.font ? *o.font : std::string(fonts().text);
  // These defaults apply field by field, so a caller may change the size alone. A width of 0
  // leaves the text unwrapped.
  style.fontSize = o.fontSize.value_or(14);
  style.width = o.width.value_or(0);
  style.height = o.height.value_or(0);
  style.align = o.align.value_or(platform::TextAlign::Center);
  return style;
}

}  // namespace

BubbleText::BubbleText(const std::string& message, const BubbleTextOptions& options) {
  // The box goes first, so it lies under the text; its size needs the text laid out.
  box_ = &add<platform::RoundedRect>(0, 0, 5);
  text_ = &make<platform::Text>(*this, bubbleTextStyle(message, options));
  text_->x = options.x.value_or(0);
  text_->y = options.y.value_or(0);
  text_->setFillColor(hexColor(colors::yellow));

  // A text measuring 100 by 20 gets a box of 160 by 25. The size is taken once, so a later change
  // of the text doesn't resize the box.
  box_->setWidth(text_->width() + 60);
  box_->setHeight(text_->height() + 5);
  box_->setFillColor(hexColor(colors::black, 0.7));
  box_->strokeWidth = 2;
  box_->setStrokeColor(hexColor(colors::yellow));
}

BubbleText& bubbleText(platform::Group& parent, const std::string& message,
                       const BubbleTextOptions& options) {
  return parent.add<BubbleText>(message, options);
}

BubbleText& bubbleTextPopup(platform::Group& parent, platform::Tweens& tweens,
                            const platform::Bounds& content, const std::string& message,
                            std::function<void()> onComplete) {
  BubbleText& bubble = bubbleText(parent, message);
  // The midpoint of the bounds, which needn't start at zero: xMin = -40 and xMax = 360 give 160.
  bubble.x = (content.xMin + content.xMax) / 2;
  bubble.y = (content.yMin + content.yMax) / 2;
  bubble.alpha = 0;
  using platform::Property;
  // Fully shown at 500 ms, starts to fade at 1000 and is gone at 1500, so the returned reference
  // shouldn't be relied on past that time.
  tweens.to(bubble, {{Property::Alpha, 1}},
            {.time = kFadeMs,
             .onComplete = [&tweens, done = std::move(onComplete)](platform::DisplayObject& shown) {
               tweens.to(shown, {{Property::Alpha, 0}},
                         {.time = kFadeMs,
                          .delay = kStayMs,
                          .onComplete = [done](platform::DisplayObject& faded) {
                            // Removed before done runs, so the callback finds the bubble already
                            // off the display. `faded` isn't touched after this.
                            faded.removeSelf();
                            if (done) done();
                          }});
             }});
  return bubble;
}

}  // namespace vostrel::ui
