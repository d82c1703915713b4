/*
 * Registers the challenge menu and the two lists it opens in one call, handing the same overlay
 * context to each, so that the menu's rows lead to registered screens.
 */
#include "overlays/challenges/challenge_screens.hpp"

#include "overlays/challenges/achievements_overlay.hpp"
#include "overlays/challenges/challenge_top_overlay.hpp"
#include "overlays/challenges/daily_challenges_overlay.hpp"

namespace vostrel::overlays {

void registerChallengeScreens(nav::ScreenRegistry& screens, const ChallengeScreensUses& uses) {
  registerChallengeTop(screens, {.context = uses.context});
  registerAchievements(screens, {.context = uses.context});
  registerDailyChallenges(screens, {.context = uses.context});
}

}  // namespace vostrel::overlays
