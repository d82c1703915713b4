/*
 * Hands each entry of the reminder table to the caller's callback, its days turned into seconds:
 * day 4 becomes 345600.
 */
#include "scenes/title/title_reminders.hpp"

#include "core/i18n.hpp"

namespace vostrel::scenes::title {

void scheduleReminders(const ScheduleReminder& schedule) {
  for (const Reminder& reminder : kReminders) {
    schedule(std::string(reminder.key), L(reminder.textKey), reminder.days * kSecondsPerDay);
  }
}

}  // namespace vostrel::scenes::title
