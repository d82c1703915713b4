/*
 * Opens and closes a text tip as a finger gains and loses an element. Each attached element has
 * one OpenTip, shared with its focus handler, and a focus change first closes what that state
 * holds, then opens a new tip if the finger is down. The tip's `pressed` callback runs after the
 * window opens and again after it closes.
 */
#include "overlays/battle/command_menus/frame_tool_tip.hpp"

#include <memory>
#include <utility>

#include "core/fonts.hpp"
#include "overlays/battle/command_menus/command_menu_frame.hpp"
#include "platform/display/text.hpp"
#include "platform/lifetime.hpp"
#include "ui/tooltip.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kTipTextSize = 12;
constexpr double kTipTextInset = 10;  // the text is as wide as the tip less this
constexpr double kBeside = 120;
constexpr double kPressMs = 150;

struct OpenTip {
  FrameTip tip;
  platform::Ref<ui::ToolTipWindow> window;
};

void open(CommandMenuFrame& menu, OpenTip& state, const platform::TouchEvent& event) {
  const FrameTip& tip = state.tip;
  // Without a `place` callback the tip opens at the touch's own coordinates.
  const platform::Point at = tip.place ? tip.place(event) : platform::Point{event.x, event.y};
  const ui::ToolTip shown =
      menu.ui().showToolTip({.width = tip.width, .height = tip.height, .x = at.x, .y = at.y});
  const bool calculator = menu.variant().calculatorFont;
  shown.content.add<platform::Text>(platform::TextOptions{
      .text = tip.text,
      .font = std::string(calculator ? fonts().calculator : fonts().text),
      .fontSize = kTipTextSize,
      .width = tip.width - kTipTextInset,
      .align = tip.centred ? platform::TextAlign::Center : platform::TextAlign::Left});
  state.window = shown.window;
  menu.look().keepTip(shown.window);
  if (tip.pressed) tip.pressed(true);
}

void close(OpenTip& state) {
  ui::ToolTipWindow* window = state.window.get();
  // With no live window `pressed(false)` is not called either, so the first finger down does not
  // run the release look.
  if (!window) return;
  // Dropped before close(), so the state already reads as closed while the window shuts.
  state.window.reset();
  window->close();
  if (state.tip.pressed) state.tip.pressed(false);
}

}  // namespace

ui::Touchable attachToolTip(CommandMenuFrame& menu, platform::DisplayObject& element, FrameTip tip) {
  // Held by shared pointer: copies of the handler must all see the same open window.
  auto state = std::make_shared<OpenTip>(OpenTip{std::move(tip), {}});
  ui::Touchable handle = menu.ui().touchable(
      element, {.onFocus = [&menu, state](const platform::TouchEvent& event, bool down) -> ui::TouchAnswer {
        // A second finger going down while a tip is open replaces it.
        close(*state);
        if (down) open(menu, *state, event);
        return std::nullopt;
      }});
  menu.commit().add(handle);
  return handle;
}

std::function<void(bool down)> growWhilePressed(CommandMenuFrame& menu,
                                                platform::DisplayObject& object, double scale) {
  platform::Ref<platform::DisplayObject> held(object);
  return [&menu, held, scale](bool down) {
    platform::DisplayObject* shown = held.get();
    if (!shown) return;
    // Release goes to 1, not to an earlier scale, so the object is expected to rest at scale 1.
    const double to = down ? scale : 1;
    menu.tweenTo(*shown, {{platform::Property::XScale, to}, {platform::Property::YScale, to}},
                 {.time = kPressMs});
  };
}

platform::Point besideTouch(const CommandMenuFrame& menu, const platform::TouchEvent& event, double y) {
  // With the centre at 240, a touch at 200 gives 320, and a touch at exactly 240 gives 120.
  const double x = event.x < menu.layout().centre ? event.x + kBeside : event.x - kBeside;
  return {x, y};
}

}  // namespace vostrel::overlays
