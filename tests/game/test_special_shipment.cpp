// The special shipment: the delivery (the story the first time, the banner ad and the typed
// line later), the suitcase that only a tap in its time opens, the reward's pop-up by kind,
// the reminder bar and its notification, the failed collection, and the keys that leave it open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/i18n.hpp"
#include "platform/display/group.hpp"
#include "shipment_fixture.hpp"
#include "util/patches_tags.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// Plays the shipment screen through taps, keys and simulated time, then checks what it sent,
// saved, sounded, showed and scheduled. A test first sets the time to the next shipment and the
// answer of the collection, because the screen uses them once it is opened. openTheSuitcase then
// carries it to the reward or the failure, and a tap on the corner closes a pop-up. What the
// screen's completion hands back gathers in results, so its size tells how often the screen ended.
constexpr std::int64_t kNextTime = 1766262216000;
// 3.5 s: the reminder is due after 3 whole seconds.
constexpr std::int64_t kSoon = 3500;

// Adds questions about the ad calls, the warnings and the images on the stage to the shared
// fixture.
class SpecialShipment : public ShipmentFixture {
 protected:
  bool bannerShown() const {
    return std::ranges::count(ads.calls(), std::string("showBanner roulette")) > 0;
  }
  // Lines logged as WARN that name `words` (a picture the asset tree lacks is reported once).
  bool warned(const std::string& words) const {
    return std::ranges::any_of(warnings.lines, [&](const std::string& line) {
      return line.find(words) != std::string::npos;
    });
  }
  // Whether an image under `object` was made from the package file `file`; a picture the
  // build's stand-in art has is found and logs nothing.
  static bool madeFrom(const platform::DisplayObject& object, const std::string& file) {
    // The colon before and the space after the file name make it match as a whole, so a longer
    // path that contains it does not count.
    if (const CreationTag* tag = creationTag(object);
        tag && tag->texture.find(":" + file + " ") != std::string::npos) {
      return true;
    }
    // Only a group has children, so the search ends at any other object. Groups are searched depth
    // first until one image matches.
    const auto* group = dynamic_cast<const platform::Group*>(&object);
    if (!group) return false;
    for (std::size_t k = 0; k < group->numChildren(); ++k) {
      if (madeFrom(group->child(k), file)) return true;
    }
    return false;
  }
  // Whether the screen asked for the picture: missing, by its warning; found, by its image.
  bool askedFor(const std::string& warning, const std::string& file) {
    // Either sign is enough, so the result does not depend on which pictures the build's art
    // holds.
    return warned(warning) || madeFrom(rt.stage(), file);
  }
};

TEST_F(SpecialShipment, TheFirstTimeTheStoryTellsOfItThenTheSuitcaseComesWithoutAnAd) {
  open();
  // The expected lines go through L as well, so the test follows the wording of the text table and
  // fixes only the keys and their order.
  std::vector<std::string> expected;
  for (const char* key : {"menuShipment:10", "menuShipment:20", "menuShipment:30", "menuShipment:40"})
    expected.push_back(L(key));
  // The story has to be told to its end first; the suitcase is waited for only after it.
  EXPECT_EQ(tellAway(), expected);
  ASSERT_TRUE(suitcaseReady());
  EXPECT_NE(screen()->suitcase(), nullptr);
  EXPECT_FALSE(bannerShown());
  EXPECT_EQ(screen()->label()->text(), "") << "the line stays empty";
  EXPECT_FALSE(shipment.doOnceTutorial(overlays::kShipmentTutorial)) << "told once per account";
}

TEST_F(SpecialShipment, LaterOnesShowTheBannerAdAndTypeTheLine) {
  // Set before opening, this gives a player who is not told the story again.
  player(true);
  open();
  ASSERT_TRUE(suitcaseReady());
  EXPECT_EQ(story(), nullptr);
  EXPECT_TRUE(bannerShown());
  EXPECT_EQ(screen()->label()->text(), L(overlays::ShipmentOverlay::kArrivedText));
}

TEST_F(SpecialShipment, OnlyATapOnTheReadySuitcaseSendsAndItSendsTheTapsXPlusY) {
  collectionAnswers(Json{{"reward", {{"cash", 500}}}, {"nextTime", kNextTime}});
  player(true);
  open();
  // An early tap must be neither sent nor remembered, which is checked once the suitcase is ready.
  tapAt({50, 50});  // while the car arrives
  ASSERT_TRUE(suitcaseReady());
  EXPECT_EQ(sentCount("user", "collectBonusRouletteReward"), 0);

  tapAt({100, 200});
  // The first tap puts the step back to Idle at once, before any answer. That is what keeps the
  // second tap from sending again.
  EXPECT_EQ(screen()->step(), overlays::ShipmentStep::Idle);
  tapAt({100, 200});  // while the request is under way
  ASSERT_TRUE(runUntil([this] { return sentCount("user", "collectBonusRouletteReward") > 0; }));
  // Gives a second request time to go out, so the count of one below means something.
  run(kSettledMs);
  ASSERT_EQ(sentCount("user", "collectBonusRouletteReward"), 1);
  const auto decoded = platform::decodeJson(bodies.back());
  ASSERT_TRUE(std::holds_alternative<Json>(decoded));
  // 100 + 200 = 300. The early tap at 50, 50 would have given 100, so the number also tells which
  // tap was sent.
  EXPECT_EQ(std::get<Json>(decoded).value("playInfo", Json()), Json(300));
}

// A row with no cue has no picture either. Cash has a cue but no picture, so only its sound is
// checked.
struct RewardCase {
  const char* name;
  Json reward;
  const char* cue;      // the pop-up's opening cue; null: no pop-up
  // The picture the pop-up asks for, as the asset loader names it when the tree lacks it,
  // and its package file.
  const char* picture;
  const char* file;
};

TEST_F(SpecialShipment, EachRewardKindPopsUpItsOwnAndItsCloseEndsTheScreenOnce) {
  // The number in entryBoost picks the picture: 1 attack, 4 speed, 5 bad and 7 poison. A number
  // outside these, such as 9, gives no pop-up, and neither does a mission key.
  const std::vector<RewardCase> cases = {
      {"cash", {{"cash", 500}}, "playCash", nullptr, nullptr},
      {"item", {{"item", {{"id", 5}}}}, "playBoostTouch", "items:5@", "assets/items/000005.png"},
      {"attack boost", {{"entryBoost", 1}}, "playBoostTouch", "icons:boost-attack@",
       "assets/icons/boost-attack.png"},
      {"speed boost", {{"entryBoost", 4}}, "playBoostTouch", "icons:boost-speed@",
       "assets/icons/boost-speed.png"},
      {"bad boost", {{"entryBoost", 5}}, "playBoostTouch", "icons:boost-bad@",
       "assets/icons/boost-bad.png"},
      {"poison boost", {{"entryBoost", 7}}, "playBoostTouch", "icons:boost-poison@",
       "assets/icons/boost-poison.png"},
      {"boost of no kind", {{"entryBoost", 9}}, nullptr, nullptr, nullptr},
      {"mission key", {{"key", "k"}}, nullptr, nullptr, nullptr},
  };
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(c.name);
    // One fixture serves all the rounds, so results and sounds from the round before must be
    // cleared to be counted anew.
    results.clear();
    collectionAnswers(Json{{"reward", c.reward}, {"nextTime", kNextTime}});
    audio.clear();
    openTheSuitcase();
    if (!c.cue) {
      EXPECT_TRUE(closed()) << "no pop-up: the screen ends after the flash";
      EXPECT_EQ(audio.count("playBoostTouch") + audio.count("playCash"), 0);
    } else {
      EXPECT_NE(screen(), nullptr) << "the pop-up waits for a tap";
      EXPECT_GE(audio.count(c.cue), 1);
      if (c.picture) {
        EXPECT_TRUE(askedFor(c.picture, c.file)) << "asked for " << c.file;
      }
      // The completion waits for the pop-up to close; opening the suitcase alone does not run it.
      EXPECT_TRUE(results.empty());
      tapTheCorner();
      EXPECT_TRUE(closed());
    }
    EXPECT_EQ(results, std::vector<Json>{Json::array()}) << "the completion runs once, empty";
    // The time in the answer is put into the player's stats for every kind of reward, with or
    // without a pop-up.
    EXPECT_EQ(shipment.player()["stats"].value("nextRouletteTime", Json()), Json(kNextTime));
  }
}

TEST_F(SpecialShipment, TheCheckboxAndItsTextChangeOnlyTheReminderSetting) {
  untilNext = kSoon;
  collectionAnswers(Json{{"reward", {{"cash", 500}}}, {"nextTime", kNextTime}});
  openTheSuitcase();
  const overlays::shipment::ReminderBar* bar = screen()->reminder();
  ASSERT_NE(bar, nullptr);
  // 3500 ms is shown as 0:00:03: the part below a whole second is cut, not rounded up.
  EXPECT_EQ(bar->text->text(), "Next Shipment arrives\nin 0:00:03, set a reminder");
  ASSERT_TRUE(bar->checkbox->isOn()) << "unset counts as on";

  audio.clear();
  tap(*bar->checkbox);
  EXPECT_FALSE(bar->checkbox->isOn());
  EXPECT_EQ(shipment.getSetting(overlays::shipment::kReminderSetting, Json()), Json(false));
  EXPECT_EQ(audio.count("playClick"), 1);
  // The text is a second handle on the same setting, so this tap turns back on what the tap on the
  // box turned off.
  tap(*bar->text);
  EXPECT_TRUE(bar->checkbox->isOn());
  EXPECT_EQ(shipment.getSetting(overlays::shipment::kReminderSetting, Json()), Json(true));
  EXPECT_EQ(audio.count("playClick"), 2);
  // Leaves time for a close or a reminder that the taps might have set off by mistake.
  run(kSettledMs);
  EXPECT_NE(screen(), nullptr) << "the pop-up is still up";
  EXPECT_TRUE(results.empty());
  // The reminder is on again here, yet nothing is scheduled while the pop-up is still up.
  EXPECT_TRUE(notificationRecords().empty());

  tapTheCorner();
  EXPECT_TRUE(closed());
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(SpecialShipment, TheReminderIsDueAfterTheWholeSecondsWithOneOfItsFourTexts) {
  std::vector<std::string> told;
  // Declared after told, so it is destroyed first and no event can reach a vector that is gone.
  platform::Lifetime hearing;  // the listener goes quiet with the test's own
  notifications.received.add(
      [&](const platform::device::NotificationEvent& event) { told.push_back(event.alert); },
      hearing.watch());
  untilNext = kSoon;
  collectionAnswers(Json{{"reward", {{"cash", 500}}}, {"nextTime", kNextTime}});
  openTheSuitcase();
  tapTheCorner();
  // Steps of 1 ms catch the record almost at the moment it is made, which the 10 ms margins below
  // depend on.
  runStepMs = 1;
  ASSERT_TRUE(runUntil([this] {
    return notificationRecords().contains(overlays::shipment::kReminderKey);
  }));
  const double scheduledAt = rt.now();
  // The offset is in seconds: 3500 ms gives 3.0, not 3.5.
  EXPECT_EQ(notificationRecords()[overlays::shipment::kReminderKey].value("offset", Json()),
            Json(3.0));
  ASSERT_TRUE(closed());

  // The two times stand 10 ms on either side of 3000. A reminder set for the full 3.5 s would
  // still be silent at 3010 and fail the test.
  runTo(scheduledAt + 2990);
  EXPECT_TRUE(told.empty());
  runTo(scheduledAt + 3010);
  ASSERT_EQ(told.size(), 1u);
  std::vector<std::string> texts;
  for (const char* text : overlays::shipment::kReminderTexts) texts.push_back(L(text));
  // Which text is picked is left open. A count of exactly one also fails if two of the texts read
  // the same.
  EXPECT_TRUE(std::ranges::count(texts, told[0]) == 1) << told[0];
}

TEST_F(SpecialShipment, NothingIsScheduledWithTheReminderOffOrWhileShipmentsAreOff) {
  struct Case {
    const char* name;
    std::int64_t untilNext;
    bool reminderOn;
    bool barShown;
  };
  // In the second case the setting is on but there is no next shipment to wait for, so the bar is
  // missing too. With the setting off the bar is still shown.
  for (const Case c : {Case{"reminder off", kSoon, false, true},
                       Case{"shipments off", -1, true, false}}) {
    SCOPED_TRACE(c.name);
    untilNext = c.untilNext;
    shipment.setSetting(overlays::shipment::kReminderSetting, c.reminderOn);
    collectionAnswers(Json{{"reward", {{"cash", 500}}}, {"nextTime", kNextTime}});
    openTheSuitcase();
    ASSERT_NE(screen(), nullptr);
    // The bar belongs to the pop-up, so it is looked for while the pop-up is up, before the corner
    // is tapped.
    EXPECT_EQ(screen()->reminder() != nullptr, c.barShown);
    tapTheCorner();
    EXPECT_TRUE(closed());
    EXPECT_TRUE(notificationRecords().empty());
  }
}

TEST_F(SpecialShipment, AFailedCollectionApologisesThenSavesAndEndsWithoutAReboot) {
  // With a next shipment due and the setting at its default of on, a success would schedule a
  // reminder, so the empty records below come from the failure.
  untilNext = kSoon;
  collectionFails();
  openTheSuitcase();
  ASSERT_TRUE(asks(overlays::ShipmentOverlay::kFailedText));
  // Nothing is saved and the completion does not run until the message is answered.
  EXPECT_EQ(saves(), 0);
  EXPECT_TRUE(results.empty());
  ok();
  EXPECT_TRUE(closed());
  EXPECT_EQ(saves(), 1);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_TRUE(notificationRecords().empty());
  EXPECT_EQ(std::ranges::count(systemEvents, std::string("reboot")), 0);
  // Checks the last ad call, so nothing may show the banner again after it is hidden.
  EXPECT_EQ(ads.calls().back(), "hide") << "its exit hides the banner";
}

TEST_F(SpecialShipment, ASuccessfulCollectionSavesBeforeTheReward) {
  collectionAnswers(Json{{"reward", {{"cash", 500}}}, {"nextTime", kNextTime}});
  openTheSuitcase();
  // The pop-up is still up here, so the save did not wait for the player to close it.
  EXPECT_EQ(saves(), 1);
  tapTheCorner();
  EXPECT_TRUE(closed());
  // Still one: closing the pop-up does not save a second time.
  EXPECT_EQ(saves(), 1);
}

TEST_F(SpecialShipment, TheBackAndEnterKeysLeaveItOpen) {
  player(true);
  open();
  ASSERT_TRUE(suitcaseReady());
  pressKey("back");
  pressKey("enter");
  // A close may take some time to finish, so the screen is checked only after it has settled.
  run(kSettledMs);
  EXPECT_NE(screen(), nullptr);
  EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace vostrel::testing
