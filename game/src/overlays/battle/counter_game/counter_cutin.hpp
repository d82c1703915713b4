#pragma once
// The cut-in: the "cutin" frame across the screen, turned and mirrored by the mode, holding the
// attacker's portrait between two effect sheets and the four cut-in emitters. It opens from a
// line, the portrait slides in, and then crosses the frame; the marker on the rail follows the
// portrait's place on the screen.
#include <functional>

#include "overlays/battle/counter_game/counter_tutorial.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/lifetime.hpp"
#include "platform/tween.hpp"

namespace vostrel::overlays {

class CounterGameOverlay;

// The portrait's local x in the frame: where the slide starts and where it ends (the crossing
// starts there too).
inline constexpr double kPortraitStartX = -300;
inline constexpr double kPortraitRestX = -100;
inline constexpr double kPortraitSlideMs = 500;

class CounterCutin {
 public:
  explicit CounterCutin(CounterGameOverlay& overlay) : overlay_(overlay) {}

  // In the overlay's view, after the backdrop: the frame shut (vertical scale 0.01, alpha 0),
  // the portrait at its start, the sheets and the emitters (the cut-in four started).
  void build();
  // The frame opens (200 ms) and the portrait slides to its rest (500 ms); `slid` then.
  void open(std::function<void()> slid);
  // The portrait crosses the frame as planned; `arrived` when it gets there, unless stopped.
  void cross(const CounterCrossing& crossing, std::function<void()> arrived);
  // A scoring defence tap holds the portrait where it is; `arrived` never runs.
  void stop();
  // Closing: the frame stretches to a vertical scale of 2 while it fades over `ms`.
  void close(double ms);
  // The duel's layout: the frame folds to a line and fades over `ms` (quartic ease-out);
  // `folded` then.
  void fold(double ms, std::function<void()> folded);

  // The portrait's place on the screen, in content units: what the marker follows.
  platform::Point portraitOnScreen() const;

  // --- what tests and the other looks read; null before build()
  platform::Group* frame() const { return frame_.get(); }        // borderView
  platform::Group* portrait() const { return portrait_.get(); }  // cutinPortrait
  platform::Image* picture() const { return picture_.get(); }    // the "cutin" image

 private:
  CounterGameOverlay& overlay_;
  platform::Ref<platform::Group> frame_;
  platform::Ref<platform::Group> portrait_;
  platform::Ref<platform::Image> picture_;
  platform::TweenHandle move_;
};

}  // namespace vostrel::overlays
