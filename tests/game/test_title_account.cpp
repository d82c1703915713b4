// The title's account on the whole game: a fresh install makes the account, shows its agent id
// and leaves the eleven reminders on the device, the older ones cancelled; an install with an
// account logs in and schedules none; a login that fails asks again at each OK, with the same
// account, until it gets through; a creation the server refuses restarts the game through the
// Game's own alert, and the title never hears of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/device/notification_event.hpp"
#include "platform/log.hpp"
#include "test_title_fixture.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

constexpr double kDayMs = 86'400'000;
// More than the title took between scheduling the reminders and the test's look at the clock.
constexpr double kSlackMs = 60'000;
constexpr const char* kGameTrouble =
    "Sorry, we're having trouble creating your account at this time, please try again in a few "
    "moments";

struct ExpectedReminder {
  const char* key;
  int day;
  const char* text;
};

// The device's reminders as a new player gets them, in the order they fall due.
const std::vector<ExpectedReminder> kExpected = {
    {"reminderDay1", 1, "Real time GPS missions are waiting for you in V-Ostrel!"},
    {"reminderDay2", 2, "Protecting the truth isn't easy, but someone's gotta do it."},
    {"reminderDay3", 3, "Unidentified lifeforms have been spotted in your vicinity!"},
    {"reminderDay4", 4, "It's the perfect weather for V-Ostrel!"},
    {"reminderDay5", 5, "There are agents waiting to join your team! Unlock them today!"},
    {"reminderDay6", 6, "Protecting the truth isn't easy, but someone's gotta do it."},
    {"reminderDay7", 7, "Your area's been overrun by an unknown threat! Take care of business."},
    {"reminderDay10", 10, "Chupacabra sighting in the area!"},
    {"reminderDay14", 14, "It's the perfect weather for V-Ostrel!"},
    {"reminderDay20", 20, "Your area's been overrun by an unknown threat! Take care of business."},
    {"reminderDay28", 28, "The Agency big wigs need a word with you..."},
};

std::vector<std::string> expectedKeys() {
  std::vector<std::string> keys;
  for (const ExpectedReminder& r : kExpected) keys.emplace_back(r.key);
  std::ranges::sort(keys);
  return keys;
}

class TitleAccount : public TitleFixture {
 protected:
  std::vector<std::string> scheduled() {
    std::vector<std::string> names = rig.root.device().notifications().scheduledNames();
    std::ranges::sort(names);
    return names;
  }
  int accountRequests() {
    return static_cast<int>(std::ranges::count_if(rig.transport->started(), [](const auto& r) {
      return r.url.find("/account/new") != std::string::npos;
    }));
  }
  // Answers the dialogs the game asks on the way (the game network's offer) until `reached`;
  // false when a dialog showing `never` came up, or the limit passed.
  bool answerUntil(const std::function<bool()>& reached, const std::string& never = "") {
    for (double ran = 0; ran < kLimitMs; ran += AppRootRig::kStepMs) {
      if (!never.empty() && shows(never)) return false;
      if (reached()) return true;
      if (rig.root.ui().dialogs().anyOpen()) rig.pressEnter();
      rig.run(AppRootRig::kStepMs);
    }
    return false;
  }
};

TEST_F(TitleAccount, AFreshInstallShowsTheNewIdAndLeavesElevenRemindersOnTheDevice) {
  rig.AppRootRig::start();
  ASSERT_EQ(rig.game().getPlayerId().first, 0) << "a fresh install";
  rig.game().scheduleNotification("comeBack", "An older reminder", 3600);
  rig.logIn();
  ASSERT_NE(button(), nullptr);
  EXPECT_EQ(strip().playerIdLabel().text(), "Agent Id: 4242");
  EXPECT_EQ(reported("account:created"), 1);
  EXPECT_EQ(scheduled(), expectedKeys()) << "the older one cancelled";
  const Json& records = rig.game().taskQueue().notificationRecords();
  EXPECT_EQ(records.size(), kExpected.size());
  for (const ExpectedReminder& r : kExpected) {
    EXPECT_EQ(records[r.key].value("offset", 0.0), r.day * 86400.0) << r.key;
  }

  // What the device shows, day by day.
  std::map<std::string, std::pair<int, std::string>> shown;
  int day = 0;
  rig.root.device().notifications().received.add([&](const platform::device::NotificationEvent& e) {
    shown[e.name] = {day, e.alert};
  });
  const double now = rig.runtime.timers().now();
  for (day = 1; day <= kExpected.back().day; ++day) rig.runtime.timers().update(now + day * kDayMs + kSlackMs);
  ASSERT_EQ(shown.size(), kExpected.size());
  for (const ExpectedReminder& r : kExpected) {
    EXPECT_EQ(shown[r.key].first, r.day) << r.key;
    EXPECT_EQ(shown[r.key].second, r.text) << r.key;
  }
}

TEST_F(TitleAccount, AnInstallWithAnAccountLogsInAndSchedulesNoReminders) {
  connect();
  const int syncs = rig.sentCount("user", "sync");
  const auto scheduling = [this] {
    return std::ranges::count_if(rig.log.lines, [](const std::string& line) {
      return line.find("local notification scheduled") != std::string::npos;
    });
  };
  const auto before = scheduling();
  ASSERT_EQ(before, static_cast<long>(kExpected.size()));

  rig.game().save();  // the account is kept as the program keeps it at each save
  rig.runtime.events().dispatchSystem("reboot");
  rig.settle();
  ASSERT_EQ(rig.root.starts(), 2);
  rig.logIn();
  ASSERT_NE(button(), nullptr);
  EXPECT_EQ(strip().playerIdLabel().text(), "Agent Id: 4242");
  EXPECT_GT(rig.sentCount("user", "sync"), syncs) << "a login";
  EXPECT_EQ(accountRequests(), 1) << "no second account";
  EXPECT_EQ(scheduling(), before) << "no reminders";
  EXPECT_EQ(reported("account:created"), 1);
}

TEST_F(TitleAccount, AFailedLoginAfterTheCreationAsksAgainAtEachOkWithTheSameAccount) {
  rig.fail("user", "sync");
  rig.AppRootRig::start();
  const std::string trouble = scenes::TopScene::kAccountTrouble;
  ASSERT_TRUE(answerUntil([&] { return shows(trouble); }));
  EXPECT_GT(rig.game().getPlayerId().first, 0) << "the account was made";
  EXPECT_EQ(title()->startButton(), nullptr);
  EXPECT_TRUE(scheduled().empty());

  // Still failing: the OK tries once more and the alert comes back.
  const int tried = rig.sentCount("user", "sync");
  rig.pressEnter();
  ASSERT_TRUE(runUntil([&] { return !shows(trouble); }));
  ASSERT_TRUE(runUntil([&] { return shows(trouble); }));
  EXPECT_GT(rig.sentCount("user", "sync"), tried);

  rig.answer("user", "sync", Json::object());
  rig.pressEnter();
  ASSERT_TRUE(runUntil([&] { return button() != nullptr; }));
  EXPECT_EQ(accountRequests(), 1) << "no second account";
  EXPECT_EQ(reported("account:created"), 1);
  EXPECT_EQ(reported("notification:add:reminderDay1"), 1) << "one set of reminders";
  EXPECT_EQ(scheduled(), expectedKeys());
  EXPECT_EQ(strip().playerIdLabel().text(), "Agent Id: 4242");
}

TEST_F(TitleAccount, ARefusedCreationRestartsThroughTheGameAndNeverReachesTheTitle) {
  rig.fail("account", "new");
  rig.AppRootRig::start();
  ASSERT_TRUE(answerUntil([&] { return shows(kGameTrouble); }, scenes::TopScene::kAccountTrouble));
  EXPECT_EQ(reported("account:created"), 0);
  EXPECT_TRUE(scheduled().empty());

  rig.stopFailing("account", "new");
  rig.pressEnter();
  ASSERT_TRUE(answerUntil([&] { return rig.root.starts() == 2 && button() != nullptr; },
                          scenes::TopScene::kAccountTrouble));
  EXPECT_EQ(rig.game().getPlayerId().first, ScreenRig::kAccountId);
  EXPECT_EQ(scheduled(), expectedKeys());
}

}  // namespace
}  // namespace vostrel::app::testing
