/*
 * Judges one tap by the marker's distance from the target icon and keeps the record that the play
 * closes with. The calls come in the order introEnded(), arm(), markerAt() on each frame, tap()
 * and close(); flags make a call that comes too early or too late do nothing. The record is
 * overwritten as the play goes on: first the no-tap value, then the tap's result, then perhaps the
 * duel's. close() hands it out once.
 */
#include "overlays/battle/counter_game/counter_play.hpp"

#include <cmath>

namespace vostrel::overlays {
namespace {

// The rail in content x. Defence: the marker comes from the right towards the icon at 68.
constexpr double kDefenceIcon = 68;
// In defence a tap is judged while x is above 34, is late from 34 down to 0, and is spent below 0.
// Attack mirrors this with 451 and 480.
constexpr double kDefenceLimit = 34;
constexpr double kDefenceFarEdge = 0;
constexpr double kDefenceToX = 400;
// Attack: from the left towards the icon at 425; a tap counts up to 5 past the limit line.
constexpr double kAttackIcon = 425;
constexpr double kAttackLimit = 446 + 5;
constexpr double kAttackFarEdge = 480;
constexpr double kAttackToX = 600;
constexpr double kCrossingBaseMs = 1000;

const char* noTapValue(CounterMode mode) {
  return mode == CounterMode::Defence ? "fail" : "weak";
}

double numberOrZero(const platform::Json& action, const char* key,
                    std::vector<std::string>& warnings) {
  if (action.is_object()) {
    const auto it = action.find(key);
    if (it != action.end() && it->is_number()) return it->get<double>();
  }
  warnings.push_back(std::string("counterGame: ") + key + " missing or not a number, counts as 0");
  return 0;
}

CounterMode modeOf(const platform::Json& action, CounterMode byRoles,
                   std::vector<std::string>& warnings) {
  const bool attack = action.is_object() && action.contains("attackK");
  const bool defence = action.is_object() && action.contains("defenseK");
  // Exactly one key decides the mode. Its presence is enough: a non-numeric attackK still means
  // attack, and the factor then counts as 0.
  if (attack != defence) return defence ? CounterMode::Defence : CounterMode::Attack;
  warnings.push_back(attack ? "counterGame: both attackK and defenseK given"
                            : "counterGame: neither attackK nor defenseK given");
  return byRoles;
}

}  // namespace

bool CounterTap::scores() const {
  return kind == CounterTapKind::Block || kind == CounterTapKind::Counter ||
         kind == CounterTapKind::Pierce || kind == CounterTapKind::Critical;
}

bool CounterTap::stopsCrossing() const {
  return kind == CounterTapKind::Block || kind == CounterTapKind::Counter;
}

platform::Json CounterGameResult::toJson() const {
  return platform::Json{{"blockRatio", blockRatio}, {"counterRatio", counterRatio}};
}

// The initialisers depend on the order of the members in the class: warnings_ has to exist before
// modeOf() and numberOrZero() add to it, and mode_ has to be set before it picks the factor's key.
CounterPlay::CounterPlay(const platform::Json& action, const CounterOptions& options,
                         CounterTutorialFlags& tutorials)
    : tutorials_(tutorials),
      mode_(modeOf(action, options.modeByRoles, warnings_)),
      factor_(stepFactor(numberOrZero(
          action, mode_ == CounterMode::Defence ? "defenseK" : "attackK", warnings_))),
      outOfCombat_(options.outOfCombat && mode_ == CounterMode::Defence) {
  const double speedK = numberOrZero(action, "speedK", warnings_);
  // A speedK of 500 without a slow-down gives a crossing of 1500 ms.
  crossing_ = {mode_ == CounterMode::Defence ? kDefenceToX : kAttackToX,
               kCrossingBaseMs + speedK + options.slowMs, CrossingEase::SineIn};
}

std::optional<CounterTutorial> CounterPlay::introEnded() {
  if (introEnded_ || closed_) return std::nullopt;
  introEnded_ = true;
  record_.blockRatio = noTapValue(mode_);
  std::optional<CounterTutorial> tutorial = chooseTutorial(mode_, tutorials_);
  // Replaces the whole plan, so speedK and slowMs no longer count when a tutorial runs.
  if (tutorial) crossing_ = tutorial->crossing;
  return tutorial;
}

void CounterPlay::arm() {
  if (introEnded_ && !closed_) armed_ = true;
}

void CounterPlay::markerAt(double x) {
  if (!resolved_) markerX_ = x;
}

CounterTap CounterPlay::tap() {
  if (!armed_ || closed_ || !markerX_) return {};
  // Checked before the one-tap rule and without setting tapped_, so an out-of-combat defender gets
  // the cue on every touch.
  if (outOfCombat_) return {CounterTapKind::Refused};
  if (tapped_) return {};
  // Set before judging, so a tap beyond the far edge is used up as well, although it resolves
  // nothing.
  tapped_ = true;
  return judge(*markerX_);
}

CounterTap CounterPlay::judge(double x) {
  // The limits themselves count as late: in defence x 34 is late while x 50 is judged at distance
  // 18; in attack 451 is late and 450 is 25 away.
  if (mode_ == CounterMode::Defence) {
    if (x < kDefenceFarEdge) return {CounterTapKind::Spent};
    if (x > kDefenceLimit) return resolve(std::abs(kDefenceIcon - x));
  } else {
    if (x > kAttackFarEdge) return {CounterTapKind::Spent};
    if (x < kAttackLimit) return resolve(std::abs(kAttackIcon - x));
  }
  resolved_ = true;
  record_.blockRatio = noTapValue(mode_);
  return {CounterTapKind::Late};
}

CounterTap CounterPlay::resolve(double d) {
  resolved_ = true;
  // A distance equal to the factor is still within reach: with a factor of 40, 40 scores and 41 is
  // early.
  if (d > factor_) {
    record_.blockRatio = 0;
    return {CounterTapKind::Early, d};
  }
  tutorials_.doOnceTutorial(scoringTutorialFlag(mode_));
  const bool defence = mode_ == CounterMode::Defence;
  if (d <= (defence ? kPerfectDefence : kPerfectAttack)) {
    // Opens settleDuel(), which does nothing unless a perfect block came first.
    inDuel_ = defence;
    record_.blockRatio = defence ? "counter" : "critical";
    return {defence ? CounterTapKind::Counter : CounterTapKind::Critical, d};
  }
  const int percent = scorePercent(mode_, d, factor_);
  // Taken from the rounded per cent, so the record agrees with the number shown: 25 gives 0.25 for
  // a block and -0.25 for a pierce.
  const double ratio = percent / 100.0;
  record_.blockRatio = defence ? ratio : -ratio;
  return {defence ? CounterTapKind::Block : CounterTapKind::Pierce, d, percent};
}

void CounterPlay::settleDuel(const platform::Json& blockRatio, int counterRatio) {
  if (!inDuel_ || closed_) return;
  // Replaces both values at once, so the "counter" set by the tap does not outlast the duel.
  record_ = {blockRatio, counterRatio};
}

std::optional<CounterGameResult> CounterPlay::close() {
  if (closed_) return std::nullopt;
  closed_ = true;
  return record_;
}

}  // namespace vostrel::overlays
