/*
 * Reads and changes the ally register inside player records, and builds the view of a player that
 * others may see. Most functions work on a record handed to them and leave saving it to the
 * caller. endAlliance also loads the other account's record, changes it and saves it back. An ally
 * is an entry with a positive number under the other id as text, and both the ally test and the
 * slot count rest on that rule.
 */
#include "alliances.hpp"

#include <cctype>
#include <string>

#include "protocol/wire.hpp"
#include "record_parts.hpp"

namespace vostrel::server {

namespace {

using platform::Json;

bool isAgentKey(const std::string& key) {
  if (key.empty()) return false;
  for (const char c : key) {
    // The cast is needed because isdigit is undefined for a negative char, which a byte above 127
    // can be.
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

const Json& memberOrEmpty(const Json& record, std::string_view key) {
  // Static, so the reference returned for a missing member stays valid after the call. In the
  // other case the result refers into `record`, which must outlive it.
  static const Json kEmpty = Json::object();
  if (!record.is_object()) return kEmpty;
  const auto it = record.find(key);
  return it != record.end() && it->is_object() ? *it : kEmpty;
}

}  // namespace

std::optional<Json> publicRecordOf(const ActionServices& services, std::int64_t id) {
  const std::optional<Json> player = services.otherPlayer(id);
  const std::optional<std::int64_t> lastActive = services.lastActiveOf(id);
  if (!player || !lastActive) return std::nullopt;
  // Copied key by key, so other entries under "characters" do not reach other players. The reply
  // below likewise names each member it shows, and a new private field stays private unless it is
  // added there.
  Json characters = Json::object();
  const Json& stored = memberOrEmpty(*player, "characters");
  for (const auto& [key, value] : stored.items()) {
    if (isAgentKey(key) || key == "ghostTeam") characters[key] = value;
  }
  const Json& account = memberOrEmpty(*player, "account");
  return Json{{"id", id},
              {"name", account.value("name", Json(""))},
              {"location", memberOrEmpty(*player, "location")},
              {"agency", memberOrEmpty(*player, "agency")},
              {"characters", std::move(characters)},
              {"lastActive", *lastActive}};
}

std::optional<std::int64_t> otherIdOf(const Json& payload) {
  const auto it = payload.find("otherId");
  if (it == payload.end()) return std::nullopt;
  const std::optional<std::int64_t> id = protocol::wholeId(*it);
  if (!id || *id <= 0) return std::nullopt;
  return id;
}

bool isAllyIn(const Json& player, std::int64_t otherId) {
  const Json& entry = memberOrEmpty(player, "allies").value(std::to_string(otherId), Json());
  return entry.is_number() && entry.get<double>() > 0;
}

bool hasFreeAllySlot(const Json& player) {
  // At least one slot, even when the stored rank is 0 or below.
  const std::int64_t slots = std::max<std::int64_t>(1, rowNumber(memberOrEmpty(player, "agency"),
                                                                 "allies", 1));
  std::int64_t used = 0;
  for (const auto& [key, value] : memberOrEmpty(player, "allies").items()) {
    if (value.is_number() && value.get<double>() > 0) ++used;
  }
  return used < slots;
}

void registerAlly(Json& player, std::int64_t otherId, std::int64_t now) {
  objectAt(player, "allies")[std::to_string(otherId)] = now;
}

void forgetAlly(Json& player, std::int64_t otherId) {
  objectAt(player, "allies").erase(std::to_string(otherId));
}

void endAlliance(ActionContext& c, std::int64_t otherId) {
  forgetAlly(c.player, otherId);
  if (std::optional<Json> other = c.services.otherPlayer(otherId)) {
    // Without an entry for the caller there is nothing to undo, so the other record is not
    // written. The caller's own side is already cleared by then, even if the other account cannot
    // be loaded.
    if (!memberOrEmpty(*other, "allies").contains(std::to_string(c.accountId))) return;
    forgetAlly(*other, c.accountId);
    c.services.saveOtherPlayer(otherId, *other);
  }
}

}  // namespace vostrel::server
