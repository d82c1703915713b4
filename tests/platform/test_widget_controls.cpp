// Sliders, switches and picker wheels: values from the finger, release events, settling.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/display/text.hpp"
#include "platform/runtime.hpp"
#include "platform/widgets/picker_wheel.hpp"
#include "platform/widgets/slider.hpp"
#include "platform/widgets/switch.hpp"
#include "support/runtime_options.hpp"

namespace platform {
namespace {

using testing::logicOnly;

using P = TouchPhase;

class ControlsTest : public ::testing::Test {
 protected:
  Runtime rt{logicOnly()};
  Theme theme;
};

// The default slider is 200 wide: centred at (240, 160) its track runs from x 140 to 340.
TEST_F(ControlsTest, SliderValueFollowsTheFingerAlongTheTrack) {
  auto& slider = rt.stage().add<Slider>(rt, theme.slider, 10);
  slider.x = 240;
  slider.y = 160;
  struct Case {
    double x;
    int value;
  };
  // The last two lie past the track's ends, where the handle still reaches.
  for (const Case& c : {Case{140, 0}, Case{240, 50}, Case{340, 100}, Case{142, 1}, Case{337, 99},
                        Case{130, 0}, Case{350, 100}}) {
    SCOPED_TRACE(c.x);
    std::vector<int> released;
    const auto id = slider.released.add([&](int v) { released.push_back(v); });
    rt.injectTouch(1, P::Began, c.x, 160);
    rt.injectTouch(1, P::Ended, c.x, 160);
    EXPECT_EQ(slider.value(), c.value);
    EXPECT_EQ(released, std::vector<int>{c.value});
    slider.released.remove(id);
  }
}

TEST_F(ControlsTest, SliderReportsMovesAndOneReleaseWhereverTheFingerLifts) {
  auto& slider = rt.stage().add<Slider>(rt, theme.slider, 50);
  slider.x = 240;
  slider.y = 160;
  std::vector<int> moved, released;
  slider.moved.add([&](int v) { moved.push_back(v); });
  slider.released.add([&](int v) { released.push_back(v); });

  rt.injectTouch(1, P::Began, 240, 160);  // on the handle: no change yet
  rt.injectTouch(1, P::Moved, 260, 160);
  rt.injectTouch(1, P::Moved, 262, 160);  // 61 rounds to 61
  rt.injectTouch(1, P::Moved, 300, 250);  // well below the slider: still followed
  EXPECT_TRUE(released.empty());
  rt.injectTouch(1, P::Ended, 300, 250);
  EXPECT_EQ(moved, (std::vector<int>{60, 61, 80}));
  EXPECT_EQ(released, std::vector<int>{80});

  slider.setValue(130);  // programmatic: clamped, and nobody is told
  EXPECT_EQ(slider.value(), 100);
  EXPECT_EQ(moved.size(), 3u);

  rt.injectTouch(2, P::Began, 200, 160);
  rt.injectTouch(2, P::Cancelled, 200, 160);
  EXPECT_EQ(released.size(), 1u);
}

TEST_F(ControlsTest, SwitchesFlipOnReleaseOnThemOnly) {
  for (SwitchKind kind : {SwitchKind::OnOff, SwitchKind::Checkbox}) {
    SCOPED_TRACE(kind == SwitchKind::OnOff ? "on/off" : "checkbox");
    auto& toggle = rt.stage().add<Switch>(rt, theme.toggle, kind, false);
    toggle.x = 100;
    toggle.y = 100;
    std::vector<bool> changes;
    toggle.changed.add([&](bool on) { changes.push_back(on); });

    rt.injectTouch(1, P::Began, 100, 100);
    EXPECT_FALSE(toggle.isOn());  // nothing yet on the press
    rt.injectTouch(1, P::Ended, 101, 101);
    EXPECT_TRUE(toggle.isOn());
    rt.injectTouch(1, P::Began, 100, 100);
    rt.injectTouch(1, P::Moved, 200, 200);
    rt.injectTouch(1, P::Ended, 200, 200);  // lifted beside it
    EXPECT_TRUE(toggle.isOn());
    rt.injectTouch(1, P::Began, 100, 100);
    rt.injectTouch(1, P::Ended, 100, 100);
    EXPECT_FALSE(toggle.isOn());
    toggle.setOn(true);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    toggle.removeSelf();
  }
}

// Where a label's centre is on the stage, found by its text.
Point labelCentre(const Group& group, const std::string& label) {
  for (std::size_t i = 0; i < group.numChildren(); ++i) {
    const DisplayObject& child = group.child(i);
    if (child.isGroup()) {
      const Point p = labelCentre(static_cast<const Group&>(child), label);
      if (!std::isnan(p.x)) return p;
    } else if (const auto* text = dynamic_cast<const Text*>(&child); text && text->text() == label) {
      const Bounds b = text->contentBounds();
      return Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
  }
  return Point{NAN, NAN};
}

// Ten rows "0".."9", 32 high, centred at (240, 160): the band spans y 144..176.
class PickerTest : public ControlsTest {
 protected:
  void SetUp() override {
    std::vector<std::string> digits;
    for (int i = 0; i < 10; ++i) digits.push_back(std::to_string(i));
    std::vector<std::string> units = {"a", "b", "c"};
    picker = &rt.stage().add<PickerWheel>(
        rt, theme.picker,
        std::vector<PickerColumn>{{digits, 2, 200, TextAlign::Center}, {units, 0, 0, TextAlign::Left}});
    picker->x = 240;
    picker->y = 160;
    picker->changed.add([this](const PickerChange& c) { changes.push_back(c); });
  }
  // A drag on the digits column (x 140..340), the finger resting before it lifts.
  void spin(double dy) {
    rt.injectTouch(1, P::Began, 200, 160);
    rt.injectTouch(1, P::Moved, 200, 160 + dy / 2);
    rt.injectTouch(1, P::Moved, 200, 160 + dy);
    rt.injectTouch(1, P::Ended, 200, 160 + dy);
    rt.advance(theme.picker.settleMs + 100);
  }
  PickerWheel* picker = nullptr;
  std::vector<PickerChange> changes;
};

TEST_F(PickerTest, DragSettlesOnTheNearestRowInTheBand) {
  struct Case {
    double dy;
    std::size_t index;
  };
  // Each from where the last one settled, starting at row 2: up 1.4 rows rests on 3, up 1.6
  // more on 5, down 0.4 stays; far past either end stops at the last or the first row.
  for (const Case& c : {Case{-1.4 * 32, 3}, Case{-1.6 * 32, 5}, Case{0.4 * 32, 5}, Case{-20 * 32, 9},
                        Case{30 * 32, 0}}) {
    SCOPED_TRACE(c.dy);
    spin(c.dy);
    EXPECT_EQ(picker->selectedIndex(0), c.index);
    const Point centre = labelCentre(*picker, std::to_string(c.index));
    EXPECT_NEAR(centre.y, 160, 1e-6);  // resting exactly in the band
  }
  ASSERT_EQ(changes.size(), 4u);  // the drag that stayed put changed nothing
  EXPECT_EQ(changes[0].index, 3u);
  EXPECT_EQ(changes[3].index, 0u);
  EXPECT_EQ(picker->selectedIndex(1), 0u);
}

TEST_F(PickerTest, TapOnARowSpinsItInAndColumnsTurnApart) {
  rt.injectTouch(1, P::Began, 200, 160 + 64);  // two rows below the band
  rt.injectTouch(1, P::Ended, 202, 163 + 64);
  rt.advance(theme.picker.settleMs + 100);
  EXPECT_EQ(picker->selectedIndex(0), 4u);
  EXPECT_NEAR(labelCentre(*picker, "4").y, 160, 1e-6);

  rt.injectTouch(1, P::Began, 380, 160);  // the second column, right of x 340
  rt.injectTouch(1, P::Moved, 380, 100);
  rt.injectTouch(1, P::Ended, 380, 100);
  EXPECT_EQ(picker->selectedIndex(1), 2u);
  EXPECT_EQ(picker->selectedLabel(1), "c");
  EXPECT_EQ(picker->selectedIndex(0), 4u);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].column, 1u);

  picker->select(0, 42);  // clamped to the last row, at once, unreported
  EXPECT_EQ(picker->selectedIndex(0), 9u);
  EXPECT_NEAR(labelCentre(*picker, "9").y, 160, 1e-6);
  EXPECT_EQ(changes.size(), 2u);
}

}  // namespace
}  // namespace platform
