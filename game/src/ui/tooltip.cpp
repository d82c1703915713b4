/*
 * Builds the dialog panel as a stack of layers on the stage and animates it open and shut. Layers
 * are added from back to front: the shadow, then a container with the panel, the scan lines, the
 * filter, the caller's content group and the frame. Opening animates the shadow and the container
 * separately, because they end at different alphas, while closing shrinks the whole window at
 * once.
 */
#include "ui/tooltip.hpp"

#include <source_location>
#include <utility>

#include "core/colors.hpp"
#include "util/patches_tags.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/easing.hpp"

namespace vostrel::ui {

using platform::Property;

namespace {
constexpr double kOpenMs = 200;
// Does not follow the panel's height: the container cuts off what stands out, so a panel 150 high
// shows 150 of the 430.
constexpr double kScanLinesHeight = 430;
}  // namespace

ToolTipWindow& buildToolTip(const Services& services, const ToolTipOptions& options) {
  platform::Runtime& runtime = services.runtime;
  const platform::Bounds screen = runtime.screenBounds();
  const double w = options.width, h = options.height;
  ToolTipWindow& window = runtime.stage().add<ToolTipWindow>(runtime, w, h);
  detail::tagKind(window, "GROUP", std::source_location::current());
  window.x = options.x.value_or(screen.width() / 2);
  window.y = options.y.value_or(screen.height() / 2);

  // Added to the window and not to the container, which would cut off the part that its offset
  // pushes past the edge.
  platform::Rect& shadow = make<platform::Rect>(window, w, h);
  shadow.x = 2;
  shadow.y = 2;
  shadow.setFillColor(hexColor(colors::grey));
  shadow.blendMode = platform::BlendMode::Multiply;

  platform::Container& clip = make<platform::Container>(window, w, h);
  platform::Rect& panel = make<platform::Rect>(clip, w, h);
  panel.setFillColor(hexColor(colors::purplePanel, 0.8));
  panel.strokeWidth = 4;
  panel.setStrokeColor(hexColor(colors::black, 0.5));
  panel.alpha = options.alpha;
  platform::Image& lines =
      services.assets.newImage(clip, assets::AssetClass::Menu, "hlines", w, kScanLinesHeight);
  lines.alpha = options.alpha;
  platform::Image& filter =
      services.assets.newImage(clip, assets::AssetClass::Base, "filter", w, h);
  filter.alpha = 0.5;
  // Sits above the filter, so the filter does not tint it, and below the frame, whose stroke
  // covers content reaching the edge.
  window.content_ = &make<platform::Group>(clip);
  platform::Rect& frame = make<platform::Rect>(clip, w, h);
  frame.setFillColor(platform::Color::clear());
  frame.strokeWidth = 5;
  frame.setStrokeColor(hexColor(colors::purple));

  const auto grow = [&runtime](platform::DisplayObject& layer, double alpha) {
    layer.yScale = 0.1;
    layer.alpha = 0;
    runtime.tweens().to(layer, {{Property::YScale, 1}, {Property::Alpha, alpha}},
                        {.time = kOpenMs, .easing = platform::easing::outBack});
  };
  grow(shadow, 0.5);
  grow(clip, 1);
  return window;
}

ToolTip showToolTip(const Services& services, const ToolTipOptions& options) {
  ToolTipWindow& window = buildToolTip(services, options);
  return ToolTip{window.content(), window};
}

// closing_ is set before the tween starts, so a second call during the 200 ms finds it set. The
// callback is moved into the tween and runs after the removal, when the window must no longer be
// used.
void ToolTipWindow::close(std::function<void()> onComplete) {
  if (closing_ || removed()) return;
  closing_ = true;
  runtime_.tweens().to(
      *this, {{Property::YScale, 0.1}, {Property::Alpha, 0}},
      {.time = kOpenMs,
       .easing = platform::easing::inBack,
       .onComplete = [done = std::move(onComplete)](platform::DisplayObject& window) {
         window.removeSelf();
         if (done) done();
       }});
}

}  // namespace vostrel::ui
