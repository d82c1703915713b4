#pragma once
// Pitch by resampling: a sound played `pitch` times faster sounds that much higher and lasts
// 1/pitch as long. Pitches are quantised to steps of 1/64, so the copies one sound needs stay
// few and a repeated cue finds its copy made.
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace platform::audio_detail {

inline constexpr int kPitchStepsPerUnit = 64;
// A copy at most 16 times longer or shorter than its sound: beyond that a cue is noise or
// silence, and a long effect's slowed copy would take memory for nothing.
inline constexpr int kMinPitchSteps = kPitchStepsPerUnit / 16;
inline constexpr int kMaxPitchSteps = kPitchStepsPerUnit * 16;

// The nearest step within the bounds; a pitch that is not a positive number plays at 1.
int pitchSteps(double pitch);
inline double pitchOfSteps(int steps) { return static_cast<double>(steps) / kPitchStepsPerUnit; }
inline double quantisedPitch(double pitch) { return pitchOfSteps(pitchSteps(pitch)); }

// Frames in the copy of `frames` at that pitch: frames / pitch to the nearest, at least one.
std::size_t resampledFrames(std::size_t frames, double pitch);
// One pass of the copy, from the sound's own length; what the null device times plays with.
inline double resampledLengthMs(double lengthMs, double pitch) { return lengthMs / pitch; }

// Interleaved 16-bit samples of `channels` channels, played at `pitch`: frame k of the copy is
// the sound at frame k x pitch, interpolated linearly between its neighbours.
std::vector<std::int16_t> resample(std::span<const std::int16_t> samples, int channels,
                                   double pitch);

// One sound's copies, by pitch step, each resampled on its first ask and kept with the sound.
// The samples of a copy never move once made (the mixer's thread plays from them).
class PitchedCopies {
 public:
  PitchedCopies(std::span<const std::int16_t> samples, int channels)
      : samples_(samples), channels_(channels) {}

  const std::vector<std::int16_t>& at(int steps);
  int resampled() const { return resampled_; }

 private:
  std::span<const std::int16_t> samples_;  // the sound's own, owned by whoever made this
  int channels_;
  std::map<int, std::vector<std::int16_t>> copies_;
  int resampled_ = 0;
};

}  // namespace platform::audio_detail
