/*
 * Holds the rules and state of one mini-game without drawing anything. Touches become path points,
 * each new segment is tested against spheres and blades, and the resulting takes and hits change
 * the score and are queued as events in the order they happen. Play ends through endPlay by time,
 * lift, last sphere or blade; it freezes the figures that record() later writes out. The playing_
 * flag guards all of this, so input before start() or after the end changes no score.
 */
#include "overlays/battle/minigame/minigame_play.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "overlays/battle/minigame/play_look.hpp"
#include "overlays/battle/minigame/sphere_layout.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kFieldCentreX = 240;
constexpr double kPanWidth = 220;  // a sphere this far from the centre sounds from one side
constexpr double kPitchPerChain = 16;
constexpr std::size_t kTestedFrom = 3;  // the first segment of a path is never tested
constexpr int kExcellentSync = 2;

// Great wins over good, so a step that is both sounds as Great.
BoostCue cueOf(ComboStep step) {
  if (step.great) return BoostCue::Great;
  return step.good ? BoostCue::Touch : BoostCue::Miss;
}

// Keeps the layout's order; a sphere's index here is the one used by touches, moves and reports.
std::vector<FieldSphere> fieldSpheres(const std::map<int, int>& totalBoosts, Random& random) {
  std::vector<FieldSphere> spheres;
  for (const battle::BoostSphere& spec : layOutSpheres(totalBoosts, random)) {
    const FieldPoint at{static_cast<double>(spec.x), static_cast<double>(spec.y)};
    spheres.push_back({.spec = spec, .at = at});
  }
  return spheres;
}

}  // namespace

std::string_view cueName(BoostCue cue) {
  switch (cue) {
    case BoostCue::Great: return "playBoostGreat";
    case BoostCue::Touch: return "playBoostTouch";
    case BoostCue::Miss: return "playBoostMiss";
  }
  return "playBoostMiss";
}

// maxTime_ is declared before time_ and remainTime_, which are initialised from it. Amnesia gives
// the tracker no skills at all, so no slot can be used or dimmed.
MinigamePlay::MinigamePlay(const MinigameSetup& setup, Random& random)
    : noClock_(setup.noClock),
      maxTime_(setup.minigameSeconds * kMsPerSecond),
      time_(maxTime_),
      spheres_(fieldSpheres(setup.totalBoosts, random)),
      blades_(setup.blades),
      combos_(setup.amnesia ? std::vector<ComboSkill>{} : setup.skills),
      remainTime_(static_cast<int>(std::lround(maxTime_))) {}

void MinigamePlay::start() {
  // Once play has ended it can't be started again.
  if (!endReason_) playing_ = true;
}

void MinigamePlay::frame(double deltaMs) {
  // Blades move before the start and in no-clock mode too, so this comes ahead of the return.
  blades_.frame(deltaMs);
  if (!playing_ || noClock_) return;
  // A negative delta counts as 0, and the time stops at exactly 0.
  time_ = std::max(0.0, time_ - std::max(deltaMs, 0.0));
  if (time_ > 0) return;
  isTimesUp_ = true;
  // Out of time with nothing taken: the attack misses.
  if (!anyTaken()) isMiss_ = true;
  endPlay(EndReason::TimesUp);
}

void MinigamePlay::touch(FingerPhase phase, double x, double y) {
  if (!playing_) return;
  if (phase == FingerPhase::Ended || phase == FingerPhase::Cancelled) {
    // A lift ends play only if something was taken. Otherwise the path starts afresh and play goes
    // on.
    if (anyTaken()) {
      endPlay(EndReason::Quit);
      return;
    }
    path_.clear();
    spark_.reset();
    events_.emplace_back(PathCleared{});
    return;
  }
  const FieldPoint at{x, y};
  // Compares squares to spare the root. From (100, 100) a touch at (106, 107) gives 36 + 49 = 85,
  // below 100, and is dropped; (106, 108) gives exactly 100 and is recorded.
  if (last_ && squaredDistance(*last_, at) < kPathStep * kPathStep) return;
  last_ = at;
  recordPoint(at);
  drawLine();
}

void MinigamePlay::touchSphere(std::size_t index) {
  if (index < spheres_.size()) takeSphere(index);
}

void MinigamePlay::moveSphere(std::size_t index, FieldPoint at) {
  if (index < spheres_.size()) spheres_[index].at = at;
}

std::vector<PlayEvent> MinigamePlay::drainEvents() { return std::exchange(events_, {}); }

void MinigamePlay::recordPoint(FieldPoint at) {
  path_.push_back(at);
  events_.emplace_back(PointAppended{.index = path_.size() - 1, .at = at});
}

// Tests the newest segment against all spheres and blades, nearest to its start first, as if the
// finger met them in that order.
void MinigamePlay::drawLine() {
  // With two points nothing is tested; the third point brings the first test, of the segment from
  // point 2 to point 3.
  if (path_.size() < kTestedFrom) return;
  const FieldPoint start = path_[path_.size() - 2];
  const FieldPoint end = path_.back();
  struct Candidate {
    bool blade;
    std::size_t index;
    FieldPoint centre;
    double radius;
  };
  std::vector<Candidate> candidates;
  for (std::size_t i = 0; i < spheres_.size(); ++i) {
    candidates.push_back({false, i, spheres_[i].at, kSphereRadius});
  }
  for (std::size_t i = 0; i < blades_.size(); ++i) {
    candidates.push_back({true, i, blades_.place(i), blades_.radius(i)});
  }
  // The order decides results: a sphere nearer than a blade is taken before the blade ends play.
  // On equal distance the stable sort keeps spheres ahead of blades.
  std::ranges::stable_sort(candidates, {}, [&](const Candidate& c) {
    return squaredDistance(start, c.centre);
  });
  // A take or a hit may end play here; the candidates after it find play over.
  for (const Candidate& c : candidates) {
    if (!touchesEdge(start, end, c.centre, c.radius)) continue;
    if (c.blade) {
      hitBlade(c.index);
    } else {
      takeSphere(c.index);
    }
  }
  // endPlay clears the spark, so it must not be set again after a take or hit that ended play.
  // Takes within this segment still saw the previous spark.
  if (playing_) spark_ = start;
}

void MinigamePlay::takeSphere(std::size_t index) {
  FieldSphere& sphere = spheres_[index];
  // A sphere can be reached by both its picture and the path; the taken flag makes it count once.
  if (!playing_ || sphere.taken) return;
  sphere.taken = true;
  const int kind = sphere.spec.id;
  // Kinds 2, 2, 3, 3, 3 give chains 1, 2, 1, 2, 3. This reads the last kind, so the new one is
  // pushed only further down.
  chain_ = !touchOrder_.empty() && touchOrder_.back() == kind ? chain_ + 1 : 1;
  const int score = battle::calcBonus(chain_);
  if (kind >= 1 && kind <= battle::Boosts::kKinds) {
    touchResults_[static_cast<std::size_t>(kind - 1)] += score;
  }
  std::vector<TrackerProgress> progress;
  const ComboStep step = combos_.take(kind, progress);
  // The order is the count before this take, so the first sphere has 0. A sphere at x = 130 gets
  // pan (130 - 240) / 220 = -0.5, and a chain of 4 gets pitch 1 + 4 / 16 = 1.25.
  SphereTaken taken{.index = index,
                    .kind = kind,
                    .order = touchOrder_.size(),
                    .at = sphere.at,
                    .chain = chain_,
                    .score = score,
                    .good = step.good,
                    .great = step.great,
                    .cue = cueOf(step),
                    .pitch = 1 + chain_ / kPitchPerChain,
                    .pan = (sphere.at.x - kFieldCentreX) / kPanWidth,
                    .pulse = spark_.has_value()};
  events_.emplace_back(taken);
  // The skill progress follows the take that caused it.
  events_.insert(events_.end(), progress.begin(), progress.end());
  touchOrder_.push_back(kind);
  // The last sphere's centre is added to the path before endPlay, so that PlayEnded comes after
  // that point in the queue.
  if (touchOrder_.size() == spheres_.size()) {
    isExcellent_ = true;
    recordPoint(sphere.at);
    endPlay(EndReason::Excellent);
  }
}

void MinigamePlay::hitBlade(std::size_t index) {
  if (!playing_) return;
  // Must be built before endPlay clears the spark; with no spark yet, the blade's own place is
  // used.
  events_.emplace_back(BladeHit{.index = index, .spark = spark_.value_or(blades_.place(index))});
  bladeHit_ = true;
  isMiss_ = true;
  // Comes before endPlay, which copies the used skills.
  combos_.discard();
  endPlay(EndReason::Failure);
}

// Takes the final figures once. Callers set the miss and Excellent flags first, because the team
// sync and the report depend on them.
void MinigamePlay::endPlay(EndReason reason) {
  playing_ = false;
  endReason_ = reason;
  blades_.stopDrift();
  spark_.reset();
  remainTime_ = static_cast<int>(std::lround(time_));
  used_ = combos_.used();
  PlayEnded ended{.reason = reason, .miss = isMiss_};
  for (std::size_t slot = 0; slot < combos_.size(); ++slot) {
    if (!combos_.done(slot)) ended.dimmed.push_back(slot);
  }
  if (!isMiss_) {
    // Seven spheres and a lift give 7; taking all of eight gives 8 * 2 = 16. After a miss it stays
    // 0.
    teamSync_ = static_cast<int>(touchOrder_.size()) * (isExcellent_ ? kExcellentSync : 1);
  }
  ended.teamSync = teamSync_;
  events_.emplace_back(std::move(ended));
}

// A kind outside the range gives 0 instead of reading past the array.
int MinigamePlay::touchResult(int kind) const {
  if (kind < 1 || kind > battle::Boosts::kKinds) return 0;
  return touchResults_[static_cast<std::size_t>(kind - 1)];
}

int MinigamePlay::touchScore() const {
  return std::accumulate(touchResults_.begin(), touchResults_.end(), 0);
}

platform::Json MinigamePlay::record() const {
  platform::Json touches = platform::Json::object();
  // Each kind gets a key, even with 0 points.
  for (int kind = 1; kind <= battle::Boosts::kKinds; ++kind) {
    touches[std::to_string(kind)] = touchResult(kind);
  }
  platform::Json combo = platform::Json::array();
  for (const UsedSkill& skill : used_) combo.push_back({{"id", skill.id}, {"rank", skill.rank}});
  platform::Json out = {{"isMiss", isMiss_},           {"isTimesUp", isTimesUp_},
                        {"isExcellent", isExcellent_}, {"remainTime", remainTime_},
                        {"touchResults", touches},     {"touchScore", touchScore()},
                        {"skillComboUsed", combo}};
  if (!isMiss_) out["teamSync"] = teamSync_;
  return out;
}

}  // namespace vostrel::overlays
