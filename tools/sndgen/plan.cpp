/*
 * Plans the placeholder sounds: which file to make, of what kind, pitch and length. Everything
 * follows from a file's position in the effect and music rows, so the same rows give the same
 * plan, and inserting or moving a row changes the sounds of those after it.
 */
#include "plan.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

namespace sndgen {
namespace {

// Effects climb from this pitch by a quarter tone per file: 117 files span under five octaves.
constexpr double kLowestEffectHz = 180;
constexpr double kEffectStepsPerOctave = 24;
constexpr double kShortestEffectMs = 150;
constexpr double kEffectLengthStepMs = 80;
constexpr int kEffectLengths = 4;
constexpr int kNoiseEvery = 3;  // every third effect is noise

// Pieces climb by a minor third from A2.
constexpr double kLowestRootHz = 110;
// Four steps to an octave make each step three semitones.
constexpr double kRootStepsPerOctave = 4;

// A full perOctave steps doubles the pitch: 24 effect steps from 180 Hz give 360 Hz.
double climb(double from, int steps, double perOctave) {
  return from * std::pow(2.0, steps / perOctave);
}

}  // namespace

std::vector<SoundPlan> soundPlans(std::span<const vostrel::dorvex::EffectRow> effects,
                                  std::span<const vostrel::dorvex::MusicRow> music) {
  using vostrel::dorvex::effectPath;
  using vostrel::dorvex::musicPath;
  std::vector<SoundPlan> plans;
  std::set<std::string> seen;
  int n = 0;
  for (const vostrel::dorvex::EffectRow& row : effects) {
    std::string path = effectPath(row.stem, row.extension);
    // Several rows may name the same file; only the first plans it. The set keeps its own copy, so
    // path can still be moved below, and n does not advance for a repeat.
    if (!seen.insert(path).second) continue;
    // Kind repeats every 3 files and length every 4, so a pairing returns only after 12. File n =
    // 2 is noise of 150 + 2 x 80 = 310 ms.
    plans.push_back({.path = std::move(path),
                     .kind = n % kNoiseEvery == kNoiseEvery - 1 ? SoundKind::Noise
                                                                : SoundKind::Tone,
                     .pitchHz = climb(kLowestEffectHz, n, kEffectStepsPerOctave),
                     .lengthMs = kShortestEffectMs + (n % kEffectLengths) * kEffectLengthStepMs,
                     .wav = row.extension == "wav"});
    ++n;
  }
  int piece = 0;
  for (const vostrel::dorvex::MusicRow& row : music) {
    // Advances once per row, so an intro and its loop share one root; the fifth row is an octave
    // up, at 220 Hz.
    const double root = climb(kLowestRootHz, piece++, kRootStepsPerOctave);
    // A piece whose intro and loop are the same file gets one plan, not two for one path.
    if (row.intro == row.loop) {
      plans.push_back({.path = musicPath(row.intro),
                       .kind = SoundKind::Whole,
                       .pitchHz = root,
                       .lengthMs = kWholeMs});
      continue;
    }
    plans.push_back(
        {.path = musicPath(row.intro), .kind = SoundKind::Intro, .pitchHz = root, .lengthMs = kIntroMs});
    plans.push_back(
        {.path = musicPath(row.loop), .kind = SoundKind::Loop, .pitchHz = root, .lengthMs = kLoopMs});
  }
  return plans;
}

}  // namespace sndgen
