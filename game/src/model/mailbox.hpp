#pragma once
// The player's mailbox: the messages fetched from the game server, oldest first, kept in the
// save state's field "messages". Each stored message carries `time`, its arrival on the
// synchronised clock; messages are compared whole, as plain data.
#include <cstdint>
#include <functional>

#include "model/kept_save_fields.hpp"
#include "platform/json.hpp"

namespace vostrel {

struct MailboxUses {
  KeptSaveFields& kept;               // holds the list between restore and save
  std::function<std::int64_t()> now;  // the synchronised clock, ms
  std::function<int()> newCount;      // the messages the last login sync reported
};

class Mailbox {
 public:
  explicit Mailbox(MailboxUses uses) : uses_(std::move(uses)) {}

  // A copy of the stored list (empty when the saved field was no list).
  platform::Json getMessages() const;
  // Appends each message no stored one equals, with `time` set to now. Entries that are no
  // record, or have no `id` (the server's), are skipped.
  void appendMessages(const platform::Json& messages);
  // Removes the first stored message equal to the given one; nothing when none is.
  void removeMessage(const platform::Json& message);
  // Puts `changed` in the place of the first stored message equal to `stored`, so that the list
  // keeps its order; nothing when none is.
  void updateMessage(const platform::Json& stored, const platform::Json& changed);
  // The last login reported messages; stays true until a login reports none.
  bool hasNewMessages() const { return uses_.newCount() > 0; }

 private:
  MailboxUses uses_;
};

}  // namespace vostrel
