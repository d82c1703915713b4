#pragma once
// "agencyTrainer": the Training Room, the roster of every hero the player owns, sortable by
// eight keys, with the Training Room's rank control. The same overlay picks heroes for other
// screens, by its `action`: a wearer for an item ("equip"), a hero for a mission's team slot
// ("selectTeam", written into the opener's `currentTeam`), the agency's head ("selectHead");
// "earnings" breaks the agency's income down by hero. Built afresh at every showing, from the
// same record; the sort key lives on in the player setting "rosterSortOrder".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/character_record.hpp"
#include "data/item_record.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/character/character_sheet_name.hpp"  // kCharacterSheetName
#include "overlays/character/character_sheet_name.hpp"
#include "overlays/agency/section_rank_up.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "overlays/frame/sorted_list.hpp"
#include "overlays/roster/roster_row.hpp"
#include "overlays/roster/roster_sort.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

inline constexpr const char* kTrainingRoomName = "agencyTrainer";
inline constexpr const char* kTrainerSection = "trainer";
inline constexpr const char* kNoneRowText = "None";
inline constexpr const char* kAssignQuestion = "Assign this Agent?";
inline constexpr const char* kAssignChoice = "Assign";
inline constexpr const char* kViewStatsChoice = "View Stats";
inline constexpr const char* kNotYetChoice = "Not yet";

enum class RosterMode { Roster, Earnings, Equip, SelectTeam, SelectHead };

// The mode of an `action`: anything not named (none, "upgrade") is the plain roster.
RosterMode rosterModeOf(const platform::Json& action);
// The title of each mode, looked up.
std::string rosterTitle(RosterMode mode);

struct TrainingRoomUses {
  OverlayContext context;
};

class TrainingRoomOverlay : public Overlay {
 public:
  static constexpr double kBackdropSize = 250;

  struct HeroRow {
    CharacterRecord hero;
    Availability mark = Availability::Available;
    bool canWear = true;  // picking a wearer: whether this hero can wear the item
    RosterRowParts parts;
    platform::Ref<platform::Group> row;
  };

  explicit TrainingRoomOverlay(TrainingRoomUses uses);

  // Optionally steps the sort key, then sorts the hero rows and moves them to their places.
  void sortList(bool doStep);

  RosterMode mode() const { return mode_; }
  SortedList* sortedList() const { return list_.get(); }
  // In the roster's own order, as built.
  const std::vector<HeroRow>& heroRows() const { return heroes_; }
  platform::Group* noneRow() const { return noneRow_.get(); }
  SectionRankUp* rankUp() const { return rankUp_.get(); }

  void onExit() override;

 protected:
  void onCreate(const platform::SceneParams& params) override;

 private:
  platform::Json params() const;
  void makeCharacter(const CharacterBase& base, std::size_t slot);
  void buildNoneRow(std::size_t slot);
  void buildRankControl(const platform::Json& record);
  void startTutorial();

  void tapHero(const HeroRow& row);
  void askToAssign(const CharacterRecord& hero);
  void assign(int charId);
  void makeHead(int charId);
  void openSheet(platform::Json data);

  TrainingRoomUses uses_;
  RosterMode mode_ = RosterMode::Roster;
  std::optional<ItemRecord> item_;  // "equip": the item being placed
  std::unique_ptr<SortedList> list_;
  std::vector<HeroRow> heroes_;
  platform::Ref<platform::Group> noneRow_;
  std::unique_ptr<SectionRankUp> rankUp_;
  platform::Lifetime lifetime_;     // answers and stories that end after the visit do nothing
};

void registerTrainingRoom(nav::ScreenRegistry& screens, const TrainingRoomUses& uses);

}  // namespace vostrel::overlays
