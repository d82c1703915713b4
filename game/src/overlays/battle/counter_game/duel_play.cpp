/*
 * Keeps the duel's numbers: fold() resets the ratio, startPushing() opens the gate, push() moves
 * the ratio and reports what changed, and end() shuts the gate for good. The block's ratio doubles
 * as the memory of the last look, a string for the player's zone and a number otherwise, and
 * push() decides from it whether to flash. The clock runs apart from the pushes and ends nothing
 * itself.
 */
#include "overlays/battle/counter_game/duel_play.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vostrel::overlays {
namespace {

constexpr int kPlayerZone = 70;   // and above
constexpr int kEnemyZone = 30;    // and below
constexpr int kMiddleLow = 40;    // the middle zone lies strictly between these
constexpr int kMiddleHigh = 60;
constexpr int kFull = 100;
constexpr double kArmedBlock = 0.5;
constexpr double kMiddleBlock = 0.9;
constexpr double kWobbleStep = 0.2;
constexpr double kSwellPerRatio = 1.0 / 50;
constexpr double kShake = 1.0 / 4;
constexpr double kMsPerSecond = 1000;
// A period is a fraction of a second: a tick due right at an end may come out a rounding
// error short of a whole count.
constexpr double kWholeTicksTolerance = 1e-6;

}  // namespace

void DuelPlay::fold(int danger) {
  ratio_ = kDuelStartRatio;
  danger_ = std::max(danger, 0);
  blockRatio_ = kArmedBlock;
}

void DuelPlay::startPushing() {
  if (!ended_) pushing_ = true;
}

// Danger 2 gives 1000 / 5 = 200 ms, so 25 ticks in 5000 ms. Danger is never below 0, so the
// divisor is at least 1.
double DuelPlay::computerPeriodMs() const { return kMsPerSecond / (1 + 2.0 * danger_); }

int DuelPlay::computerTicksIn(double ms) const {
  return static_cast<int>(std::floor(ms / computerPeriodMs() + kWholeTicksTolerance));
}

double DuelPlay::tickClock(double deltaMs) {
  remainingMs_ = std::max(0.0, remainingMs_ - std::max(deltaMs, 0.0));
  return remainingMs_;
}

std::optional<DuelPush> DuelPlay::push(int by) {
  if (!pushing_) return std::nullopt;
  ratio_ += by;
  DuelPush update{.ratio = ratio_};
  wobble_ += kWobbleStep;
  // At ratio 75 this is 1 + 0.5, plus a wobble between 0 and 0.25.
  update.barScale =
      1 + std::abs(kDuelStartRatio - ratio_) * kSwellPerRatio + std::abs(std::sin(wobble_)) * kShake;
  counterRatio_ = ratio_;

  // Ratios 31 to 40 and 60 to 69 match no branch and keep the last zone and block: after 71, a
  // fall to 61 is still "counter", and 59 brings 0.9 with a flash.
  if (ratio_ >= kPlayerZone) {
    enter(DuelZone::Player, update);
    if (blockRatio_.is_number()) update.flash = DuelZone::Player;
    blockRatio_ = "counter";
  } else if (ratio_ <= kEnemyZone) {
    enter(DuelZone::Enemy, update);
    if (blockRatio_.is_number() && blockRatio_.get<double>() > 0) update.flash = DuelZone::Enemy;
    blockRatio_ = 0;
  } else if (ratio_ > kMiddleLow && ratio_ < kMiddleHigh) {
    enter(DuelZone::Normal, update);
    if (blockRatio_.is_string()) update.flash = DuelZone::Normal;
    blockRatio_ = kMiddleBlock;
  }
  update.ends = ratio_ >= kFull || ratio_ <= 0;
  return update;
}

void DuelPlay::enter(DuelZone zone, DuelPush& push) {
  if (lastZone_ == zone) return;
  lastZone_ = zone;
  push.alarm = zone;
}

}  // namespace vostrel::overlays
