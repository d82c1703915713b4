#pragma once
// "challenges": the daily challenges open today, unlocked first, each group by id, with the
// count of those unlocked and the time left until the day ends ("Remain: h:mm:ss", red in the
// last hour). The day ends at 23:59:59 local time on the game clock; once the clock reads
// another day, the screen takes today's list again into its parameters and rebuilds itself, so
// the new weekday's challenges show with their progress begun anew. No sort row, no request.
// Hands no result back.
#include <cstdint>
#include <string>
#include <vector>

#include "nav/screen_registry.hpp"
#include "overlays/challenges/challenge_counter.hpp"
#include "overlays/challenges/challenge_rows.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {

inline constexpr const char* kDailyChallengesTitle = "Daily Challenges";
inline constexpr const char* kRemainText = "Remain: %(time)s";
// Less than this left: the label turns red.
inline constexpr std::int64_t kLastHourMs = 3600000;

// The game-clock time of 23:59:59 on the local day of `now`.
std::int64_t endOfLocalDay(const Game& game, std::int64_t now);

struct DailyChallengesUses {
  OverlayContext context;
};

class DailyChallengesOverlay : public Overlay {
 public:
  struct EntryRow {
    platform::Json entry;
    ChallengeRowTexts texts;
    ChallengeRowLines lines;
    platform::Group* row = nullptr;
  };

  explicit DailyChallengesOverlay(DailyChallengesUses uses);

  // Renews the time left, or rebuilds the list once the day has changed.
  void countdown();

  const std::vector<EntryRow>& entryRows() const { return rows_; }
  const UnlockedCounter& counter() const { return counter_; }
  platform::Text* timeLeftLabel() const { return timeLeft_; }
  std::int64_t limitTime() const { return limitTime_; }

  void onSecond(const platform::TimerEvent& event) override;

 protected:
  void onCreate(const platform::SceneParams& params) override;

 private:
  void buildRow(const platform::Json& entry, int type, std::size_t slot);

  DailyChallengesUses uses_;
  std::vector<EntryRow> rows_;
  UnlockedCounter counter_;
  platform::Text* timeLeft_ = nullptr;
  std::int64_t limitTime_ = 0;
  bool rebuilding_ = false;  // the day has changed and the rebuild is asked for
};

void registerDailyChallenges(nav::ScreenRegistry& screens, const DailyChallengesUses& uses);

}  // namespace vostrel::overlays
