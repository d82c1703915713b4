// The H.Q. panel: the location's flag and lines, upper case and "NONE" where unknown, and what
// a tap on the flag offers (nothing without a country, only an alert for an undetermined one,
// the map application on the place otherwise).
#include <gtest/gtest.h>

#include <string>

#include "agency_top_fixture.hpp"
#include "core/colors.hpp"
#include "model/local_conditions.hpp"
#include "overlays/agency/hq_panel.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// Checks the H.Q. panel at two levels: the functions that turn a location record into a flag code,
// three lines and a map search, and then the panel on screen. The screen tests set the location
// before opening, pull the drawer out and let it settle before they tap the flag. What the browser
// recorded tells whether a tap led out of the game.
const Json kNewYork = {{"lat", 40.71},
                       {"lng", -74.0},
                       {"city", "New York"},
                       {"region", "New York"},
                       {"country", "United States"},
                       {"code", "US"}};

struct ValueCase {
  const char* name;
  Json location;
  std::string flag;  // "" for none
  std::string country, region, city;
};

// An empty city reads "NONE" just as a missing one does. Only ASCII letters are raised, so the
// bytes of "é" stay as they are and "Orléans" becomes "ORLéANS".
const ValueCase kValueCases[] = {
    {"a full location", kNewYork, "US", "UNITED STATES", "NEW YORK", "NEW YORK"},
    {"no location", Json(), "", "NONE", "NONE", "NONE"},
    {"the country code when no code",
     {{"countryCode", "JP"}, {"country", "Japan"}, {"city", ""}},
     "JP",
     "JAPAN",
     "NONE",
     "NONE"},
    {"a name beyond ASCII stays whole",
     {{"code", "FR"}, {"city", "Orléans"}},
     "FR",
     "NONE",
     "NONE",
     "ORLéANS"},
};

class AgencyTopPanelValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(AgencyTopPanelValues, TheFlagAndTheThreeLines) {
  const ValueCase& c = GetParam();
  // An absent code is turned into "", which is how the table writes no flag.
  EXPECT_EQ(overlays::flagCodeOf(c.location).value_or(""), c.flag);
  EXPECT_EQ(overlays::panelValue(c.location, "country"), c.country);
  EXPECT_EQ(overlays::panelValue(c.location, "region"), c.region);
  EXPECT_EQ(overlays::panelValue(c.location, "city"), c.city);
}

INSTANTIATE_TEST_SUITE_P(Locations, AgencyTopPanelValues, ::testing::ValuesIn(kValueCases),
                         [](const auto& param) {
                           std::string name = param.param.name;
                           // GoogleTest takes only letters, digits and underscores in a name, so
                           // "a full location" becomes "a_full_location". The cast matters because
                           // isalnum is undefined for a negative char.
                           for (char& ch : name)
                             ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

TEST(AgencyTopPanelMaps, EveryWhiteSpaceOfTheAreaIsAPlus) {
  EXPECT_EQ(overlays::mapsArea(kNewYork), "New+York,New+York,United+States");
  // Each white space counts by itself, so the tab gives one plus and the two spaces give two. The
  // missing region keeps its place as nothing between two commas.
  EXPECT_EQ(overlays::mapsArea(Json{{"city", "A\tB"}, {"country", "C  D"}}), "A+B,,C++D");
}

class AgencyTopPanel : public AgencyTopFixture {
 protected:
  // Otherwise the first opening without a location would ask for one over the panel.
  AgencyTopPanel() { pastLocationStep(); }
  void tapFlag() {
    tap(*live().agentInfo().flag);
    run(kSettledMs);
  }
};

TEST_F(AgencyTopPanel, WithoutALocationTheLinesReadNoneAndTheFlagIsInert) {
  open();
  const overlays::AgentInfo& info = live().agentInfo();
  EXPECT_EQ(info.country->text(), "Country: NONE");
  EXPECT_EQ(info.region->text(), "Region: NONE");
  EXPECT_EQ(info.city->text(), "City: NONE");
  EXPECT_FALSE(info.flagTappable);
  // The drawer is opened here too, so the missing dialog comes from the inert flag and not from a
  // flag out of reach.
  live().hqDrawer()->reveal();
  run(kSettledMs);
  tapFlag();
  EXPECT_FALSE(dialogOpen());
}

TEST_F(AgencyTopPanel, AnUndeterminedCountryOnlyAlerts) {
  locate({{"lat", 1.0}, {"lng", 2.0}, {"code", "_unknown"}, {"country", "Unknown"}});
  open();
  live().hqDrawer()->reveal();
  run(kSettledMs);
  // The undetermined code still counts as something to tap, unlike no code at all.
  ASSERT_TRUE(live().agentInfo().flagTappable);
  tapFlag();
  EXPECT_TRUE(shows(overlays::kUnknownPlaceAlert));
  EXPECT_FALSE(shows(overlays::kCheckQuestion));
  answer(true);
  EXPECT_FALSE(dialogOpen());
  EXPECT_TRUE(browser.recorded().empty());
}

TEST_F(AgencyTopPanel, MapsOpensTheMapApplicationOnThePlace) {
  locate(kNewYork);
  open();
  live().hqDrawer()->reveal();
  run(kSettledMs);
  tapFlag();
  ASSERT_TRUE(shows(overlays::kCheckQuestion));
  tapText(overlays::kMapsChoice);
  ASSERT_TRUE(shows("Open in app?"));
  answer(true);
  ASSERT_EQ(browser.recorded().size(), 1u);
  // The pluses go in first and the whole area is encoded after. Only the end of the address is
  // compared.
  EXPECT_TRUE(
      browser.recorded()[0].ends_with("?q=" + percentEncode("New+York,New+York,United+States")))
      << browser.recorded()[0];
}

TEST_F(AgencyTopPanel, CancelDoesNothingAndTheCountryLineLightsOnlyWhilePressed) {
  locate(kNewYork);
  open();
  live().hqDrawer()->reveal();
  run(kSettledMs);
  const platform::Point at = live().agentInfo().flag->contentBounds().centre();
  rt.injectTouch(1, platform::TouchPhase::Began, at.x, at.y);
  rt.stepFrames();
  // Read between touch down and touch up, the only time the line is lit.
  const platform::Color pressed = live().agentInfo().country->fillColor();
  rt.injectTouch(1, platform::TouchPhase::Ended, at.x, at.y);
  run(kSettledMs);
  EXPECT_EQ(pressed, hexColor(colors::yellow));
  EXPECT_EQ(live().agentInfo().country->fillColor(), hexColor(colors::white));
  // The release completed a tap, so the flag's question is open and has to be cancelled.
  tapText("Cancel");
  EXPECT_FALSE(dialogOpen());
  EXPECT_TRUE(browser.recorded().empty());
}

}  // namespace
}  // namespace vostrel::testing
