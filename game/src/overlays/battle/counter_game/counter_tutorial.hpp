#pragma once
// The counter game's tutorials: which narration and arrow show before the crossing, and how slow
// that crossing runs. The first tutorial of a mode repeats until the player scores once in it.
#include <optional>
#include <string>

#include "overlays/battle/counter_game/counter_factor.hpp"

namespace vostrel::overlays {

// The player's tutorial flags (the Game's in play, a fake in tests).
class CounterTutorialFlags {
 public:
  virtual ~CounterTutorialFlags() = default;
  virtual bool needsTutorial(const std::string& key) const = 0;
  // True the first time, setting the flag.
  virtual bool doOnceTutorial(const std::string& key) = 0;
};

enum class CrossingEase { SineIn, Linear };

// The portrait's move in the cut-in frame, from local x -100; the marker follows it.
struct CounterCrossing {
  double toX = 0;  // local x in the cut-in frame
  double durationMs = 0;
  CrossingEase ease = CrossingEase::SineIn;
  bool operator==(const CounterCrossing&) const = default;
};

enum class CounterSpeaker { Defender, Attacker };

struct CounterTutorial {
  std::string narration;  // text key of the story bit
  CounterSpeaker speaker = CounterSpeaker::Defender;
  std::string arrowText;  // text key of the arrow
  double arrowOffsetX = 0;  // from the target icon
  CounterCrossing crossing;
};

// The flag only a scoring tap of the mode sets.
std::string scoringTutorialFlag(CounterMode mode);

// Asks the flags as a play arms: the repeating tutorial while it is needed, else the follow-up
// one once (asking it sets it), else none.
std::optional<CounterTutorial> chooseTutorial(CounterMode mode, CounterTutorialFlags& flags);

}  // namespace vostrel::overlays
