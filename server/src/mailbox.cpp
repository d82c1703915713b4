/*
 * Turns the stored JSON texts of mail and globals into the values the protocol sends. A text that
 * does not parse, or holds another type than expected, counts as absent: a message is left out of
 * the list, a global falls back to its default.
 */
#include "mailbox.hpp"

#include <variant>

namespace vostrel::server {

namespace {

using platform::Json;

std::optional<Json> decoded(const std::string& text) {
  auto value = platform::decodeJson(text);
  if (auto* json = std::get_if<Json>(&value)) return std::move(*json);
  return std::nullopt;
}

}  // namespace

std::vector<Json> undeliveredMessages(RecordReader reader, std::int64_t accountId) {
  std::vector<Json> messages;
  for (const MailRow& row : reader.undeliveredMail(accountId)) {
    auto message = decoded(row.message);
    // The id is set as a member next, so only objects pass.
    if (!message || !message->is_object()) continue;
    (*message)["id"] = row.id;
    messages.push_back(std::move(*message));
  }
  return messages;
}

Json abRecordOf(Store& store) {
  if (const auto text = store.global(kAbGlobal)) {
    if (auto record = decoded(*text); record && record->is_object()) return *record;
  }
  return Json{{"hash", ""}, {"tests", Json::object()}};
}

std::string newsOf(Store& store) {
  if (const auto text = store.global(kNewsGlobal)) {
    if (auto news = decoded(*text); news && news->is_string()) return news->get<std::string>();
  }
  return "";
}

}  // namespace vostrel::server
