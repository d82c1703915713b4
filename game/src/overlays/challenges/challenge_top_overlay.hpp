#pragma once
// "challengeTop": the challenges menu the home map's challenges icon opens. Its two rows open
// the agency challenges and today's daily challenges in its place, each with its list as it
// stands at the tap, so that closing a list comes back here. The first visit ever tells the
// menu's narration. Hands no result back.
#include <vector>

#include "nav/screen_registry.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "platform/display/group.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

inline constexpr const char* kChallengeTopTitle = "CHALLENGES";
inline constexpr const char* kAgencyChallengesRow = "Agency Challenges";
inline constexpr const char* kDailyChallengesRow = "Daily Challenges";
inline constexpr const char* kChallengeTopTutorial = "menu:achievements:01";

struct ChallengeTopUses {
  OverlayContext context;
};

class ChallengeTopOverlay : public Overlay {
 public:
  explicit ChallengeTopOverlay(ChallengeTopUses uses);

  // The rows from the top: the agency challenges', then the daily challenges'.
  const std::vector<platform::Group*>& rows() const { return rows_; }

  void openAgencyChallenges();
  void openDailyChallenges();

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onEnter(const platform::SceneParams& params) override;
  void onExit() override;

 private:
  platform::Group& buildRow(int slot, const char* label, void (ChallengeTopOverlay::*open)());
  void tellNarration();

  ChallengeTopUses uses_;
  std::vector<platform::Group*> rows_;
};

void registerChallengeTop(nav::ScreenRegistry& screens, const ChallengeTopUses& uses);

}  // namespace vostrel::overlays
