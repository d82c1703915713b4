// The player's settings: first reads fix a key's value, a change is logged once, and the
// settings come back from a save state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/user_settings.hpp"
#include "services/analytics.hpp"

namespace vostrel {
namespace {

using platform::Json;

// settings is built from analytics, so analytics must be declared first. Each test gets a new
// pair, with no settings stored and no events logged.
class UserSettingsTest : public ::testing::Test {
 protected:
  dorvex::RecordingAnalytics analytics;
  UserSettings settings{analytics};
};

TEST_F(UserSettingsTest, AKeyNeverReadTakesItsFirstReadersDefault) {
  EXPECT_EQ(settings.getSetting(user_setting::kShipmentReminder), true) << "no default: true";
  EXPECT_EQ(settings.values().at("shipmentReminder"), true) << "and stored";
  EXPECT_EQ(settings.getSetting("somethingNew", false), false);
  // Called without a default this would give true for a new key, so false proves the value stored
  // by the read above.
  EXPECT_EQ(settings.getSetting("somethingNew"), false) << "the first read fixed it";
  EXPECT_EQ(settings.getSetting(user_setting::kGarageSortOrder, "material"), "material");
  EXPECT_TRUE(analytics.events().empty()) << "first reads are no changes";
}

struct CelsiusCase {
  const char* country;
  bool celsius;
};

// The settings screen reads it first by the player's country; the GPS overlay's later read with
// its own default of true changes nothing.
TEST_F(UserSettingsTest, CelsiusIsFixedByWhicheverScreenReadsItFirst) {
  // Country codes are matched exactly: lower-case "us" gets Celsius like an unknown or empty
  // country.
  const std::vector<CelsiusCase> cases = {{"US", false}, {"DE", true}, {"", true}, {"us", true}};
  for (const CelsiusCase& c : cases) {
    SCOPED_TRACE(c.country);
    UserSettings fresh{analytics};
    EXPECT_EQ(fresh.getSetting(user_setting::kCelsius, celsiusByCountry(c.country)), c.celsius);
    // The US row is the telling one: its stored false must survive a later reader whose default is
    // true.
    EXPECT_EQ(fresh.getSetting(user_setting::kCelsius, true), c.celsius);
  }
}

TEST_F(UserSettingsTest, OnlyAChangedValueIsLogged) {
  settings.setSetting(user_setting::kMusicVolume, 0.3);
  settings.setSetting(user_setting::kMusicVolume, 0.3);
  // The key has no value yet, so setting it to false is a change and is logged.
  settings.setSetting(user_setting::kCelsius, false);
  // This read stores "registered" without an event. The equal write after it is therefore no
  // change, and only "level" is logged.
  settings.getSetting("alliesSortOrder", "registered");
  settings.setSetting("alliesSortOrder", "registered");
  settings.setSetting("alliesSortOrder", "level");
  EXPECT_EQ(analytics.names(),
            (std::vector<std::string>{"design:settings:musicVolume:0.3",
                                      "design:settings:celsius:false",
                                      "design:settings:alliesSortOrder:level"}));
  // The stored 0.3 wins over the default of 1 passed here.
  EXPECT_EQ(settings.getSetting(user_setting::kMusicVolume, 1), 0.3);
}

TEST_F(UserSettingsTest, TheSettingsComeFromTheSaveStateAndGoBackIntoIt) {
  settings.restore({{"settings", {{"soundVolume", 0.5}, {"celsius", false}}}});
  EXPECT_EQ(settings.getSetting(user_setting::kSoundVolume, 1), 0.5);
  // Reading a restored key with another default added nothing, so what goes back equals what came
  // in.
  EXPECT_EQ(settings.saveField(SaveField::Settings),
            (Json{{"soundVolume", 0.5}, {"celsius", false}}));
  // A settings field that is no record empties the settings; the values restored before do not
  // linger.
  settings.restore({{"settings", "broken"}});
  EXPECT_EQ(settings.values(), Json::object());
  settings.restore(Json::object());
  EXPECT_EQ(settings.values(), Json::object());
}

}  // namespace
}  // namespace vostrel
