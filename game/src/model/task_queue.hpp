#pragma once
// Work carried across time: deep links and notifications that arrive while the player is busy
// wait as tasks until a screen is ready to handle them, one at a time; reminders are scheduled
// on the device with a record per key, and a due record with a type becomes a task. Both the
// tasks and the records are saved ("tasks", "notifications"), so they survive a restart.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/save_state.hpp"
#include "platform/device/notifications.hpp"
#include "platform/json.hpp"
#include "services/analytics.hpp"

namespace vostrel {

inline constexpr std::string_view kCouponOverlay = "supportCoupon";
inline constexpr std::string_view kAllyOverlay = "alliesAdd";

struct TaskQueueUses {
  dorvex::Analytics& analytics;
  platform::device::NotificationService& notifications;
  std::function<std::int64_t()> now;  // the game-server clock, ms
  // Opens the overlay with `params`; onClosed runs when it closes.
  std::function<void(const std::string& overlay, platform::Json params,
                     std::function<void()> onClosed)>
      showOverlay;
};

class TaskQueue final : public SaveStatePart {
 public:
  using Done = std::function<void(bool handled)>;

  explicit TaskQueue(TaskQueueUses uses) : uses_(std::move(uses)) {}
  TaskQueue(const TaskQueue&) = delete;
  TaskQueue& operator=(const TaskQueue&) = delete;

  int countTasks() const { return static_cast<int>(tasks_.size()); }
  // {type: "url" | "notification", data}.
  void addTask(platform::Json task);
  // Handles the queued tasks in order; onComplete when the queue is exhausted, or at once when
  // a pass is already running (that pass goes on by itself).
  void processTasks(std::function<void()> onComplete);

  // A deep link "drvo://api/data". Only "coupon" (a code of 1 to 32 letters, digits, "_" or
  // "-"), "profile" (an agent id of 1 to 12 digits) and "match" open anything; the rest is
  // consumed.
  void onUrl(const std::string& api, const std::string& data, Done done);
  void onNotification(const platform::Json& event, Done done);

  // `offset` seconds ahead; a record with a typed `data` becomes a task when it is due.
  void scheduleNotification(const std::string& key, const std::string& message, double offset,
                            std::optional<platform::Json> data = std::nullopt);
  void cancelAllNotifications();
  // Every second: due records with a type are queued as tasks, once each.
  void queueDueNotifications();

  const platform::Json& tasks() const { return tasks_; }
  const platform::Json& notificationRecords() const { return records_; }

  void restore(const platform::Json& state);
  bool ownsField(SaveField field) const override;
  platform::Json saveField(SaveField field) const override;

 private:
  void processFrom(std::size_t position, const std::function<void()>& onComplete);
  void handle(const platform::Json& task, Done done);

  TaskQueueUses uses_;
  platform::Json tasks_ = platform::Json::array();
  platform::Json records_ = platform::Json::object();
  bool processing_ = false;
};

}  // namespace vostrel
