#pragma once
// The stage of a dramatic moment: the board dims behind the units of an attack, its targets or
// a counter, and the camera zooms on them. The dimming is one rectangle under the staged
// units; a stage opened again while it fades out takes the rectangle over and completes the
// close that was pending.
#include <functional>
#include <optional>
#include <vector>

#include "battle/view/unit_token.hpp"
#include "platform/display/shapes.hpp"
#include "platform/geometry.hpp"
#include "platform/lifetime.hpp"
#include "platform/tween.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

struct StagePlace {
  int row = 0;
  std::optional<double> snapX{};
  bool knockedOut = false;
};

struct StagedUnit {
  UnitToken* token = nullptr;
  int row = 0;                     // j
  std::optional<double> snapX{};   // where it rests, else its x counts
  bool knockedOut = false;
};

// Row by row from the back; within a row the unit farther from the centre first, so the
// nearer one is drawn over it. Knocked-out units and missing tokens are left out.
std::vector<StagedUnit> stageOrder(std::vector<StagedUnit> units, double centreX);

struct StageHooks {
  std::function<void()> updateGrid{};
  std::function<void(bool shown)> showWeather{};
  std::function<void(UnitToken& unit, Completion done)> zoomIn{};
  std::function<void(Completion done)> zoomOut{};
};

class UnitStage {
 public:
  UnitStage(platform::Tweens& tweens, platform::Bounds screen, StageHooks hooks);

  // `self` among the staged units; `done` after the zoom.
  void putOnStage(const StagedUnit& self, std::vector<StagedUnit> others, Completion done);
  // Completes in every case: at once without an open stage.
  void closeStage(Completion done);
  platform::Rect* rect() const { return rect_.get(); }
  bool isOpen() const { return static_cast<bool>(rect_); }

  static constexpr double kDimDelayMs = 1000, kDimMs = 200, kCloseMs = 300;
  static constexpr double kDimAlpha = 0.8;

 private:
  platform::Tweens& tweens_;
  platform::Bounds screen_;
  StageHooks hooks_;
  platform::Ref<platform::Rect> rect_;
};

}  // namespace vostrel::battle
