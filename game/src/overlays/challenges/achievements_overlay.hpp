#pragma once
// "achievements": the agency challenges, every achievement of the game with its progress, its
// reward and whether it is unlocked. The list opens unlocked first, whatever key the sort row
// starts from (the `sortOrder` parameter, else the player setting "achievementSortOrder",
// which this screen never writes); each tap on the sort row steps to the next key and sorts
// by it. Where the platform has a game network, its button links the network's account to the
// game's account and opens the network's own achievements screen. Hands no result back.
#include <memory>
#include <string>
#include <vector>

#include "nav/screen_registry.hpp"
#include "overlays/challenges/challenge_counter.hpp"
#include "overlays/challenges/challenge_rows.hpp"
#include "overlays/challenges/network_link.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "overlays/frame/sorted_list.hpp"
#include "platform/display/group.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

inline constexpr const char* kAgencyChallengesTitle = "Agency Challenges";
inline constexpr const char* kAchievementSortSetting = "achievementSortOrder";
inline constexpr const char* kAchievementDefaultSort = "unlocked";
inline const std::vector<std::string> kAchievementSortKeys{"unlocked", "locked", "id"};
inline constexpr const char* kGameNetworkIcon = "achievements";

// The order of two entries' sort records ({id, unlocked}) under a key: "unlocked" puts the
// unlocked ones first, "locked" the locked ones, each group by ascending id; "id" goes by id
// alone. A record without a numeric id cannot be placed.
SortCompare achievementOrder();
platform::Json achievementSortRecord(const platform::Json& entry);

struct AchievementsUses {
  OverlayContext context;
};

class AchievementsOverlay : public Overlay {
 public:
  struct EntryRow {
    platform::Json entry;
    ChallengeRowTexts texts;
    ChallengeRowLines lines;
    platform::Group* row = nullptr;
  };

  explicit AchievementsOverlay(AchievementsUses uses);

  // Optionally steps the sort key, then sorts the rows and sends them to their places.
  void sortList(bool doStep);
  // The account link of the game-network button.
  void showAchievements();

  SortedList* sortedList() const { return list_.get(); }
  // In the order they were laid out at opening: unlocked first.
  const std::vector<EntryRow>& entryRows() const { return rows_; }
  const UnlockedCounter& counter() const { return counter_; }
  // Null where the platform has no game network.
  platform::DisplayObject* networkButton() const { return networkButton_; }

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onExit() override;

 private:
  std::string startingKey() const;
  void buildRow(const platform::Json& entry, std::size_t slot);
  void buildNetworkButton();

  AchievementsUses uses_;
  std::unique_ptr<SortedList> list_;
  std::vector<EntryRow> rows_;
  UnlockedCounter counter_;
  platform::DisplayObject* networkButton_ = nullptr;
  std::unique_ptr<GameNetworkLink> link_;
};

void registerAchievements(nav::ScreenRegistry& screens, const AchievementsUses& uses);

}  // namespace vostrel::overlays
