#pragma once
// ViewFade: the alpha of a few views driven over one span of loop time, linearly. Each view
// runs from one alpha to another over its own part of the span (fractions 0..1), and holds its
// start alpha before that part and its end alpha after it.
#include <vector>

#include "platform/display/object.hpp"

namespace platform {

class ViewFade {
 public:
  ViewFade(double startMs, double durationMs) : startMs_(startMs), durationMs_(durationMs) {}

  void add(DisplayObject& view, double fromAlpha, double toAlpha, double beginFraction = 0,
           double endFraction = 1);
  // Sets every view's alpha for this time; true once the span is over (at once for a span of
  // zero). Views that have gone are skipped.
  bool step(double nowMs);

 private:
  struct Track {
    Ref<DisplayObject> view;
    double from, to, begin, end;
  };
  double startMs_;
  double durationMs_;
  std::vector<Track> tracks_;
};

}  // namespace platform
