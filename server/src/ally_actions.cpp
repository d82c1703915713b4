// An alliance is asked for with a mail to the other player and kept as an outgoing request
// until that player accepts it; only then do both registers gain the other. The refusals
// answer {error} with a text key the game shows.
#include "ally_actions.hpp"

#include <charconv>
#include <string>

#include "alliances.hpp"
#include "json_fields.hpp"
#include "record_parts.hpp"

namespace vostrel::server {
namespace {

using platform::Json;

// An outgoing request is a link "from/to" of its own provider, owned by the asker.
constexpr std::string_view kAllyRequest = "allyRequest";

// The direction is part of the key. When 5 asks 9 the key is "5/9", and 9 finds it on accepting by
// passing the other id first; "9/5" would be a separate request.
std::string requestKey(std::int64_t from, std::int64_t to) {
  return std::to_string(from) + "/" + std::to_string(to);
}

Json refusal(std::string_view error) { return Json{{"error", error}}; }

std::string nameOf(const Json& player) {
  const Json& name = fieldOf(fieldOf(player, "account"), "name");
  return name.is_string() ? name.get<std::string>() : "";
}

std::optional<Json> getOther(ActionContext& c) {
  const std::optional<std::int64_t> otherId = otherIdOf(c.payload);
  if (!otherId) return std::nullopt;
  return publicRecordOf(c.services, *otherId);
}

std::optional<Json> getAllies(ActionContext& c) {
  Json allies = Json::array();
  for (const auto& [key, value] : memberOf(c.player, "allies").items()) {
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    // The whole key has to be a number: "12a" parses as 12 but stops before the end and is
    // skipped. An entry whose value is not positive is no ally either.
    if (error != std::errc() || end != key.data() + key.size() || !isAllyIn(c.player, id)) continue;
    // An ally whose public record cannot be built is left out of the answer but stays in the
    // register.
    if (auto record = publicRecordOf(c.services, id)) allies.push_back(*record);
  }
  return Json{{"allies", std::move(allies)}};
}

std::optional<Json> sendAllyRequest(ActionContext& c) {
  const std::optional<std::int64_t> otherId = otherIdOf(c.payload);
  if (!otherId || *otherId == c.accountId || !c.services.otherPlayer(*otherId)) {
    return refusal(kAgencyNotFound);
  }
  if (isAllyIn(c.player, *otherId)) return refusal(kAlreadyAllied);
  // Only registered allies fill slots, so a pending request reserves none. That is why
  // acceptAllyRequest counts the slots again.
  if (!hasFreeAllySlot(c.player)) return refusal(kNoFreeSlot);
  const std::string key = requestKey(c.accountId, *otherId);
  // Asked again while pending: the one mail already sent stands.
  if (c.services.linkedAccount(kAllyRequest, key)) return Json::object();
  // The link is what acceptAllyRequest looks for; the mail only tells the other player. Writing it
  // also makes a second call stop at the check above, before another mail is added.
  c.services.linkToAccount(kAllyRequest, key);
  c.services.addMailTo(*otherId, Json{{"msg", {{"ally", true}}},
                                      {"senderName", nameOf(c.player)},
                                      {"senderId", c.accountId},
                                      {"checked", false}});
  return Json::object();
}

std::optional<Json> acceptAllyRequest(ActionContext& c) {
  const std::optional<std::int64_t> otherId = otherIdOf(c.payload);
  std::optional<Json> other =
      otherId && *otherId != c.accountId ? c.services.otherPlayer(*otherId) : std::nullopt;
  if (!other) return refusal(kAgencyNotFound);
  const std::string key = requestKey(*otherId, c.accountId);
  // The link must belong to the player named as the asker. A missing link compares as empty, which
  // differs from otherId, so it is refused as well.
  if (c.services.linkedAccount(kAllyRequest, key) != otherId) return refusal(kNoAllyRequest);
  // Already allied, so the request has no further use and is removed even though the answer is a
  // refusal.
  if (isAllyIn(c.player, *otherId)) {
    c.services.unlink(kAllyRequest, key);
    return refusal(kAlreadyAllied);
  }
  // Both players need a free slot. The request is kept on this refusal, so it can be accepted
  // later once a slot is free.
  if (!hasFreeAllySlot(c.player) || !hasFreeAllySlot(*other)) return refusal(kNoFreeSlot);
  c.services.unlink(kAllyRequest, key);
  registerAlly(c.player, *otherId, c.now);
  registerAlly(*other, c.accountId, c.now);
  // `other` is a separate copy, so its new entry is lost unless saved here. c.player is changed in
  // place.
  c.services.saveOtherPlayer(*otherId, *other);
  return publicRecordOf(c.services, *otherId);
}

std::optional<Json> removeAlly(ActionContext& c) {
  const std::optional<std::int64_t> otherId = otherIdOf(c.payload);
  if (!otherId || *otherId == c.accountId || !c.services.otherPlayer(*otherId)) {
    return refusal(kAgencyNotFound);
  }
  // Whether the two were allied is not checked first: forgetting an absent entry changes nothing,
  // so removing the same ally twice gives the same empty answer.
  endAlliance(c, *otherId);
  return Json::object();
}

}  // namespace

void addAllyActions(ActionTable& table) {
  table.add("user", "getOther", getOther);
  table.add("user", "getAllies", getAllies);
  table.add("user", "sendAllyRequest", sendAllyRequest);
  table.add("user", "acceptAllyRequest", acceptAllyRequest);
  table.add("user", "removeAlly", removeAlly);
}

}  // namespace vostrel::server
