#pragma once
// The names the challenge screens are opened by.
namespace vostrel::overlays {

inline constexpr const char* kChallengeTopName = "challengeTop";
inline constexpr const char* kAchievementsName = "achievements";
inline constexpr const char* kDailyChallengesName = "challenges";

}  // namespace vostrel::overlays
