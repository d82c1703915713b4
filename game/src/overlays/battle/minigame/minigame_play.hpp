#pragma once
// The attack mini-game's play, with nothing of the display: the clock, the spheres and the
// blades, the finger path and what it takes or hits, the chains and skill combos, how play
// ended and the result record. The overlay feeds it the Go signal, frame deltas and touches,
// draws what it reports (play_events.hpp) and hands record() to the attack.
#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "battle/ai/boost_bonus.hpp"
#include "battle/units/blade_set.hpp"
#include "core/random.hpp"
#include "overlays/battle/minigame/field_blades.hpp"
#include "overlays/battle/minigame/path_hits.hpp"
#include "overlays/battle/minigame/play_events.hpp"
#include "overlays/battle/minigame/skill_combo_tracker.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {

// What one opening plays with, read from the hero, the target and the parameters.
struct MinigameSetup {
  int minigameSeconds = 0;  // getMinigameTime of the hero
  bool noClock = false;     // isTutorial, or devMinigameNoTime in developer builds
  bool amnesia = false;     // no skill row takes part
  bool intoxicated = false;  // the spheres sway, and the view reports where they are
  std::map<int, int> totalBoosts{};  // kind 1..4 -> boosts of the attack
  // getAttackSkills of the hero in slot order, `usable` from its self-conditions.
  std::vector<ComboSkill> skills{};
  // The target's blades, made before the spheres so they draw first from the generator.
  std::vector<battle::ObstacleSpec> blades{};
};

inline constexpr double kSphereRadius = 25;  // a sphere's hit circle
// A touch closer than this to the last recorded point is not recorded.
inline constexpr double kPathStep = 10;

enum class FingerPhase { Began, Moved, Ended, Cancelled };

struct FieldSphere {
  battle::BoostSphere spec;
  FieldPoint at;  // where it lies now: its place, or the sway's
  bool taken = false;
};

class MinigamePlay {
 public:
  // Lays the spheres out with `random`, the overlay's own generator (never the rules stream).
  MinigamePlay(const MinigameSetup& setup, Random& random);

  // The Go banner has closed: play starts. Touches before it are ignored.
  void start();
  // One frame of `deltaMs`: the blades spin and drift, and while playing the clock loses the
  // whole delta (down to 0, where time is up), except in no-clock mode.
  void frame(double deltaMs);
  // The finger on the field (the overlay's full-screen touch).
  void touch(FingerPhase phase, double x, double y);
  // A touch landing on or moving over sphere `index`'s picture, in any phase.
  void touchSphere(std::size_t index);
  // An intoxicated hero's spheres sway: the view reports where one is now.
  void moveSphere(std::size_t index, FieldPoint at);

  // The reports since the last drain, oldest first.
  std::vector<PlayEvent> drainEvents();

  // The result record, by the play log's field names: isMiss, isTimesUp, isExcellent,
  // remainTime (ms, whole), teamSync (left out after a miss), touchResults keyed "1".."4",
  // touchScore and skillComboUsed [{id, rank}] in activation order. Meant once play has ended.
  platform::Json record() const;

  bool playing() const { return playing_; }
  std::optional<EndReason> endReason() const { return endReason_; }
  bool isMiss() const { return isMiss_; }
  bool isTimesUp() const { return isTimesUp_; }
  bool isExcellent() const { return isExcellent_; }
  bool bladeHit() const { return bladeHit_; }  // the path is drawn red
  bool noClock() const { return noClock_; }
  double time() const { return time_; }  // ms left
  double maxTime() const { return maxTime_; }

  const std::vector<FieldSphere>& spheres() const { return spheres_; }
  const FieldBlades& blades() const { return blades_; }
  const SkillCombos& skillCombos() const { return combos_; }
  const std::vector<FieldPoint>& path() const { return path_; }
  const std::vector<int>& touchOrder() const { return touchOrder_; }
  int touchResult(int kind) const;  // chain points of kind 1..4
  int touchScore() const;

 private:
  void recordPoint(FieldPoint at);
  void drawLine();
  void takeSphere(std::size_t index);
  void hitBlade(std::size_t index);
  void endPlay(EndReason reason);
  bool anyTaken() const { return !touchOrder_.empty(); }

  bool noClock_;
  double maxTime_;
  double time_;
  bool playing_ = false;
  std::optional<EndReason> endReason_;
  bool isMiss_ = false, isTimesUp_ = false, isExcellent_ = false, bladeHit_ = false;

  std::vector<FieldSphere> spheres_;
  FieldBlades blades_;
  SkillCombos combos_;

  std::vector<FieldPoint> path_;
  std::optional<FieldPoint> last_;   // the last recorded point; kept over a lift
  std::optional<FieldPoint> spark_;  // the spark's place once the path is drawn

  std::vector<int> touchOrder_;
  std::array<int, battle::Boosts::kKinds> touchResults_{};
  int chain_ = 0;
  int remainTime_ = 0;
  int teamSync_ = 0;
  std::vector<UsedSkill> used_;

  std::vector<PlayEvent> events_;
};

}  // namespace vostrel::overlays
