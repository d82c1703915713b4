/*
 * Turns a sound plan into 16-bit samples by evaluating one formula per sample, chosen by the
 * plan's kind. Effects shape a tone or filtered noise with a single decay; music steps through the
 * arpeggio and restarts the decay at each note. The formulas depend only on the time, except for
 * the noise generator and its filter, which carry state from sample to sample and so must be
 * stepped in order.
 */
#include "synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

namespace sndgen {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kAttackMs = 5;
constexpr double kEffectLevel = 0.5;
constexpr double kMusicLevel = 0.25;
constexpr double kIntroNoteMs = 250;
constexpr double kLoopNoteMs = 500;
// A major arpeggio: root, third, fifth, octave.
constexpr std::array<double, 4> kArpeggio{1.0, 1.25, 1.5, 2.0};

// The same noise every run, seeded by the file's path.
class Noise {
 public:
  explicit Noise(std::string_view seed) {
    for (const char c : seed) state_ = (state_ ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits of the state become a fraction in [0, 1), which is then stretched to [-1,
    // 1).
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24) * 2 - 1;
  }

 private:
  std::uint32_t state_ = 2166136261u;
};

// A resonant band-pass around one pitch (a biquad with a quality of 8).
class BandPass {
 public:
  BandPass(double hz, int rate) {
    const double w = kTwoPi * hz / rate;
    const double alpha = std::sin(w) / (2 * kQ);
    const double a0 = 1 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
  }
  double step(double x) {
    // The x1_ term is absent because this filter's middle input coefficient is zero; x1_ is kept
    // only to become x2_ on the next step.
    const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  static constexpr double kQ = 8;
  double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Rises linearly over the first 5 ms, so a sound starts from silence without a click, while
// decaying to e^-4, about 2%, at lengthMs.
double envelope(double tMs, double lengthMs) {
  const double attack = std::min(1.0, tMs / kAttackMs);
  const double decay = std::exp(-4 * tMs / lengthMs);
  return attack * decay;
}

double tone(double hz, double tSeconds) {
  return std::sin(kTwoPi * hz * tSeconds) + 0.3 * std::sin(kTwoPi * 2 * hz * tSeconds);
}

// The note of a figure that sounds at time tMs, and how far into it we are.
struct Note {
  double ratio;
  double intoMs;
};

// With tMs 1300, noteMs 500 and falling set, index is 2, the ratio is kArpeggio[1] = 1.25 and
// intoMs is 300.
Note noteAt(double tMs, double noteMs, bool falling) {
  const auto index = static_cast<std::size_t>(tMs / noteMs);
  const std::size_t step = index % kArpeggio.size();
  return {kArpeggio[falling ? kArpeggio.size() - 1 - step : step],
          tMs - static_cast<double>(index) * noteMs};
}

double introSample(double root, double tMs) {
  const Note n = noteAt(tMs, kIntroNoteMs, false);
  // The decay is given twice the note's length, so a note is still at e^-2, about 14%, when the
  // next one begins.
  return tone(root * 2 * n.ratio, tMs / 1000) * envelope(n.intoMs, kIntroNoteMs * 2);
}

double loopSample(double root, double tMs) {
  const Note n = noteAt(tMs, kLoopNoteMs, true);
  const double melody = tone(root * 2 * n.ratio, tMs / 1000) * envelope(n.intoMs, kLoopNoteMs * 2);
  const double bass = std::sin(kTwoPi * root / 2 * tMs / 1000) > 0 ? 0.3 : -0.3;  // a square
  return 0.7 * melody + bass;
}

std::int16_t toSample(double v) {
  // Clamping comes first because a value beyond 16 bits would not survive the cast.
  return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
}

}  // namespace

std::vector<std::int16_t> synthesize(const SoundPlan& plan, int sampleRate) {
  const auto count = static_cast<std::size_t>(plan.lengthMs * sampleRate / 1000);
  std::vector<std::int16_t> samples(count);
  Noise noise(plan.path);
  BandPass band(plan.pitchHz, sampleRate);
  for (std::size_t i = 0; i < count; ++i) {
    const double tMs = static_cast<double>(i) * 1000 / sampleRate;
    double v = 0;
    switch (plan.kind) {
      case SoundKind::Tone:
        v = kEffectLevel * tone(plan.pitchHz, tMs / 1000) * envelope(tMs, plan.lengthMs);
        break;
      case SoundKind::Noise:
        v = kEffectLevel * envelope(tMs, plan.lengthMs) *
            (4 * band.step(noise.next()) + 0.3 * std::sin(kTwoPi * plan.pitchHz * tMs / 1000));
        break;
      case SoundKind::Intro: v = kMusicLevel * introSample(plan.pitchHz, tMs); break;
      case SoundKind::Loop: v = kMusicLevel * loopSample(plan.pitchHz, tMs); break;
      case SoundKind::Whole:
        // The loop half keeps the sound's own clock: at 5000 ms it starts at 2500, on note index
        // 5, so its first ratio is 1.5 and not 2.0.
        v = kMusicLevel * (tMs < plan.lengthMs / 2 ? introSample(plan.pitchHz, tMs)
                                                   : loopSample(plan.pitchHz, tMs));
        break;
    }
    samples[i] = toSample(v);
  }
  return samples;
}

}  // namespace sndgen
