#pragma once
// The parts of one roster row, drawn into two groups for the frame's list button: on the left
// the hero's full name, portrait and boost icon; on the right the figures' pages and the mark
// at the top right (which greys the portrait and the icon). The pages take turns once the row
// stands in the list; see startPages.
#include <cstdint>
#include <optional>
#include <string>

#include "assets/asset_manager.hpp"
#include "data/character_record.hpp"
#include "overlays/roster/roster_figures.hpp"
#include "overlays/roster/roster_sort.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/lifetime.hpp"
#include "platform/timer.hpp"
#include "platform/tween.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {

inline constexpr const char* kCantEquipMark = "Can't Equip";
inline constexpr const char* kCantSelectMark = "Can't Select";
inline constexpr const char* kChangeMark = "Change";
inline constexpr double kRosterPageMs = 4000;

// What the row says at its top right, if anything: "Can't Equip" for a hero who cannot wear
// the item being placed, else "Can't Select" or "Change" by the picker's mark.
struct RowMark {
  std::string text;  // the key; empty for none
  std::uint32_t colour = 0;
};
RowMark rowMark(Availability mark, bool cannotWear);

struct RosterRowLook {
  CharacterRecord hero;
  RosterFigures figures;
  Availability mark = Availability::Available;
  bool cannotWear = false;  // picking a wearer, and this hero cannot wear the item
};

struct RosterRowParts {
  platform::Group* left = nullptr;
  platform::Group* right = nullptr;
  platform::Ref<platform::Text> name;
  platform::Ref<platform::Image> portrait;
  platform::Ref<platform::Image> boostIcon;
  platform::Ref<platform::Text> markText;   // null without a mark
  platform::Ref<platform::Group> firstPage;
  platform::Ref<platform::Group> secondPage;  // null in the earnings breakdown
};

// Builds the two groups in `content` (the list's content), to be handed to makeScrollButton.
RosterRowParts buildRosterRow(platform::Group& content, assets::AssetManager& assets,
                              const RosterRowLook& look);

// The two pages take turns every kRosterPageMs for as long as the first is shown; nothing for
// a row with one page.
std::optional<ui::StopFunction> startPages(platform::Tweens& tweens, platform::Timers& timers,
                                           const RosterRowParts& parts);

}  // namespace vostrel::overlays
