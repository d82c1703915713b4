/*
 * Runs queued tasks one after another, each step going on only from the callback of the one
 * before, so a task that opens an overlay holds the queue until the overlay closes. A due reminder
 * record turns into a notification task, and handling that task erases the record by its key.
 * Tasks and records are JSON values, so they go into the save and come back from it as they stand.
 * One flag marks a running pass and is not saved.
 */
#include "model/task_queue.hpp"

#include <cmath>
#include <utility>

#include "platform/log.hpp"

namespace vostrel {
namespace {

using platform::Json;

constexpr std::size_t kMaxCouponLength = 32;
constexpr std::size_t kMaxAgentIdLength = 12;
constexpr double kMsPerSecond = 1000;
constexpr int kReminderBadge = 1;

// Judged by character ranges: "AB_9-x" passes, while "a b" and a text of 33 characters fail.
bool isCouponId(std::string_view id) {
  if (id.empty() || id.size() > kMaxCouponLength) return false;
  for (const char c : id) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// The id stays text and is not turned into a number, so leading zeros count towards the 12 and are
// kept.
bool isAgentId(std::string_view id) {
  if (id.empty() || id.size() > kMaxAgentIdLength) return false;
  for (const char c : id) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A missing or non-string value reads as empty text, so a task without a type matches no known
// type in handle.
std::string textOf(const Json& value) { return value.is_string() ? value.get<std::string>() : ""; }

}  // namespace

// Appending during a pass is fine: processFrom reads the queue's size again at each step, so the
// same pass reaches the new task.
void TaskQueue::addTask(Json task) {
  uses_.analytics.logDesign("task:add:" + textOf(task.value("type", Json())));
  tasks_.push_back(std::move(task));
}

void TaskQueue::processTasks(std::function<void()> onComplete) { processFrom(0, onComplete); }

void TaskQueue::processFrom(std::size_t position, const std::function<void()>& onComplete) {
  // A call made during a pass ends here too, so its onComplete may run while tasks are still
  // queued.
  if (position >= tasks_.size() || processing_) {
    if (onComplete) onComplete();
    return;
  }
  processing_ = true;
  // A copy, because the callback below may erase the queue's entry while the handler still reads
  // the task.
  const Json task = tasks_[position];
  uses_.analytics.logDesign("task:process:" + textOf(task.value("type", Json())));
  handle(task, [this, position, onComplete](bool handled) {
    std::size_t next = position;
    // A handled task is erased and the next one slides into its position: with A, B, C at position
    // 0, A goes and B is next at 0. The size is checked again because the queue may have been
    // replaced while the task was open.
    if (handled && position < tasks_.size()) {
      tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(position));
    } else {
      next = position + 1;
    }
    // Cleared before going on, or processFrom would take this pass for a running one and stop
    // after a single task.
    processing_ = false;
    processFrom(next, onComplete);
  });
}

void TaskQueue::handle(const Json& task, Done done) {
  const std::string type = textOf(task.value("type", Json()));
  const Json data = task.value("data", Json::object());
  if (type == "url" && data.is_object()) {
    onUrl(textOf(data.value("api", Json())), textOf(data.value("data", Json())), std::move(done));
  } else if (type == "notification") {
    onNotification(data, std::move(done));
  } else {
    // Unknown types, and urls whose data is not a record, count as handled, so they leave the
    // queue instead of being met again in every pass.
    done(true);
  }
}

void TaskQueue::onUrl(const std::string& api, const std::string& data, Done done) {
  // Captures by reference, so it may only be called within onUrl. It moves `done` into the
  // overlay's close callback, so a branch that calls it must not use `done` afterwards.
  const auto open = [&](std::string_view overlay, const char* field) {
    uses_.analytics.logFlow("onurl:open:" + api);
    uses_.showOverlay(std::string(overlay), Json{{field, data}},
                      [done = std::move(done)] { done(true); });
  };
  // A failed check falls through to the unknown link branch, which logs the api but not the data.
  if (api == "coupon" && isCouponId(data)) {
    open(kCouponOverlay, "couponId");
  } else if (api == "profile" && isAgentId(data)) {
    open(kAllyOverlay, "allyId");
  } else if (api == "match") {
    uses_.analytics.logFlow("onurl:open:" + api);
    done(true);
  } else {
    // A link comes from outside the game: what it names is not trusted to open anything.
    uses_.analytics.logFlow("onurl:unknown:" + api);
    done(true);
  }
}

void TaskQueue::onNotification(const Json& event, Done done) {
  const Json custom = event.is_object() ? event.value("custom", Json()) : Json();
  // The shape queueDueNotifications builds: {"custom": {"key": ...}}. Erasing a key that has no
  // record does nothing.
  if (custom.is_object() && custom.contains("key") && custom["key"].is_string()) {
    records_.erase(custom["key"].get<std::string>());
  } else {
    uses_.analytics.logDesign("notification:process:error");
  }
  done(true);
}

void TaskQueue::scheduleNotification(const std::string& key, const std::string& message,
                                     double offset, std::optional<Json> data) {
  uses_.analytics.logEvent(dorvex::AnalyticsCategory::Design, "notification:add:" + key,
                           Json{{"value", offset}});
  // `start` is in milliseconds and `offset` in seconds; queueDueNotifications converts when it
  // adds them.
  Json record = {{"key", key}, {"start", uses_.now()}, {"offset", offset}};
  if (data) {
    record["data"] = *data;
    // Only a type copied to the top of the record makes it eligible to become a task.
    if (data->is_object() && data->contains("type")) record["type"] = (*data)["type"];
  }
  // Scheduling a key again replaces its whole record, the "added" mark included, so the new
  // reminder can be queued once more.
  records_[key] = std::move(record);
  uses_.notifications.schedule({.name = key,
                                .delaySeconds = std::floor(offset),
                                .alert = message,
                                .sound = "",
                                .badge = kReminderBadge,
                                .custom = Json{{"key", key}}});
}

// Tasks already queued from a due record stay in the queue.
void TaskQueue::cancelAllNotifications() {
  records_ = Json::object();
  uses_.notifications.cancelAll();
}

void TaskQueue::queueDueNotifications() {
  const auto now = static_cast<double>(uses_.now());
  for (auto& [key, record] : records_.items()) {
    if (!record.is_object() || !record.contains("type") || record.value("added", false)) continue;
    const double start = record.value("start", 0.0);
    const double offset = record.value("offset", 0.0);
    // Due strictly after the moment: start 1000000 with offset 60 gives 1060000, so it is queued
    // from 1060001 on.
    if (start + offset * kMsPerSecond >= now) continue;
    // The mark is saved with the record, so a restart before the task is handled does not queue it
    // twice.
    record["added"] = true;
    addTask(Json{{"type", "notification"}, {"data", {{"custom", {{"key", key}}}}}});
  }
}

void TaskQueue::restore(const Json& state) {
  const Json& tasks = savedField(state, SaveField::Tasks);
  // A saved value of another shape becomes an empty one, since the code above appends to a list
  // and looks keys up in a map.
  tasks_ = tasks.is_array() ? tasks : Json::array();
  const Json& records = savedField(state, SaveField::Notifications);
  records_ = records.is_object() ? records : Json::object();
  processing_ = false;
}

bool TaskQueue::ownsField(SaveField field) const {
  return field == SaveField::Tasks || field == SaveField::Notifications;
}

Json TaskQueue::saveField(SaveField field) const {
  if (field == SaveField::Tasks) return tasks_;
  if (field == SaveField::Notifications) return records_;
  return Json();
}

}  // namespace vostrel
