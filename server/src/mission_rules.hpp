#pragma once
// The rules the mission actions share with the client: whether a mission entry may be started
// (its key, the mission before it, its cool-down and its event window), its entry fee, the
// progress rule, the top of the experience table and a rival's ghost team.
#include <cstdint>
#include <optional>

#include "platform/json.hpp"
#include "server/actions.hpp"

namespace vostrel::server {

// The entry's `cost`: 0 when absent, nothing when it is not a whole number of at least 0.
std::optional<std::int64_t> entryFee(const platform::Json& mission);

// The checks of the client's unlock rule the server can make: a number key above 0 is held,
// the mission before it is cleared, the cool-down is over, and its event (when it names one)
// is open now. The weekday is the client's to tell: the server knows no player's time zone.
bool missionOpen(const platform::Json& player, const platform::Json& mission, std::int64_t now,
                 const ActionServices& services);

// The progress record after one play at `now`: an uncleared mission's record restarts each
// play; a success counts and, the first time, clears it; a failure before that marks it stuck.
platform::Json nextProgress(const platform::Json& record, bool successful, bool perfect,
                            std::int64_t now);

// The experience where the top level begins (the level cap or the table's end), when the
// server has the experience table.
std::optional<std::int64_t> topLevelXp(const platform::Json* xpTable);

// The level an amount of experience gives: the highest whose entries add up to at most it.
int levelForXp(const platform::Json* xpTable, std::int64_t xp);

// The rival's ghost team as tokens: the base of each agent in its ghost team, with its level.
platform::Json ghostTokens(const platform::Json& rival, const platform::Json* xpTable);

}  // namespace vostrel::server
