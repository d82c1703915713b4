#pragma once
// What the placeholder sounds are: one file for every file stem the game's effect and music
// tables name, each written once (rows that share a file share it here too), each with a
// pitch of its own so that two cues never sound alike.
#include <span>
#include <string>
#include <vector>

#include "services/audio_cues.hpp"

namespace sndgen {

enum class SoundKind {
  Tone,   // an effect: a struck tone
  Noise,  // an effect: a burst of noise tuned to its pitch
  Intro,  // a piece's intro: a rising figure
  Loop,   // a piece's loop: a bass and a falling figure
  Whole,  // a piece whose intro and loop are the same file: both figures
};

struct SoundPlan {
  std::string path;  // below the output folder: "assets/sound/pc-on2.mp3"
  SoundKind kind = SoundKind::Tone;
  double pitchHz = 0;  // an effect's tone; a piece's root
  double lengthMs = 0;
  bool wav = false;
};

inline constexpr double kIntroMs = 4000;  // longer than the game's 3 s fade-in
inline constexpr double kLoopMs = 6000;
inline constexpr double kWholeMs = 5000;

// In table order: the effects, then the pieces (intro, loop).
std::vector<SoundPlan> soundPlans(std::span<const vostrel::dorvex::EffectRow> effects,
                                  std::span<const vostrel::dorvex::MusicRow> music);

}  // namespace sndgen
