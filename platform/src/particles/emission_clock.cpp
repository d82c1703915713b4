/*
 * Works out the births of a step by counting intervals, and carries the rest of the last interval
 * over to the next step.
 */
#include "particles/emission_clock.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void birthTimes(const Emission& emission, double& untilNextMs, double fromMs, double toMs,
                std::size_t budget, std::vector<double>& out) {
  if (!(emission.perSecond > 0)) return;
  const double begin = std::max(fromMs, emission.delayMs);
  const double end = std::min(toMs, emission.delayMs + emission.durationMs);
  if (!(begin < end)) return;
  const double interval = 1000 / emission.perSecond;
  double next = begin + untilNextMs;
  if (next < end) {
    // At 10 per second, a step from 0 to 250 gives 3 births, at 0, 100 and 200, and leaves 50 ms
    // to wait.
    const double count = std::ceil((end - next) / interval);
    const double first = std::max(0.0, count - static_cast<double>(budget));
    for (double k = first; k < count; ++k) out.push_back(next + k * interval);
    next += count * interval;
  }
  untilNextMs = next - end;
}

}  // namespace platform
