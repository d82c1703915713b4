#pragma once
// How a filter may split its rows or columns between threads: `run` calls work(part) for every
// part from 0 to parts - 1, each on a thread of its own, and returns when all are done. The
// default runs everything on the calling thread.
#include <algorithm>
#include <functional>

namespace platform {

struct FilterParallel {
  int parts = 1;
  std::function<void(const std::function<void(int part)>&)> run;

  // Calls work(part) for every part, on the threads when there are any.
  void forEachPart(const std::function<void(int part)>& work) const {
    if (parts <= 1 || !run) {
      for (int part = 0; part < std::max(parts, 1); ++part) work(part);
      return;
    }
    run(work);
  }
  int partCount() const { return std::max(parts, 1); }

  // Rows [0, height) cut into bands of at least kMinBandRows, at most one a part, each given
  // to work(part, y0, y1) at once; parts left without a band are not called.
  static constexpr int kMinBandRows = 16;  // fewer rows are not worth a thread
  void forEachBand(int height, const std::function<void(int part, int y0, int y1)>& work) const {
    const int bands = std::clamp(height / kMinBandRows, 1, partCount());
    FilterParallel split = *this;
    split.parts = bands;
    split.forEachPart([&](int part) {
      if (part < bands) work(part, height * part / bands, height * (part + 1) / bands);
    });
  }
};

}  // namespace platform
