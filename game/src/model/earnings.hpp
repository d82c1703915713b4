#pragma once
// The agency's earnings while the player is away and the login bonus for consecutive days. The
// rules are the ones the server pays by (protocol/earnings.hpp); this part reads the player's
// agents and records, answers what is due with the date to send, and books the server's answer.
// Records: stats.earnings of the player record (the last collection's UTC date) and
// stats.loginBonus (the last bonus's local date and its streak, `accumulation`).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "model/character_base.hpp"
#include "model/game_clock.hpp"
#include "model/player_record.hpp"
#include "model/server_request.hpp"
#include "platform/json.hpp"
#include "protocol/earnings.hpp"

namespace vostrel {

using DayStamp = protocol::DayStamp;

struct EarningsUses {
  PlayerRecord& player;
  ServerRequest request;
  std::function<std::int64_t()> now;                       // the game clock, ms
  std::function<CalendarTime(std::int64_t ms)> localTime;  // in the device's time zone
  std::function<bool()> earningsOpen;                      // the earnings mission is cleared
  std::function<std::map<int, CharacterBase>()> agents;    // every owned agent
  std::function<int(const CharacterBase&)> levelOf;
  std::function<int()> radarRank;
  std::function<platform::Json(std::string_view table)> table;  // null when missing
};

struct EarningsDue {
  std::int64_t earnings = 0;
  DayStamp stamp;  // what the collection sends
};

struct LoginBonusDue {
  std::optional<platform::Json> bonus;  // the table's entry, {cash}; nothing: none today
  int streak = 1;
  DayStamp stamp;  // local, with tz
};

class Earnings {
 public:
  using Done = std::function<void(const std::string& err)>;

  static constexpr std::string_view kEarningsTable = "characterEarnings";
  static constexpr std::string_view kLoginBonusTable = "loginBonuses";

  explicit Earnings(EarningsUses uses) : uses_(std::move(uses)) {}

  double calculateCharacterEarnings(const CharacterBase& base) const;
  std::int64_t calculateTotalEarnings() const;
  // Changes nothing: the stamp is what collectEarnings sends, so the server counts the hours
  // the player was shown.
  EarningsDue checkEarnings() const;
  // The server pays at most `earnings`; the cash booked is what it answers it paid.
  void collectEarnings(std::int64_t earnings, const DayStamp& stamp, Done onComplete);

  std::optional<platform::Json> getLoginBonus() const;
  platform::Json getLoginBonusTable() const;
  LoginBonusDue checkLoginBonus() const;
  // Stores the server's record; the login-bonus screen adds the cash itself.
  void collectLoginBonus(const platform::Json& bonus, int streak, const DayStamp& stamp,
                         Done onComplete);

 private:
  // The device's offset from UTC at `ms`, in minutes.
  int utcOffsetMinutes(std::int64_t ms) const;
  void storeRecord(const char* field, const platform::Json& record);

  EarningsUses uses_;
};

}  // namespace vostrel
