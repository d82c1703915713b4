/*
 * Edits the mailbox list as one value: each change takes a copy from the kept save fields, alters
 * it and sets it back, and a removal or update without a match leaves the field alone.
 */
#include "model/mailbox.hpp"

#include <algorithm>

namespace vostrel {

using platform::Json;

Json Mailbox::getMessages() const {
  const Json& stored = uses_.kept.get(SaveField::Messages);
  // A field of another type reads as an empty list, so the methods below need no check.
  return stored.is_array() ? stored : Json::array();
}

void Mailbox::appendMessages(const Json& messages) {
  if (!messages.is_array()) return;
  Json stored = getMessages();
  for (const Json& message : messages) {
    if (!message.is_object() || !message.contains("id")) continue;
    if (std::ranges::find(stored, message) != stored.end()) continue;
    Json arrived = message;
    arrived["time"] = uses_.now();
    stored.push_back(std::move(arrived));
  }
  uses_.kept.set(SaveField::Messages, std::move(stored));
}

void Mailbox::removeMessage(const Json& message) {
  // Matching includes `time`, so pass a message as getMessages returned it.
  Json stored = getMessages();
  const auto found = std::ranges::find(stored, message);
  if (found == stored.end()) return;
  stored.erase(found);
  uses_.kept.set(SaveField::Messages, std::move(stored));
}

void Mailbox::updateMessage(const Json& stored, const Json& changed) {
  Json messages = getMessages();
  const auto found = std::ranges::find(messages, stored);
  if (found == messages.end()) return;
  *found = changed;
  uses_.kept.set(SaveField::Messages, std::move(messages));
}

}  // namespace vostrel
