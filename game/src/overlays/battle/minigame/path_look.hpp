#pragma once
// The finger path as drawn: a dot at its first point, the two newest segments as lines each
// time a point joins, the end dot, and the spark (effects 12 and 2) at the start of the newest
// segment, all in the path's colour on the field's additive path layer.
#include <cstddef>
#include <optional>
#include <vector>

#include "overlays/battle/minigame/path_hits.hpp"
#include "overlays/battle/minigame/play_events.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/sprite.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

class MinigameOverlay;

class PathLook {
 public:
  explicit PathLook(MinigameOverlay& overlay) : overlay_(overlay) {}

  // A point joined the path (the play's path() holds it): from the third point on, the dot at
  // the first point, the two newest segments, the end dot moved, the spark made or moved.
  void appended(const PointAppended& point);
  // The finger was lifted before any take: the drawing, the end dot and the spark go.
  void cleared();
  // Play has ended: the spark goes, and is forgotten.
  void ended();
  // A sphere was taken: the spark, if there is one, pulses from scale 3 back in 500 ms.
  void pulseSpark();

  // --- what tests read
  std::size_t lineCount() const;
  platform::Circle* endDot() const { return endDot_.get(); }
  bool hasSpark() const { return static_cast<bool>(spark_); }
  platform::Group* spark() const { return spark_.get(); }

 private:
  // In the drawing, additive, in `colour`.
  void segment(FieldPoint from, FieldPoint to, double width, platform::Color colour);
  platform::Circle& dot(FieldPoint at, double radius, platform::Color colour);
  // Made on the path's first drawing, then moved; both effects take the path's colour.
  void placeSpark(FieldPoint at, platform::Color colour);

  MinigameOverlay& overlay_;
  platform::Ref<platform::Group> drawing_;  // the lines and dots of the path now drawn
  platform::Ref<platform::Group> run_;      // the newest run of lines in the drawing
  platform::Ref<platform::Circle> endDot_;
  platform::Ref<platform::Group> spark_;    // the two looping effects
  std::size_t lines_ = 0;                   // in the drawing now
};

}  // namespace vostrel::overlays
