// A message is found by its server id in the caller's own mailbox only; whatever else the game
// sends back of it (it keeps its own copy, with fields of its own) is not read, so a reward
// is the one the server stored, booked the first time the message is marked read.
#include "mail_actions.hpp"

#include <string>

#include "alliances.hpp"
#include "payload_checks.hpp"
#include "protocol/wire.hpp"
#include "json_fields.hpp"
#include "record_parts.hpp"
#include "reward_grants.hpp"

namespace vostrel::server {
namespace {

using platform::Json;

constexpr std::size_t kMessageTextMax = 1000;  // bytes of a typed message

std::string nameOf(const Json& player) {
  const Json& name = fieldOf(fieldOf(player, "account"), "name");
  return name.is_string() ? name.get<std::string>() : "";
}

// The server id of the message record a payload carries.
std::optional<std::int64_t> mailIdOf(const Json& payload) {
  const Json& id = fieldOf(fieldOf(payload, "msg"), "id");
  const std::optional<std::int64_t> whole = protocol::wholeId(id);
  if (!whole || *whole <= 0) return std::nullopt;
  return whole;
}

std::optional<Json> getMessages(ActionContext& c) {
  std::vector<Json> messages = c.services.undeliveredMail();
  if (truthy(fieldOf(c.payload, "clearAll"))) {
    for (const Json& message : messages) c.services.markDelivered(message.at("id").get<std::int64_t>());
  }
  return Json{{"msgs", std::move(messages)}};
}

std::optional<Json> sendMessage(ActionContext& c) {
  const std::optional<std::int64_t> otherId = otherIdOf(c.payload);
  const Json& text = fieldOf(c.payload, "msg");
  if (!otherId || *otherId == c.accountId || !text.is_string()) return std::nullopt;
  const std::string& words = text.get_ref<const std::string&>();
  if (words.empty() || words.size() > kMessageTextMax) return std::nullopt;
  if (!c.services.otherPlayer(*otherId)) return std::nullopt;
  c.services.addMailTo(*otherId, Json{{"msg", {{"text", words}}},
                                      {"senderName", nameOf(c.player)},
                                      {"senderId", c.accountId},
                                      {"checked", false}});
  return Json(true);
}

std::optional<Json> clearMessage(ActionContext& c) {
  const std::optional<std::int64_t> mailId = mailIdOf(c.payload);
  std::optional<Json> stored = mailId ? c.services.ownMail(*mailId) : std::nullopt;
  if (!stored) return std::nullopt;
  const bool wasChecked = truthy(fieldOf(*stored, "checked"));
  (*stored)["checked"] = true;
  c.services.updateOwnMail(*mailId, *stored);
  c.services.markDelivered(*mailId);
  const Json& reward = fieldOf(fieldOf(*stored, "msg"), "reward");
  if (wasChecked || !reward.is_object()) return Json::object();
  return Json{{"reward", grantReward(c.player, reward, c.now)}};
}

std::optional<Json> reportMessage(ActionContext& c) {
  const std::optional<std::int64_t> otherId = otherIdOf(c.payload);
  if (!otherId || *otherId == c.accountId || !c.services.otherPlayer(*otherId)) {
    return std::nullopt;
  }
  const std::optional<std::int64_t> mailId = mailIdOf(c.payload);
  const std::optional<Json> stored = mailId ? c.services.ownMail(*mailId) : std::nullopt;
  c.services.keepReport(Json{{"reporter", c.accountId},
                             {"otherId", *otherId},
                             {"time", c.now},
                             {"message", stored ? *stored : Json()}});
  endAlliance(c, *otherId);
  return Json(true);
}

}  // namespace

void addMailActions(ActionTable& table) {
  table.add("user", "getMessages", getMessages);
  table.add("user", "sendMessage", sendMessage);
  table.add("user", "clearMessage", clearMessage);
  table.add("user", "reportMessage", reportMessage);
}

}  // namespace vostrel::server
