#pragma once
// How a filter may split its rows or columns between threads: `run` calls work(part) for every
// part from 0 to parts - 1, each on a thread of its own, and returns when all are done. The
// default runs everything on the calling thread.
#include <algorithm>
#include <atomic>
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

  // Calls work(part, item) once for every item from 0 to items - 1: each part takes the next
  // item left until none is, so a part whose thread starts late or shares its core leaves
  // its share to the others. One part's calls come one after another, so what a part owns
  // needs no lock.
  void forEachItem(int items, const std::function<void(int part, int item)>& work) const {
    std::atomic<int> next{0};
    const int count = partCount();
    forEachPart([&](int part) {
      if (part >= count) return;  // the threads' runner may offer more parts than asked for
      for (int item = next.fetch_add(1, std::memory_order_relaxed); item < items;
           item = next.fetch_add(1, std::memory_order_relaxed)) {
        work(part, item);
      }
    });
  }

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
