#pragma once
// What the mini-game's play reports to its view. Every call of MinigamePlay appends, in the
// order things happen, the records of what changed; the view drains them each frame and
// draws, animates and sounds them. Places are content coordinates (480 x 320).
#include <cstddef>
#include <string_view>
#include <variant>
#include <vector>

#include "overlays/battle/minigame/path_hits.hpp"
#include "overlays/battle/minigame/skill_combo_tracker.hpp"

namespace vostrel::overlays {

// A point joined the finger path. From the third point on, the view draws the two newest
// segments and moves the end dot and the spark to the start of the newest segment.
struct PointAppended {
  std::size_t index = 0;  // its place in the path, from 0
  FieldPoint at{};
};

// The finger was lifted before any sphere was taken: the path's drawing, its points and the
// spark go; play goes on.
struct PathCleared {};

// Which of the three boost sounds a taken sphere plays.
enum class BoostCue { Great, Touch, Miss };
std::string_view cueName(BoostCue cue);  // "playBoostGreat", "playBoostTouch", "playBoostMiss"

// A sphere was taken. Its tracker records (TrackerProgress) follow it.
struct SphereTaken {
  std::size_t index = 0;  // the sphere, as MinigamePlay::spheres() lists it
  int kind = 0;           // 1..4
  std::size_t order = 0;  // how many were taken before it: its place in the order strip
  FieldPoint at{};        // where it lay when taken
  int chain = 0;          // the length of the run of its kind it makes
  int score = 0;          // the chain points it adds to its kind ("+" score)
  bool good = false;      // a skill row moved on
  bool great = false;     // a skill was activated
  BoostCue cue = BoostCue::Miss;
  double pitch = 1;       // the Touch cue's: 1 + chain / 16
  double pan = 0;         // the sound's source x: (x - 240) / 220
  bool pulse = false;     // the path had its spark before this take: it pulses
};

// A blade was hit: it pulses from now on, the screen flashes red and effect 31 plays at `spark`:
// the head of the path where a spark was drawn, else the blade itself. Every skill row is
// dropped and PlayEnded follows.
struct BladeHit {
  std::size_t index = 0;
  FieldPoint spark{};
};

enum class EndReason { Quit, TimesUp, Excellent, Failure };

// Play is over: the blades stop drifting (they keep spinning), the spark goes, the clock turns
// grey. `miss` is set after a blade and after time ran out with nothing taken (the failure
// banner and sound). `dimmed`: the rows whose skill was not activated (none after a blade).
struct PlayEnded {
  EndReason reason = EndReason::Quit;
  bool miss = false;
  int teamSync = 0;  // 0 after a miss
  std::vector<std::size_t> dimmed{};
};

using PlayEvent =
    std::variant<PointAppended, PathCleared, SphereTaken, TrackerProgress, BladeHit, PlayEnded>;

}  // namespace vostrel::overlays
