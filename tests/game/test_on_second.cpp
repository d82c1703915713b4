// The once-a-second handler: ads and the collector while the hero chooses, a notification
// queued during an enemy's turn offered in the next input window, and none for the rest of
// the battle once the player ignores them.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "battle/control/on_second.hpp"

namespace vostrel::testing {
namespace {

class NotificationHost : public battle::OnSecondHost {
 public:
  void hideAds() override { ++adsHidden; }
  void restartGarbageCollector() override { ++collectorRestarts; }
  int countTasks() const override { return tasks; }
  void processTasks(Completion done) override {
    ++processed;
    tasks = 0;
    pendingDone = done;
  }
  int tasks = 0, adsHidden = 0, collectorRestarts = 0, processed = 0;
  Completion pendingDone;
};

class AnsweringDialogs : public battle::Dialogs {
 public:
  void alert(const std::string&, Completion dismissed) override { dismissed(); }
  void confirm(const std::string& message, BasicCompletion<bool> answered) override {
    asked.push_back(message);
    const bool answer = answers.empty() ? false : answers.front();
    if (!answers.empty()) answers.pop_front();
    answered(answer);
  }
  void select(const std::string&, const std::vector<std::string>&,
              BasicCompletion<int> picked) override {
    picked(1);
  }
  std::deque<bool> answers;
  std::vector<std::string> asked;
};

struct OnSecondBench {
  NotificationHost host;
  AnsweringDialogs dialogs;
  battle::OnSecond handler{host, dialogs};
};

TEST(OnSecond, ANotificationDuringAnEnemysTurnIsOfferedInTheNextInputWindow) {
  OnSecondBench b;
  b.host.tasks = 1;  // queued while the enemy acts
  b.handler.onSecond();
  b.handler.onSecond();
  EXPECT_TRUE(b.dialogs.asked.empty());
  EXPECT_EQ(b.host.adsHidden, 0);
  b.handler.openInputWindow();
  b.dialogs.answers = {true};
  b.handler.onSecond();
  EXPECT_EQ(b.dialogs.asked, std::vector<std::string>{battle::OnSecond::kOffer});
  EXPECT_EQ(b.host.adsHidden, 1);
  EXPECT_EQ(b.host.collectorRestarts, 1);
  EXPECT_EQ(b.host.processed, 1);
  EXPECT_FALSE(b.handler.canProcessTasks());
  b.host.pendingDone();
  EXPECT_TRUE(b.handler.canProcessTasks());
}

TEST(OnSecond, CancelKeepsTheQuestionAwayUntilTheNextInputWindow) {
  OnSecondBench b;
  b.host.tasks = 1;
  b.handler.openInputWindow();
  b.dialogs.answers = {false, false};
  b.handler.onSecond();
  b.handler.onSecond();
  EXPECT_EQ(b.dialogs.asked.size(), 2u);  // the offer and the ignore question, once
  EXPECT_FALSE(b.handler.ignoreTasks());
  b.handler.closeInputWindow();
  b.handler.openInputWindow();
  b.dialogs.answers = {true};
  b.handler.onSecond();
  EXPECT_EQ(b.dialogs.asked.size(), 3u);
}

TEST(OnSecond, AfterIgnoreNoneIsOfferedForTheRestOfTheBattle) {
  OnSecondBench b;
  b.host.tasks = 1;
  b.handler.openInputWindow();
  b.dialogs.answers = {false, true};
  b.handler.onSecond();
  EXPECT_TRUE(b.handler.ignoreTasks());
  for (int window = 0; window < 3; ++window) {
    b.handler.openInputWindow();
    b.host.tasks = 2;
    b.handler.onSecond();
    b.handler.closeInputWindow();
  }
  EXPECT_EQ(b.dialogs.asked.size(), 2u);
  EXPECT_EQ(b.host.adsHidden, 4);  // ads stay hidden while the hero chooses all the same
}

}  // namespace
}  // namespace vostrel::testing
