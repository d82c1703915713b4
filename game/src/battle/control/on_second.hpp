#pragma once
// The battle's once-a-second handler: while the hero is choosing, ads stay hidden, the garbage
// collector keeps running, and notifications queued in the game are offered, until the player
// chooses to ignore them for the rest of the battle.
#include "battle/control/dialogs.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

// What the handler asks of the game.
class OnSecondHost {
 public:
  virtual ~OnSecondHost() = default;
  virtual void hideAds() = 0;
  virtual void restartGarbageCollector() = 0;
  virtual int countTasks() const = 0;
  virtual void processTasks(Completion done) = 0;
};

class OnSecond {
 public:
  static constexpr const char* kOffer = "You have a new notification.\nDo you want to check it?";
  static constexpr const char* kIgnoreOffer =
      "Do you want to ignore notifications until the end of the Mission?";

  OnSecond(OnSecondHost& host, Dialogs& dialogs) : host_(host), dialogs_(dialogs) {}
  OnSecond(const OnSecond&) = delete;
  OnSecond& operator=(const OnSecond&) = delete;

  // The hero's input window: opened once the hero may act, closed when it has chosen.
  void openInputWindow() { canProcessTasks_ = true; }
  void closeInputWindow() { canProcessTasks_ = false; }
  bool canProcessTasks() const { return canProcessTasks_; }
  bool ignoreTasks() const { return ignoreTasks_; }

  void onSecond();

 private:
  void offer();

  OnSecondHost& host_;
  Dialogs& dialogs_;
  bool canProcessTasks_ = false;
  bool ignoreTasks_ = false;
};

}  // namespace vostrel::battle
