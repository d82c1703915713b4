#include "overlays/battle/minigame/path_look.hpp"

#include <algorithm>
#include <vector>

#include "overlays/battle/minigame/minigame_overlay.hpp"
#include "overlays/battle/minigame/play_look.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using platform::Property;

// The path's third point, counted from 0: the first segment is never drawn on its own.
constexpr std::size_t kFirstDrawnPoint = 2;

constexpr int kGlowSheet = 12;
constexpr double kGlowCycleMs = 300;
constexpr int kStarSheet = 2;
constexpr double kStarCycleMs = 200;
constexpr double kStarTurn = 360;
constexpr double kStarTurnMs = 1000;
constexpr double kPulseScale = 3;
constexpr double kPulseMs = 500;

constexpr std::size_t kLinesPerRun = 24;

// Above kPathYellowMs left the blend runs past yellow; a channel cannot show more than full.
platform::Color drawable(platform::Color colour) {
  const auto clamped = [](double channel) { return std::clamp(channel, 0.0, 1.0); };
  return {clamped(colour.r), clamped(colour.g), clamped(colour.b), clamped(colour.a)};
}

platform::Point pointOf(FieldPoint at) { return {at.x, at.y}; }

}  // namespace

void PathLook::appended(const PointAppended& point) {
  const MinigamePlay* play = overlay_.play();
  if (!play) return;
  // By the report's index: the Excellent end appends its point before this one is drawn.
  const std::vector<FieldPoint>& path = play->path();
  const std::size_t last = point.index;
  if (last < kFirstDrawnPoint || last >= path.size()) return;
  const platform::Color colour = drawable(pathColor(play->time(), play->bladeHit()));

  if (!drawing_) {
    drawing_ = overlay_.field().pathLayer().add<platform::Group>();
    dot(path.front(), kPathStartDot, colour);
  }
  if (platform::Circle* old = endDot_.get()) old->removeSelf();
  // Widths count the points from 1: the newest segment ends at point last + 1.
  segment(path[last - 2], path[last - 1], pathLineWidth(last), colour);
  const double width = pathLineWidth(last + 1);
  segment(path[last - 1], path[last], width, colour);
  endDot_ = dot(path[last], pathEndDot(width), colour);
  placeSpark(path[last - 1], colour);
}

void PathLook::segment(FieldPoint from, FieldPoint to, double width, platform::Color colour) {
  // The lines go in runs, each drawn as a picture of its own: a finished run stands still and
  // is laid from the picture the renderer kept, so a long path costs no more than its last run.
  if (!run_ || lines_ % kLinesPerRun == 0) {
    auto& run = drawing_->add<platform::Group>();
    run.drawsAsLayer = true;
    run.layerReach = kPathWidestLine / 2;
    run.blendMode = platform::BlendMode::Add;
    run_ = run;
    // The end dot stays on top of every run.
    if (platform::Circle* end = endDot_.get()) end->toFront();
  }
  auto& line = run_->add<platform::Line>(pointOf(from), pointOf(to));
  line.strokeWidth = width;
  line.setStrokeColor(colour);
  line.blendMode = platform::BlendMode::Add;
  ++lines_;
}

platform::Circle& PathLook::dot(FieldPoint at, double radius, platform::Color colour) {
  auto& circle = drawing_->add<platform::Circle>(radius);
  circle.x = at.x;
  circle.y = at.y;
  circle.setFillColor(colour);
  circle.blendMode = platform::BlendMode::Add;
  return circle;
}

void PathLook::placeSpark(FieldPoint at, platform::Color colour) {
  if (!spark_) {
    auto& spark = overlay_.field().pathLayer().add<platform::Group>();
    fx::Effects& effects = overlay_.effects();
    effects.spriteSheet(spark, kGlowSheet, {.time = kGlowCycleMs, .loop = 0}).play();
    platform::Sprite& star = effects.spriteSheet(spark, kStarSheet, {.time = kStarCycleMs, .loop = 0});
    ui::makeRepeater(overlay_.runtime().tweens(), star, {{Property::Rotation, kStarTurn}},
                     {.time = kStarTurnMs});
    star.play();
    spark_ = spark;
  }
  platform::Group& spark = *spark_;
  spark.x = at.x;
  spark.y = at.y;
  for (std::size_t k = 0; k < spark.numChildren(); ++k) spark.child(k).setFillColor(colour);
}

void PathLook::cleared() {
  if (platform::Group* drawing = drawing_.get()) drawing->removeSelf();
  if (platform::Group* spark = spark_.get()) spark->removeSelf();
  drawing_.reset();
  run_.reset();
  endDot_.reset();
  spark_.reset();
  lines_ = 0;
}

void PathLook::ended() {
  if (platform::Group* spark = spark_.get()) spark->removeSelf();
  spark_.reset();
}

void PathLook::pulseSpark() {
  platform::Group* spark = spark_.get();
  if (!spark) return;
  platform::Tweens& tweens = overlay_.runtime().tweens();
  tweens.cancel(*spark);
  spark->xScale = spark->yScale = kPulseScale;
  tweens.to(*spark, {{Property::XScale, 1}, {Property::YScale, 1}}, {.time = kPulseMs});
}

std::size_t PathLook::lineCount() const { return drawing_ ? lines_ : 0; }

}  // namespace vostrel::overlays
