#pragma once
// Seeding an account's record on the local game server: the record fields no action of the
// game can set (cash, inventory, agents, keys, agency, mission progress), written by a catalogue
// pair the test takes over, and the server's options over the shipped tables.
#include <filesystem>
#include <optional>

#include "platform/json.hpp"
#include "server/actions.hpp"
#include "server/server_options.hpp"
#include "server_rig.hpp"

namespace vostrel::testing {

using platform::Json;
namespace rig = server::testing;

// The pair taken over; the seed travels under its one listed key.
inline constexpr const char* kSeedService = "user";
inline constexpr const char* kSeedAction = "collectCoupon";
inline constexpr const char* kSeedKey = "coupon";

// Writes the fields `seed` names into the record: "cash", "inventory", "keys", "agency",
// "missions" and the H.Q.'s "location" replace theirs; "characters" updates each agent it
// names, "tutorial" adds its flags to the ones seen.
inline void applySeed(Json& player, const Json& seed) {
  for (const auto& [key, value] : seed.items()) {
    if (key == "cash") player["credits"]["cash"] = value;
    if (key == "inventory") player["items"]["inventory"] = value;
    if (key == "keys") player["progress"]["keys"] = value;
    if (key == "agency") player["agency"] = value;
    if (key == "missions") player["progress"]["m"] = value;
    if (key == "location") player["location"] = value;
    if (key == "tutorial") {
      for (const auto& [flag, seen] : value.items()) player["stats"]["tutorial"][flag] = seen;
    }
    if (key == "characters") {
      for (const auto& [id, fields] : value.items()) player["characters"][id].update(fields);
    }
  }
}

inline server::ActionTable actionsWithSeed() {
  server::ActionTable table = server::builtInActions();
  table.add(kSeedService, kSeedAction, [](server::ActionContext& c) -> std::optional<Json> {
    applySeed(c.player, c.payload.at(kSeedKey));
    return Json(true);
  });
  return table;
}

inline server::ServerOptions optionsWithTables(const rig::ScratchFolder& folder,
                                               const rig::SteppedClock& clock) {
  server::ServerOptions options = rig::testOptions(folder, clock);
  options.tablesFolder = std::filesystem::path(VOSTREL_DATA_DIR) / "spec";
  return options;
}

}  // namespace vostrel::testing
