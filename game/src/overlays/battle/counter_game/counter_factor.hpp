#pragma once
// The counter game's reach and what a scoring tap's distance is worth: the factor K is limited
// and stepped to one of eight values, and a tap within K of the target icon blocks (defence) or
// pierces (attack) by a share that falls off with the distance.

namespace vostrel::overlays {

enum class CounterMode { Attack, Defence };

inline constexpr double kLeastFactor = 35;    // a factor below the first step
inline constexpr double kMostFactor = 250;    // MAXATTACK = MAXDEFENSE
inline constexpr double kFactorSteps[] = {70, 100, 130, 160, 190, 220, 250};

// A tap this close to the icon is perfect: "counter" (defence) or "critical" (attack).
inline constexpr double kPerfectDefence = 4;
inline constexpr double kPerfectAttack = 10;

// Limited to 35..250, then the highest step not above it; anything below 70 is 35.
int stepFactor(double factor);
// The rail's lit block images for a stepped factor: the first one always, one more per step.
int blockImageCount(int steppedFactor);

// The share a scoring tap at distance d (perfect < d <= K) is worth, in whole per cent: the
// number the pop-up shows, 5..50 for a block and 5..25 for a pierce, in steps of 5.
int scorePercent(CounterMode mode, double d, int steppedFactor);

}  // namespace vostrel::overlays
