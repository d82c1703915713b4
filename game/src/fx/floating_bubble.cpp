/*
 * Shows a bubble by queuing both of its tweens at once, the second delayed past the first, while a
 * frame listener keeps it in front.
 */
#include "fx/floating_bubble.hpp"

#include "ui/bubble_text.hpp"

namespace vostrel::fx {

void bubbleTextPopup(Effects& effects, platform::Group& parent, double x, double y,
                     const std::string& text, const FloatingBubbleOptions& options) {
  platform::Runtime& runtime = effects.runtime();
  ui::BubbleText& bubble = ui::bubbleText(parent, text);
  bubble.x = x;
  bubble.y = y + options.offsetY1;
  bubble.alpha = 0;

  platform::Ref<ui::BubbleText> ref(bubble);
  // The listener is tied to the bubble's lifetime, so it also ends when the parent is removed
  // before the fade-out is done.
  const platform::ListenerId front = runtime.events().frame.add(
      [ref](const platform::FrameEvent&) {
        if (auto* b = ref.get()) b->toFront();
      },
      bubble.lifetime().watch());

  using platform::Property;
  runtime.tweens().to(bubble, {{Property::Alpha, 1}, {Property::Y, y}}, {.time = options.time1});
  // With the default times the bubble is in at 300 ms, starts to leave at 600 and is removed at
  // 1100.
  runtime.tweens().to(
      bubble, {{Property::Alpha, 0}, {Property::Y, y + options.offsetY2}},
      {.time = options.time2,
       .delay = 2 * options.time1,
       .onComplete =
           [&runtime, front, onComplete = options.onComplete](platform::DisplayObject& target) {
             runtime.events().frame.remove(front);
             target.removeSelf();
             if (onComplete) onComplete();
           }});
}

}  // namespace vostrel::fx
