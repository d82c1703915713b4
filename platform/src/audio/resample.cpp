/*
 * Rounds a pitch to a whole number of steps and builds the interpolated copy that PitchedCopies
 * keeps under that step.
 */
#include "audio/resample.hpp"

#include <algorithm>
#include <cmath>

namespace platform::audio_detail {

int pitchSteps(double pitch) {
  // Written as !(pitch > 0) so that NaN fails too; infinity needs the second test.
  if (!(pitch > 0) || !std::isfinite(pitch)) return kPitchStepsPerUnit;
  // A pitch of 1.26 is 80.64 steps, so it becomes 81.
  const double steps = std::round(pitch * kPitchStepsPerUnit);
  return static_cast<int>(std::clamp(steps, double{kMinPitchSteps}, double{kMaxPitchSteps}));
}

std::size_t resampledFrames(std::size_t frames, double pitch) {
  const auto copy = static_cast<std::size_t>(std::llround(static_cast<double>(frames) / pitch));
  return std::max<std::size_t>(copy, 1);
}

std::vector<std::int16_t> resample(std::span<const std::int16_t> samples, int channels,
                                   double pitch) {
  const auto width = static_cast<std::size_t>(std::max(channels, 1));
  const std::size_t frames = samples.size() / width;
  if (frames == 0) return {};
  const std::size_t out = resampledFrames(frames, pitch);
  const std::size_t last = frames - 1;
  std::vector<std::int16_t> copy(out * width);
  for (std::size_t k = 0; k < out; ++k) {
    const double at = static_cast<double>(k) * pitch;
    // Rounding the length can put positions past the last frame: 3 frames at 0.5 make 6, and k = 5
    // reads at 2.5. Both neighbours are then frame 2, so the weight has no effect.
    const std::size_t from = std::min(static_cast<std::size_t>(at), last);
    const std::size_t to = std::min(from + 1, last);
    const double weight = at - static_cast<double>(from);
    const std::int16_t* a = &samples[from * width];
    const std::int16_t* b = &samples[to * width];
    std::int16_t* dest = &copy[k * width];
    for (std::size_t c = 0; c < width; ++c) {
      const double mixed = a[c] + (b[c] - a[c]) * weight;
      dest[c] = static_cast<std::int16_t>(std::lround(mixed));
    }
  }
  return copy;
}

// Map nodes stay put, so a returned reference survives later insertions.
const std::vector<std::int16_t>& PitchedCopies::at(int steps) {
  auto [it, made] = copies_.try_emplace(steps);
  if (made) {
    it->second = resample(samples_, channels_, pitchOfSteps(steps));
    ++resampled_;
  }
  return it->second;
}

}  // namespace platform::audio_detail
