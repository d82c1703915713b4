#pragma once
// A linear fade of one volume, stepped by elapsed loop time.
#include <algorithm>

namespace platform::audio_detail {

class VolumeFade {
 public:
  void start(double from, double to, double durationMs) {
    from_ = from;
    to_ = to;
    durationMs_ = durationMs;
    elapsedMs_ = 0;
    active_ = durationMs > 0;
  }
  void cancel() { active_ = false; }
  bool active() const { return active_; }
  double target() const { return to_; }

  // The volume after dtMs more; the fade ends exactly on its target.
  double advance(double dtMs) {
    elapsedMs_ += dtMs;
    // Stepped frame times carry rounding: a 500 ms fade ends on the frame at 500 ms.
    if (elapsedMs_ >= durationMs_ - 1e-6) {
      active_ = false;
      return to_;
    }
    return from_ + (to_ - from_) * std::clamp(elapsedMs_ / durationMs_, 0.0, 1.0);
  }

 private:
  double from_ = 0;
  double to_ = 0;
  double durationMs_ = 0;
  double elapsedMs_ = 0;
  bool active_ = false;
};

}  // namespace platform::audio_detail
