/*
 * Dims the board behind a group of units and hands over to a camera zoom. putOnStage() sorts the
 * units, lays one large rectangle into the first token of that order and brings the tokens to the
 * front one by one; closeStage() fades the rectangle and removes it. rect_ alone tells whether a
 * stage is open, and hooks that are not set are skipped.
 */
#include "battle/view/unit_stage.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/colors.hpp"

namespace vostrel::battle {

std::vector<StagedUnit> stageOrder(std::vector<StagedUnit> units, double centreX) {
  // This has to come before the sort: value_or() evaluates token->x even when snapX is set, so a
  // null token would be dereferenced there.
  std::erase_if(units, [](const StagedUnit& u) { return !u.token || u.knockedOut; });
  auto away = [centreX](const StagedUnit& u) {
    return std::abs(u.snapX.value_or(u.token->x) - centreX);
  };
  std::stable_sort(units.begin(), units.end(), [&](const StagedUnit& a, const StagedUnit& b) {
    if (a.row != b.row) return a.row < b.row;
    return away(a) > away(b);
  });
  return units;
}

UnitStage::UnitStage(platform::Tweens& tweens, platform::Bounds screen, StageHooks hooks)
    : tweens_(tweens), screen_(screen), hooks_(std::move(hooks)) {}

void UnitStage::putOnStage(const StagedUnit& self, std::vector<StagedUnit> others,
                           Completion done) {
  // Added last, so that the stable sort draws self over another unit of the same row and distance.
  others.push_back(self);
  const std::vector<StagedUnit> order = stageOrder(std::move(others), screen_.centre().x);
  if (order.empty()) {
    done();
    return;
  }
  platform::Rect* rect = rect_.get();
  if (rect) {
    tweens_.cancel(*rect);  // a fade-out in progress completes its close through onCancel
    if (hooks_.updateGrid) hooks_.updateGrid();
    order.front().token->insert(0, *rect);
  } else {
    rect = &order.front().token->add<platform::Rect>(3 * screen_.width(), 3 * screen_.height());
    rect->blendMode = platform::BlendMode::Multiply;
    rect->setFillColor(hexColor(colors::black, kDimAlpha));
    rect->alpha = 0;
    order.front().token->insert(0, *rect);
    rect_ = *rect;
  }
  // The rectangle is a child of the token, so the screen's centre is converted into the token's
  // coordinates.
  const platform::Point centre = screen_.centre();
  const platform::Point local = order.front().token->contentToLocal(centre);
  rect->x = local.x;
  rect->y = local.y;
  platform::Ref<platform::Rect> staged(*rect);
  // Copied, so that the callback does not depend on the stage still existing.
  auto showWeather = hooks_.showWeather;
  tweens_.to(*rect, {{platform::Property::Alpha, 1}},
             {.time = kDimMs, .delay = kDimDelayMs, .onComplete = [showWeather](auto&) {
                if (showWeather) showWeather(false);
              }});
  for (const StagedUnit& unit : order) unit.token->toFront();
  if (order.front().token == self.token) {
    if (hooks_.zoomIn) return hooks_.zoomIn(*self.token, std::move(done));
  } else if (hooks_.zoomOut) {
    return hooks_.zoomOut(std::move(done));
  }
  done();
}

void UnitStage::closeStage(Completion done) {
  platform::Rect* rect = rect_.get();
  if (!rect) {
    done();
    return;
  }
  if (hooks_.updateGrid) hooks_.updateGrid();
  auto showWeather = hooks_.showWeather;
  // A finished fade removes the rectangle and brings the weather back. A cancelled one only calls
  // done and leaves the rectangle for putOnStage() to reuse.
  tweens_.to(*rect, {{platform::Property::Alpha, 0}},
             {.time = kCloseMs,
              .onComplete =
                  [done, showWeather](platform::DisplayObject& r) {
                    r.removeSelf();  // the stage's Ref lets go with it
                    if (showWeather) showWeather(true);
                    done();
                  },
              .onCancel = [done](auto&) { done(); }});
}

}  // namespace vostrel::battle
