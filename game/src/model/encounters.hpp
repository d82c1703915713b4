#pragma once
// What the GPS screen shows at the real places the server lists around the player: a shop, an
// outbreak mission ("invasion") or nothing, and the stage of a match against another agency.
//
// The choice is fixed for a place within one local hour: it derives from the place's seed, the
// hour and the day of the year, and moves on every hour. A place's shop is the same for every
// player; its outbreak also depends on the agency rank and the missions open to the player.
// Only an outbreak's danger is drawn, anew on every call, from the game's generator: the rules
// stream stays the battles' alone, so looking at the map never shifts a set-up.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/random.hpp"
#include "model/game_clock.hpp"
#include "model/mission_setup.hpp"
#include "platform/json.hpp"

namespace vostrel {

struct EncountersUses {
  // A game-data table ("shops", "outbreaks", "missions.pvp"); null when missing.
  std::function<platform::Json(std::string_view table)> table;
  std::function<CalendarTime()> localNow;  // the game clock now, in the device's time zone
  std::function<int()> agencyRank;
  // The entries that fulfil the unlock graph, in order.
  std::function<platform::Json(const platform::Json& entries)> filterGraph;
  // A completed mission entry, or why it cannot be completed.
  std::function<MissionResult(const platform::Json& entry)> extend;
  std::function<std::string(const std::string& key)> localize;
  Random& random;  // the game's generator, not the rules stream
};

// The seed of a place id: its last 7 characters read as URL-safe base-64 digits, most
// significant first (42 bits). Nothing for an id that is not text, is shorter than 7
// characters or ends in a character outside the alphabet: such a place has no encounter.
std::optional<std::int64_t> placeSeed(const platform::Json& id);

class Encounters {
 public:
  static constexpr int kMinDanger = 1;
  static constexpr int kMaxDanger = 5;

  explicit Encounters(EncountersUses uses) : uses_(std::move(uses)) {}

  // The place's encounter, or nothing. Stores the seed in the place's `placeSeed` first.
  std::optional<platform::Json> getLocationStatus(platform::Json& place);
  // A copy of this hour's shop with the place's position and name; needs `placeSeed`.
  std::optional<platform::Json> getLocationShops(const platform::Json& place) const;
  // This hour's completed outbreak mission for the place, its danger drawn around the
  // mission's own; needs `placeSeed`.
  std::optional<platform::Json> getLocationOutbreaks(const platform::Json& place);
  // The sid of the PvP stage for a match against the agency `ghostId` this hour.
  std::optional<std::string> getPvPStage(const platform::Json& data) const;

 private:
  // The local hour plus the day of the year: what moves every choice on each hour.
  std::int64_t hourStep() const;
  platform::Json outbreakCandidates(std::int64_t seed, std::int64_t step) const;
  int drawDanger(const platform::Json& mission);

  EncountersUses uses_;
};

}  // namespace vostrel
