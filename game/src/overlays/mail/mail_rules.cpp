/*
 * Turns the loose Json of stored messages and server replies into values the mail screens can use.
 * Lookups go through field(), which answers null for a missing key or a non-record, and a value of
 * the wrong type then becomes a neutral answer such as 0, an empty text or nothing. No function
 * changes its argument; withGreeting returns a changed copy.
 */
#include "overlays/mail/mail_rules.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "util/xstring.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

// The answer refers into `record` or to a shared null, so it must not be used after the record is
// gone.
const Json& field(const Json& record, const char* key) {
  static const Json kNone;
  if (!record.is_object()) return kNone;
  const auto found = record.find(key);
  return found == record.end() ? kNone : *found;
}

// Beyond 2^53 a double holds no whole numbers reliably.
constexpr double kLargestExact = 9007199254740992.0;

// Only null and false count as unset: 0, an empty text and an empty record are truthy.
bool truthy(const Json& value) {
  return !value.is_null() && !(value.is_boolean() && !value.get<bool>());
}

}  // namespace

const Json& mailContent(const Json& message) {
  static const Json kEmpty = Json::object();
  const Json& content = field(message, "msg");
  return content.is_object() ? content : kEmpty;
}

bool isAllyRequest(const Json& message) { return truthy(field(mailContent(message), "ally")); }

bool hasMailReward(const Json& message) { return truthy(field(mailContent(message), "reward")); }

// The comparison is by type too, so a `checked` of 1 or "true" is not read.
bool isMailRead(const Json& message) { return field(message, "checked") == Json(true); }

std::int64_t mailSenderId(const Json& message) {
  const Json& id = field(message, "senderId");
  if (id.is_number_integer()) return std::max<std::int64_t>(id.get<std::int64_t>(), 0);
  if (id.is_number_unsigned()) return static_cast<std::int64_t>(id.get<std::uint64_t>());
  if (id.is_number_float()) {
    const double value = id.get<double>();
    // 42.0 gives 42, while 42.5, 0 and negative values fall through to the 0 below.
    if (value > 0 && value <= kLargestExact && std::floor(value) == value)
      return static_cast<std::int64_t>(value);
  }
  return 0;
}

std::string mailSenderName(const Json& message) {
  const Json& name = field(message, "senderName");
  return name.is_string() ? name.get<std::string>() : "";
}

std::string mailText(const Json& message) {
  const Json& text = field(mailContent(message), "text");
  return text.is_string() ? text.get<std::string>() : "";
}

std::optional<Json> withGreeting(const Json& message, const std::string& greeting) {
  // An empty text is still a text, so a message with "" keeps it and gets no greeting.
  if (!message.is_object() || field(mailContent(message), "text").is_string()) return std::nullopt;
  Json changed = message;
  Json& content = changed["msg"];
  // operator[] has added a null "msg" where there was none; whatever is not a record is replaced,
  // since a key cannot be set in a text or a number.
  if (!content.is_object()) content = Json::object();
  content["text"] = greeting;
  return changed;
}

std::string mailBrief(std::string_view text) {
  return std::string(xstring::utf8ByteSub(text, kBriefBytes)) + "...";
}

std::string mailDate(const pelkora::CalendarTime& date) {
  return std::to_string(date.year) + "-" + std::to_string(date.month) + "-" +
         std::to_string(date.day);
}

std::optional<std::int64_t> mailTime(const Json& message) {
  const Json& time = field(message, "time");
  constexpr auto kLargestWhole = static_cast<std::int64_t>(kLargestExact);
  // Asked before is_number_integer, which is true of unsigned numbers as well: 2^64 - 1 read as
  // signed would wrap to -1 and pass for a time.
  if (time.is_number_unsigned()) {
    const auto ms = time.get<std::uint64_t>();
    if (ms > static_cast<std::uint64_t>(kLargestWhole)) return std::nullopt;
    return static_cast<std::int64_t>(ms);
  }
  if (time.is_number_integer()) {
    const auto ms = time.get<std::int64_t>();
    if (ms < -kLargestWhole || ms > kLargestWhole) return std::nullopt;
    return ms;
  }
  if (!time.is_number_float()) return std::nullopt;
  const double ms = time.get<double>();
  // A wider double would not fit the whole number it is cut to.
  if (!std::isfinite(ms) || std::fabs(ms) > kLargestExact) return std::nullopt;
  return static_cast<std::int64_t>(ms);
}

// The first match wins: an ally request with a reward shows "allies", and a reward shows "shed"
// whether read or not.
std::string_view mailIcon(const Json& message) {
  if (isAllyRequest(message)) return "allies";
  if (hasMailReward(message)) return "shed";
  return isMailRead(message) ? "mail-open" : "mail";
}

bool mailRequestFailed(const std::string& err, const Json& result) {
  return !err.empty() || result.is_null();
}

const Json* fetchedMessages(const Json& result) {
  const Json& messages = field(result, "msgs");
  return messages.is_array() ? &messages : nullptr;
}

std::optional<Json> clearedMailReward(const Json& result) {
  const Json& reward = field(result, "reward");
  if (!reward.is_object()) return std::nullopt;
  return reward;
}

// The count is padded to three places, so 7 reads "  7/128" and the text keeps its length up to
// the limit.
std::string mailCounter(std::size_t bytes) {
  char shown[16];
  std::snprintf(shown, sizeof shown, "%3zu/%zu", bytes, kMailTextMaxBytes);
  return shown;
}

}  // namespace vostrel::overlays
