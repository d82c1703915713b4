#pragma once
// "agencyAllies": the Command Center, the agency section of the player's alliances. It asks the
// game server for the allies at every opening, registers each one, and lists them row after
// row (50 ms apart) below the sort row, then "Find new Allies"; 50 ms after the last row the
// list is sorted and the screen may close again. The sort key steps through five keys and is
// kept in the setting "alliesSortOrder" when the screen closes. An ally's row opens its
// profile; "Find new Allies" opens the search while an ally slot is free. The section's rank
// control raises the number of slots.
#include <memory>
#include <string>
#include <vector>

#include "overlays/agency/section_rank_up.hpp"
#include "overlays/allies/ally_screens.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/sorted_list.hpp"
#include "platform/display/group.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

inline const std::vector<std::string> kAllySortKeys{"allied", "name", "rank", "country", "active"};
inline constexpr const char* kAllySortSetting = "alliesSortOrder";
inline constexpr const char* kAllyDefaultSort = "registered";

class CommandCenterOverlay : public Overlay {
 public:
  static constexpr const char* kTitle = "Command Center";
  static constexpr const char* kSection = "allies";
  static constexpr const char* kFailedText = "Sorry cant get allies, please try later";
  static constexpr const char* kFindText = "Find new Allies";
  static constexpr const char* kMaxedText =
      "You already have maxed your available allies. Upgrade your command center to manage more "
      "alliances";
  static constexpr const char* kRowRankText = "Rank:%(rank)3d\n%(city)s";
  static constexpr double kRowStepMs = 50;
  static constexpr double kRowFadeMs = 100;

  explicit CommandCenterOverlay(AllyScreensUses uses);

  // Optionally steps the key, then sorts the allies' rows and moves them to their places.
  void sortList(bool doStep);
  // The row of one ally record at a list slot.
  platform::Group& makeAlly(const platform::Json& ally, std::size_t slot);

  SortedList* sortedList() const { return list_.get(); }
  SectionRankUp* rankUp() const { return rankUp_.get(); }
  // The server's list as it came, each location made whole.
  const std::vector<platform::Json>& allies() const { return allies_; }
  platform::Group* findRow() const { return findRow_.get(); }
  // Whether the list has been sorted once since the reply.
  bool laidOut() const { return laidOut_; }
  // The order as it stands: the starting one until the list is first sorted.
  std::string sortKey() const;

  void onExit() override;

 protected:
  void onCreate(const platform::SceneParams& params) override;

 private:
  platform::Json params() const;
  void buildRankControl(const platform::Json& record);
  void listed(const std::string& err, const platform::Json& allies);
  void layOut();
  void fadeIn(platform::DisplayObject& row);
  void later(double delayMs, std::function<void()> then);
  void buildFindRow(std::size_t slot);
  void findNewAllies();

  AllyScreensUses uses_;
  std::string startKey_;
  std::unique_ptr<SectionRankUp> rankUp_;
  std::unique_ptr<SortedList> list_;
  std::vector<platform::Json> allies_;
  platform::Ref<platform::Group> findRow_;
  bool laidOut_ = false;
  platform::Lifetime lifetime_;  // replies, timers and dialogs that end after the visit do nothing
};

}  // namespace vostrel::overlays
