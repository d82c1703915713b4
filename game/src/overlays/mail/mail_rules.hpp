#pragma once
// What the three mail screens read of a stored message, as plain rules: its kind, its sender,
// its brief and date in the list, and the greeting a message without text is given.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.hpp"
#include "services/server_client/synctime.hpp"

namespace vostrel::overlays {

inline constexpr const char* kMailTopName = "mailTop";
inline constexpr const char* kMailViewName = "mailView";
inline constexpr const char* kMailSendName = "mailSend";

// More than this many stored and no new mail is fetched.
inline constexpr std::size_t kMailCapacity = 100;
inline constexpr std::size_t kBriefBytes = 40;
inline constexpr std::size_t kMailTextMaxBytes = 128;

// Given as the text of a message that has none; a text key.
inline constexpr const char* kPlaceholderGreeting = "Greetings from a fellow Agency!";

// The content record; an empty one when the message has none.
const platform::Json& mailContent(const platform::Json& message);
bool isAllyRequest(const platform::Json& message);
bool hasMailReward(const platform::Json& message);
// Read once the server has been told: `checked` is true.
bool isMailRead(const platform::Json& message);
// The sender's id when it is a positive whole number, else 0 (no one to answer).
std::int64_t mailSenderId(const platform::Json& message);
std::string mailSenderName(const platform::Json& message);
// The content's text; empty when it is no text.
std::string mailText(const platform::Json& message);

// The message as the screens keep it: with `greeting` as its text when it has no text; nothing
// when it has one already.
std::optional<platform::Json> withGreeting(const platform::Json& message,
                                           const std::string& greeting);

// The longest whole-character beginning within kBriefBytes, and "...".
std::string mailBrief(std::string_view text);
// "2026-3-7": year, month and day without leading zeros.
std::string mailDate(const pelkora::CalendarTime& date);
// The arrival time of the message, when it has one: a number of milliseconds that a double
// holds as a whole (beyond 2^53 it is no time of this world), cut to the millisecond.
std::optional<std::int64_t> mailTime(const platform::Json& message);

// The row's icon: "allies", "shed" (a gift), "mail-open" or "mail".
std::string_view mailIcon(const platform::Json& message);

// A request failed when it brought an error or no result: the server answers a refused one
// without a result.
bool mailRequestFailed(const std::string& err, const platform::Json& result);

// The `msgs` list of a getMessages reply; null when the reply holds none (a failed fetch).
const platform::Json* fetchedMessages(const platform::Json& result);
// The gift a clearMessage reply grants: its `reward` when that is a record.
std::optional<platform::Json> clearedMailReward(const platform::Json& result);

// The send counter, "%3d/128".
std::string mailCounter(std::size_t bytes);

}  // namespace vostrel::overlays
