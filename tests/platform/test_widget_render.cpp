// Widgets as drawn: faces change with the press, scroll views clip and move their content,
// and every widget draws.
#include <gtest/gtest.h>

#include "platform/display/shapes.hpp"
#include "platform/runtime.hpp"
#include "platform/widgets/button.hpp"
#include "platform/widgets/keyboard_focus.hpp"
#include "platform/widgets/picker_wheel.hpp"
#include "platform/widgets/scroll_view.hpp"
#include "platform/widgets/slider.hpp"
#include "platform/widgets/switch.hpp"
#include "platform/widgets/text_box.hpp"
#include "platform/widgets/text_field.hpp"

namespace platform {
namespace {

// Renders widgets with a default runtime and judges them by canvas pixels instead of by their
// state. Each test builds its own stage and steps frames before it samples, because the canvas
// shows the last frame drawn. Colours are compared per channel within 0.02, leaving alpha out; the
// last test samples no pixel and relies on the renderer's draw count.
void expectColor(const Canvas& canvas, int x, int y, Color expected) {
  const Color c = canvas.pixel(x, y);
  EXPECT_NEAR(c.r, expected.r, 0.02) << "at " << x << "," << y;
  EXPECT_NEAR(c.g, expected.g, 0.02) << "at " << x << "," << y;
  EXPECT_NEAR(c.b, expected.b, 0.02) << "at " << x << "," << y;
}

TEST(WidgetRender, ButtonFaceShowsThePress) {
  Runtime rt;
  Theme theme;
  auto& button = rt.stage().add<Button>(rt, theme.button, "OK");
  button.x = 100;
  button.y = 60;
  rt.stepFrames(1);
  expectColor(rt.canvas(), 55, 60, theme.button.fill);  // left of the label
  rt.injectTouch(1, TouchPhase::Began, 100, 60);
  rt.stepFrames(1);
  expectColor(rt.canvas(), 55, 60, theme.button.overFill);
}

TEST(WidgetRender, ScrollViewClipsItsContentAndMovesIt) {
  Runtime rt;
  Theme theme;
  ScrollViewOptions options;
  options.width = 100;
  options.height = 50;
  // With no background, black at a sampled point means that the view drew nothing there.
  options.backgroundHidden = true;
  auto& view = rt.stage().add<ScrollView>(rt, theme.scrollView, options);
  view.x = 200;
  view.y = 150;
  view.setScrollHeight(200);
  auto& block = view.content().add<Rect>(100, 20);
  block.anchorX = block.anchorY = 0;
  // Anchored at its top left, the block covers y 210 to 230 on the stage (150 + 60), wholly below
  // the window, which ends at 200.
  block.y = 60;
  block.setFillColor(Color::hex(0xff0000));

  rt.stepFrames(1);
  expectColor(rt.canvas(), 250, 220, Color::black());  // below the window: clipped
  // Scrolling by 40 lifts the block to y 170 to 190: 180 now hits it and 160 is just above it.
  view.scrollTo(Point{0, 40});
  rt.stepFrames(1);
  expectColor(rt.canvas(), 250, 180, Color::hex(0xff0000));
  expectColor(rt.canvas(), 250, 160, Color::black());  // hidden background
}

TEST(WidgetRender, EveryWidgetDraws) {
  Runtime rt;
  KeyboardFocus keyboard(rt);
  Theme theme;
  auto& stage = rt.stage();
  stage.add<Slider>(rt, theme.slider, 30).y = 20;
  stage.add<Switch>(rt, theme.toggle, SwitchKind::OnOff, true).y = 50;
  stage.add<Switch>(rt, theme.toggle, SwitchKind::Checkbox, true).y = 80;
  auto& picker = stage.add<PickerWheel>(
      rt, theme.picker, std::vector<PickerColumn>{{{"one", "two", "three"}, 1, 0, TextAlign::Left}});
  picker.x = 240;
  picker.y = 160;
  TextFieldOptions fieldOptions;
  fieldOptions.placeholder = "name";
  auto& field = stage.add<TextField>(rt, keyboard, theme.textField, fieldOptions);
  field.x = 380;
  field.y = 40;
  // Typed text goes to the focused field only, so the focus must come before the emit.
  field.takeFocus();
  rt.events().textInput.emit(TextInputEvent{"a rather long name that overflows"});
  auto& box = stage.add<TextBox>(rt, theme.scrollView, theme.textBox, 120, 60,
                                 "Several words that wrap over more lines than fit in the box.");
  box.x = 400;
  box.y = 270;
  rt.stepFrames(3);
  // This is a total over the whole stage, so it does not tell which widget drew what.
  EXPECT_GT(rt.lastRenderStats().drawn, 10);
}

}  // namespace
}  // namespace platform
