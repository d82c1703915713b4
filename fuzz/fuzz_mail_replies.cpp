// What the mail screens read of the game server's replies: the list a fetch brings ("user"
// "getMessages") with each message as its row and Read Message read it, and the gift a read
// message's reply grants ("user" "clearMessage").
//
// The first byte picks the reply (0: a fetch, 1: a read message's); the rest is JSON text
// (unfolded, see fuzz_support.hpp).
//
// Nothing throws. A fetch brings a list or nothing. A sender id is never negative; a brief is
// a whole-character beginning of the text and "..."; an arrival time is one a double holds and
// has a date. A message given the greeting reads it as its text, is greeted no second time and
// keeps its kind and sender. A gift is a record; a boost gift's icon names a boost kind.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz_support.hpp"
#include "overlays/mail/mail_reward_popup.hpp"
#include "overlays/mail/mail_rules.hpp"
#include "platform/json.hpp"
#include "platform/log.hpp"
#include "services/server_client/synctime.hpp"

namespace {

using platform::Json;
using vostrel::fuzz::check;
namespace overlays = vostrel::overlays;

constexpr int kReaders = 2;
constexpr std::string_view kEllipsis = "...";
constexpr std::string_view kGreeting = "Greetings!";
constexpr double kLargestExact = 9007199254740992.0;

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

void briefOf(const std::string& text) {
  const std::string brief = overlays::mailBrief(text);
  check(brief.ends_with(kEllipsis), "a brief ends in an ellipsis");
  const std::string_view kept = std::string_view(brief).substr(0, brief.size() - kEllipsis.size());
  check(kept.size() <= overlays::kBriefBytes, "a brief keeps at most its bytes");
  check(std::string_view(text).starts_with(kept), "a brief is the text's beginning");
  if (kept.size() < text.size()) {
    check(!isContinuationByte(text[kept.size()]), "a brief ends between whole characters");
  }
}

void row(const Json& message) {
  check(overlays::mailSenderId(message) >= 0, "a sender id is never negative");
  (void)overlays::mailSenderName(message);
  briefOf(overlays::mailText(message));
  const std::string_view icon = overlays::mailIcon(message);
  check(icon == "allies" || icon == "shed" || icon == "mail-open" || icon == "mail",
        "a row's icon is one of the four");
  if (const std::optional<std::int64_t> time = overlays::mailTime(message)) {
    check(std::fabs(static_cast<double>(*time)) <= kLargestExact, "a time a double holds");
    const vostrel::pelkora::CalendarTime date = vostrel::pelkora::SyncClock::getTimeAsTable(*time);
    check(!overlays::mailDate(date).empty(), "a time has a date");
  }

  const std::optional<Json> greeted = overlays::withGreeting(message, std::string(kGreeting));
  if (!greeted) return;
  check(message.is_object(), "only a record is greeted");
  check(overlays::mailText(*greeted) == kGreeting, "the greeting is the text");
  check(!overlays::withGreeting(*greeted, std::string(kGreeting)), "a message is greeted once");
  check(overlays::isAllyRequest(*greeted) == overlays::isAllyRequest(message) &&
            overlays::hasMailReward(*greeted) == overlays::hasMailReward(message) &&
            overlays::isMailRead(*greeted) == overlays::isMailRead(message) &&
            overlays::mailSenderId(*greeted) == overlays::mailSenderId(message),
        "the greeting keeps the kind and sender");
}

void fetched(const Json& reply) {
  const Json* messages = overlays::fetchedMessages(reply);
  if (!messages) return;
  check(messages->is_array(), "a fetch brings a list");
  for (const Json& message : *messages) row(message);
}

void gift(const Json& reply) {
  const std::optional<Json> reward = overlays::clearedMailReward(reply);
  if (!reward) return;
  check(reward->is_object(), "a gift is a record");
  const std::optional<std::string> icon = overlays::mailBoostIcon(*reward);
  if (overlays::mailGiftKind(*reward) != overlays::MailGiftKind::Boost) return;
  const Json& kind = reward->at("entryBoost");
  if (icon) {
    check(icon->starts_with("boost-") && icon->size() > 6, "a boost icon names its kind");
    check(kind.is_number_integer(), "only a whole kind has an icon");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::setLogEnabled(false);
  vostrel::fuzz::Input input(data, size);
  const int reader = input.byte() % kReaders;
  const auto decoded = platform::decodeJson(vostrel::fuzz::unfold(input.rest()));
  if (!std::holds_alternative<Json>(decoded)) return 0;
  const Json& json = std::get<Json>(decoded);
  if (reader == 0) {
    fetched(json);
  } else {
    gift(json);
  }
  return 0;
}
