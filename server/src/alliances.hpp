#pragma once
// What the mail and alliance actions share: another player's public record, the ally
// register of a record (`allies`: other id as text -> registration time, ms), its free slots,
// and the ally ids a payload names.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/json.hpp"
#include "server/actions.hpp"

namespace vostrel::server {

// The record other players see: id, name, location, agency, the agents with the ghost team,
// and the last activity. Nothing for an unknown account or the caller's own.
std::optional<platform::Json> publicRecordOf(const ActionServices& services, std::int64_t id);

// A payload's other account: a whole number above 0, else nothing.
std::optional<std::int64_t> otherIdOf(const platform::Json& payload);

bool isAllyIn(const platform::Json& player, std::int64_t otherId);
// Alliance slots: the allies section's rank, one at rank 1.
bool hasFreeAllySlot(const platform::Json& player);
void registerAlly(platform::Json& player, std::int64_t otherId, std::int64_t now);
void forgetAlly(platform::Json& player, std::int64_t otherId);

// Ends an alliance on both sides: the caller's record and the other account's stored one.
void endAlliance(ActionContext& c, std::int64_t otherId);

// The refusal texts of the alliance actions (keys of the game's text table).
inline constexpr std::string_view kAlreadyAllied = "Already allied";
inline constexpr std::string_view kAgencyNotFound = "Agency not found";
inline constexpr std::string_view kNoFreeSlot = "No free alliance slot";
inline constexpr std::string_view kNoAllyRequest = "No alliance request";

}  // namespace vostrel::server
