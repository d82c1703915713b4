#pragma once
// The local reminders a new account gets: eleven of them over its first four weeks, each under
// its own key with the text of a text key. Eight texts serve the eleven: days 4, 6 and 20 reuse
// those of days 14, 2 and 7. They carry no task data, so they only ever show as the device's
// notifications.
#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace vostrel::scenes::title {

struct Reminder {
  std::string_view key;      // "reminderDay4"
  std::string_view textKey;  // "Notification:reminderDay14"
  int days = 0;              // after the account's creation
};

inline constexpr double kSecondsPerDay = 86400;

inline constexpr std::array<Reminder, 11> kReminders{{
    {"reminderDay1", "Notification:reminderDay1", 1},
    {"reminderDay2", "Notification:reminderDay2", 2},
    {"reminderDay3", "Notification:reminderDay3", 3},
    {"reminderDay4", "Notification:reminderDay14", 4},
    {"reminderDay5", "Notification:reminderDay5", 5},
    {"reminderDay6", "Notification:reminderDay2", 6},
    {"reminderDay7", "Notification:reminderDay7", 7},
    {"reminderDay10", "Notification:reminderDay10", 10},
    {"reminderDay14", "Notification:reminderDay14", 14},
    {"reminderDay20", "Notification:reminderDay7", 20},
    {"reminderDay28", "Notification:reminderDay28", 28},
}};

// (key, text, delay in seconds), as the Game's scheduleNotification takes them.
using ScheduleReminder =
    std::function<void(const std::string& key, const std::string& text, double delaySeconds)>;

// Schedules every reminder, its text looked up through L.
void scheduleReminders(const ScheduleReminder& schedule);

}  // namespace vostrel::scenes::title
