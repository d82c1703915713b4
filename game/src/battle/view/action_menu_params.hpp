#pragma once
// The `data` a hero's command menu is opened with, and the attack menu hands on whole to the
// attack mini-game (crossFadeOverlay with the same record, `isTutorial` added). Units travel as
// their ids, as every battle record does; the overlay turns them back into units through the
// battle's MissionView. The situation against the target is asked of the acting unit
// (OverlayUnit::combatExtra), so the record carries no copy of it.
#include <optional>

#include "platform/json.hpp"

namespace vostrel::battle {

struct ActionMenuParams {
  int character = 0;  // the acting hero's unit id
  int target = 0;     // the unit acted on; the hero itself for the focus menu
  platform::Json team = platform::Json::array();    // the battle's team, passed on unread
  platform::Json boosts = platform::Json::object();  // the battle's boosts, passed on unread
  std::optional<bool> isTutorial{};  // set by the attack menu for the mini-game

  // Writes the fields into an overlay's record, leaving its other fields (overlayName,
  // _fromFade, ...) as they are.
  void writeTo(platform::Json& data) const;
  platform::Json toJson() const;
  // None when `character` or `target` is not a whole number: the record names no units.
  static std::optional<ActionMenuParams> fromJson(const platform::Json& data);

  friend bool operator==(const ActionMenuParams&, const ActionMenuParams&) = default;
};

}  // namespace vostrel::battle
