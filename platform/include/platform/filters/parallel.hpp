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
};

}  // namespace platform
