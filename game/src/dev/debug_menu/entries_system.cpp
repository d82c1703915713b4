// The clear times, the test notification, the reboot and the game clock, and the daily
// challenges' reward.
#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>

#include "dev/debug_menu/menu_builders.hpp"
#include "dev/debug_menu/typed_value.hpp"

namespace vostrel::dev {
namespace {

using platform::Json;

constexpr const char* kClearTimeText = "CLEAR TIME:%.2f [SEC]";
constexpr const char* kNotificationKey = "debug notification";
constexpr std::int64_t kMsPerSecond = 1000;
constexpr int kTmYearBase = 1900;

// 75.5 gives "CLEAR TIME:75.50 [SEC]". snprintf never writes past the 64 characters, terminator
// included, and cuts longer text short.
std::string clearTimeText(double seconds) {
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), kClearTimeText, seconds);
  return text.data();
}

// The six fields read as a local date and time, in ms since the epoch.
std::int64_t localMs(const CalendarTime& at) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
  local.tm_year = at.year - kTmYearBase;
  local.tm_mon = at.month - 1;
  local.tm_mday = at.day;
  local.tm_hour = at.hour;
  local.tm_min = at.minute;
  local.tm_sec = at.second;
  local.tm_isdst = -1;  // as the zone has it on that day
  // mktime carries fields beyond their range into the next larger one: month 13 of 2024 comes out
  // as January 2025. Its result is widened to 64 bits before the multiplication, as milliseconds
  // since the epoch don't fit in 32.
  return static_cast<std::int64_t>(std::mktime(&local)) * kMsPerSecond;
}

// The devTime switch holds either this time in milliseconds or false, which leaves the clock free.
void fixClock(DebugMenu& menu) {
  menu.setSwitch("devTime", localMs(menu.working().devTimeInfo));
}

// The pointer to member lets one pair of callbacks serve all six parts of the date.
struct ClockField {
  const char* label;
  int CalendarTime::*field;
};

constexpr std::array<ClockField, 6> kClockFields{{{"year", &CalendarTime::year},
                                                  {"month", &CalendarTime::month},
                                                  {"day", &CalendarTime::day},
                                                  {"hour", &CalendarTime::hour},
                                                  {"min", &CalendarTime::minute},
                                                  {"sec", &CalendarTime::second}}};

}  // namespace

// Runs while the tree is being built, so the battle rows are a snapshot, whereas the switch row
// reads its state each time it is drawn.
void setMissionResult(DebugMenu& menu) {
  addInputRow(
      menu, kMissionResultLevel, "Disp Mission Clear Time",
      [&menu] { return Json(menu.isDispMissionClearTime() ? "1" : "0"); },
      [&menu](const Json& typed) {
        // Empty text and the number 0 turn the display off; anything else, words included, turns
        // it on.
        const bool off = isEmptyText(typed) || (typed.is_number() && typed.get<double>() == 0);
        menu.setDispMissionClearTime(!off);
      });
  // The battles timed so far, the newest first; one that ends later shows at the next start.
  const std::vector<MissionTiming>& battles = menu.missionResult();
  for (auto it = battles.rbegin(); it != battles.rend(); ++it) {
    if (!it->endTime) continue;
    // Formatted now and captured as text, so the row doesn't depend on the record afterwards. A
    // mission fought twice gives two rows with the same label, which does no harm here: they open
    // no input level and are never looked up by label.
    const std::string shown = clearTimeText(*it->endTime - it->startTime);
    menu.addMenu(std::string(kMissionResultLevel), it->sid, std::nullopt,
                 {.valueFunction = [shown] { return Json(shown); }});
  }
}

void setNotificationMenu(DebugMenu& menu) {
  addInputRow(
      menu, kNotificationLevel, "local notification time",
      [&menu] { return Json(menu.working().localNotificationTime); },
      [&menu](const Json& typed) {
        // Any number is taken, fractions included; text is refused and the former time stays.
        if (!typed.is_number()) return DebugMenu::warnIgnored("local notification time", typed);
        menu.working().localNotificationTime = typed.get<double>();
      });
  addInputRow(
      menu, kNotificationLevel, "local notification text",
      [&menu] { return Json(menu.working().localNotificationText); },
      [&menu](const Json& typed) {
        if (isEmptyText(typed)) return DebugMenu::warnIgnored("local notification text", typed);
        // Converted back to text, because a typed value such as 42 arrives as a number.
        menu.working().localNotificationText = shownText(typed);
      });
  menu.addMenu(std::string(kNotificationLevel), "send local notification", std::nullopt,
               {.listener = [&menu] {
                 // Text and time are read at the tap, so the latest edits go out. Every send uses
                 // the same key.
                 if (Game* game = menu.game()) {
                   game->scheduleNotification(kNotificationKey, menu.working().localNotificationText,
                                              menu.working().localNotificationTime);
                 }
               }});
}

void setSystemMenu(DebugMenu& menu) {
  const std::string system = kSystemLevel;
  menu.addMenu(system, "reboot", std::nullopt, {.listener = [&menu] {
                 if (Game* game = menu.game()) game->reboot();
               }});
  menu.addMenu(system, "set fixed time", std::string(kFixedTimeLevel));
  menu.addMenu(system, "set offset time", std::string(kOffsetTimeLevel));

  addInputRow(
      menu, kFixedTimeLevel, "enable", [&menu] { return Json(menu.working().devTimeEnabled); },
      [&menu](const Json& typed) {
        // Only empty text switches this off; unlike the clear-time row, a typed 0 switches it on.
        menu.working().devTimeEnabled = !isEmptyText(typed);
        // Off releases the clock: it runs on the synchronised time again.
        if (menu.working().devTimeEnabled) {
          fixClock(menu);
        } else {
          menu.setSwitch("devTime", false);
        }
      });
  for (const ClockField& field : kClockFields) {
    addInputRow(
        menu, kFixedTimeLevel, field.label,
        [&menu, field] { return Json(menu.working().devTimeInfo.*field.field); },
        [&menu, field](const Json& typed) {
          // Leaving the field empty keeps the former value without a warning; other input that is
          // not a whole number is reported.
          if (isEmptyText(typed)) return;
          const std::optional<std::int64_t> value = wholeNumber(typed);
          if (!value) return DebugMenu::warnIgnored(field.label, typed);
          // No range is checked here; localMs carries an overflow over, so day 31 in April becomes
          // 1 May.
          menu.working().devTimeInfo.*field.field = static_cast<int>(*value);
          // While the clock is not fixed, an edit only changes the working value; "enable" then
          // applies all six together.
          if (menu.working().devTimeEnabled) fixClock(menu);
        });
  }

  addInputRow(
      menu, kOffsetTimeLevel, "offset time (sec)",
      [&menu] { return switchShown(menu.switches(), "devTimeOffset"); },
      [&menu](const Json& typed) {
        // Only a positive offset is kept: 3600 is stored as typed, while 0, -60 and text all store
        // false, which turns the offset off.
        const bool ahead = typed.is_number() && typed.get<double>() > 0;
        menu.setSwitch("devTimeOffset", ahead ? typed : Json(false));
      });
}

void setChallengeMenu(DebugMenu& menu) {
  // The value is always empty text, so the field opens blank. The id must be typed as a number,
  // but is handed over as text; other input is ignored without a warning.
  addInputRow(
      menu, kChallengeLevel, "get reward (input id)", [] { return Json(""); },
      [&menu](const Json& typed) {
        Game* game = menu.game();
        if (game && typed.is_number()) game->challenge().giftDailyChallengReward(shownText(typed));
      });
}

}  // namespace vostrel::dev
