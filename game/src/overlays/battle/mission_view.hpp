#pragma once
// What a battle overlay reads of the running battle: the mission's team, boosts and danger,
// its forced next mission, the boosts a team brings, the units of the player's side, a unit by
// id, the status panel's tool tip and the cosmetic stream an overlay seeds its own draws from.
// The battle logs each committed action itself, results included, so no overlay writes to the
// play log. BattleMissionView reads the battle scene the Game holds; tests use a fake.
#include <functional>
#include <memory>
#include <vector>

#include "core/random.hpp"
#include "overlays/battle/overlay_unit.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {

// Where the status tool tip opens, and how opaque.
struct StatusBlockOptions {
  double x = 0, y = 0;
  double alpha = 1;
};

// An open status tool tip; `close` shrinks it away and then runs `closed` (a second close does
// nothing).
class StatusBlock {
 public:
  virtual ~StatusBlock() = default;
  virtual void close(std::function<void()> closed = {}) = 0;
};

class MissionView {
 public:
  virtual ~MissionView() = default;

  // The mission's team list (copies of the heroes' records), leader first.
  virtual const platform::Json& team() const = 0;
  // The battle's boosts record; the menus pass it on unread.
  virtual const platform::Json& boosts() const = 0;
  virtual int danger() const = 0;
  // The mission's forceNextMission: an id, a [label, id] pair, or null for none.
  virtual platform::Json forceNextMission() const = 0;
  // Without a team: one each of kinds 1 to 4, then the stage's, the timed and the player's
  // active boosts.
  virtual std::vector<int> getMissionBoosts() const = 0;
  // The ids of the units on the player's side: heroes, friendly units and civilians.
  virtual std::vector<int> getPlayerCharacters() const = 0;
  // The unit of that id, valid while the battle runs; null for an id the battle does not know.
  virtual OverlayUnit* unit(int id) = 0;
  // The status panel's tool tip for the unit; null when the unit is unknown.
  virtual std::unique_ptr<StatusBlock> drawStatusBlock(int unitId,
                                                       const StatusBlockOptions& options) = 0;
  // The battle's cosmetic stream: an overlay takes one draw of it to seed its own generator
  // (overlayRandom), and never draws from the rules stream.
  virtual Random& cosmetic() = 0;
};

}  // namespace vostrel::overlays
