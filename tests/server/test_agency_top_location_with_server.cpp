// The H.Q.'s location step against the local game server in process: the device's fix turned
// into an address by the server's place list, the agency moved there once the player agrees,
// and the alerts of a device without location services and of a failed move, each followed by
// the H.Q. built anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fx/story_bit.hpp"
#include "game_against_server.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/agency/agency_top_overlay.hpp"
#include "overlays/agency/hq_location_check.hpp"
#include "support/stage_text.hpp"
#include "text/kit.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// A place the server knows without a town, and one with.
constexpr platform::device::GeoPoint kHakone{35.2324, 139.1069};
constexpr platform::device::GeoPoint kLondon{51.5072, -0.1276};

// The fixture hands this function to the GameAgainstServer base. The temporary stream closes at
// the end of its statement, so places.json is complete on disk when the function returns. Hakone
// has an empty town and an empty locality, which leaves the region as its narrowest name. That is
// why the tests at that position expect "Kanagawa" where a city would stand.
void layOutPlaces(const std::filesystem::path& dataFolder) {
  std::ofstream(dataFolder / "places.json") << Json::array({{{"lat", kHakone.lat},
                                                             {"lng", kHakone.lng},
                                                             {"town", ""},
                                                             {"locality", ""},
                                                             {"region", "Kanagawa"},
                                                             {"country", "Japan"},
                                                             {"code", "JP"}},
                                                            {{"lat", kLondon.lat},
                                                             {"lng", kLondon.lng},
                                                             {"town", "London"},
                                                             {"locality", "Westminster"},
                                                             {"region", "England"},
                                                             {"country", "United Kingdom"},
                                                             {"code", "GB"}}})
                                                   .dump();
}

// Each test opens the H.Q. through openAndAgreeToLocate, lets the location step run, answers its
// dialogs with reply, and then compares the screen, the game's stored location and the requests
// the server received. The device stands at Hakone unless a test moves it.
class AgencyTopLocation : public GameAgainstServer {
 protected:
  static constexpr double kSettledMs = 1000;
  static constexpr double kLineMs = 4000;
  // Eleven reads a second apart take about eleven seconds, so this wait leaves some four seconds
  // for the alert to appear.
  static constexpr double kGpsGivesUpMs = 15000;  // eleven failed reads a second apart

  // The overlay has to be registered and installed into the scenes before a test can show it by
  // name. The position set last is just a default. A test may change it until the player agrees to
  // be located.
  AgencyTopLocation() : GameAgainstServer(layOutPlaces) {
    overlays::OverlayContext context{game2, ui, effects, assets, random, keyboard, browser, served};
    context.kit = &kit;
    overlays::registerAgencyTop(registry, {.context = context});
    registry.installInto(scenes);
    game2.setTutorial("agency:top:01", true);
    firstStart();
    device.moveTo(kHakone);
  }
  // The body runs while kit and registry, members of this class, still exist, so the overlays go
  // before what they were built with. The two frames let removal work that waits for a frame
  // finish in that time too.
  ~AgencyTopLocation() override {
    scenes.removeAllScenes();
    rt.stepFrames(2);
  }

  // Gives null when another overlay or none is open. Fetch it again after each step that may
  // rebuild the H.Q., because a pointer kept from before then refers to a destroyed overlay.
  overlays::AgencyTop* top() {
    return scenes.overlayName() == overlays::kAgencyTopName
               ? dynamic_cast<overlays::AgencyTop*>(scenes.overlay())
               : nullptr;
  }
  // Opens the H.Q., tells the narrator's line and agrees to take the position.
  void openAndAgreeToLocate() {
    // A failed ASSERT in this helper ends the helper and not the test, so the caller's next check
    // still runs and may fail as well.
    game2.showOverlay(overlays::kAgencyTopName);
    run(kSettledMs);
    ASSERT_NE(top(), nullptr);
    ASSERT_TRUE(top()->locationCheckWanted());
    tellAway();
    ASSERT_TRUE(shows(overlays::kGetLocationQuestion));
    reply(true);
  }
  // Each round gives a line four seconds to be told, taps once and lets the screen settle for a
  // second. The loop ends as soon as no story is on the stage. The limit of five rounds keeps a
  // story that never ends from hanging the test, and the caller's check for the question then
  // fails instead.
  void tellAway() {
    for (int k = 0; k < 5 && story(); ++k) {
      run(kLineMs);
      tapAt({240, 160});
      run(kSettledMs);
    }
  }
  fx::StoryGroup* story() {
    fx::StoryGroup* found = nullptr;
    find(rt.stage(), found);
    return found;
  }
  // Walks the whole tree depth first without stopping at a hit, so the last live story in child
  // order wins. Groups already marked as removed are passed over, because one may still hang in
  // the tree and would keep tellAway tapping.
  static void find(platform::DisplayObject& object, fx::StoryGroup*& found) {
    if (auto* told = dynamic_cast<fx::StoryGroup*>(&object); told && !told->removed()) found = told;
    if (auto* group = dynamic_cast<platform::Group*>(&object)) {
      for (std::size_t k = 0; k < group->numChildren(); ++k) find(group->child(k), found);
    }
  }
  // The frame between the two phases lets the touch be handled as down before it is handled as up.
  void tapAt(platform::Point p) {
    rt.injectTouch(1, platform::TouchPhase::Began, p.x, p.y);
    rt.stepFrames();
    rt.injectTouch(1, platform::TouchPhase::Ended, p.x, p.y);
    rt.stepFrames();
  }
  // Answers by key instead of by tapping a button, so it works for each of these dialogs wherever
  // its buttons lie: enter agrees, back declines.
  void reply(bool ok) {
    pressKey(ok ? "enter" : "back");
    run(kSettledMs);
  }
  bool shows(const std::string& words) { return platform::testing::showsText(rt.stage(), words); }
  // Compares the end of the path, so whatever prefix stands before it does not matter.
  int sent(std::string_view path) const {
    int count = 0;
    for (const auto& in : gameServer.received()) count += in.path.ends_with(path) ? 1 : 0;
    return count;
  }

  // Declared before the registry because the registered context points at it. Members are
  // destroyed in reverse order, so the registry goes first.
  typeloom::BitmapTextKit kit{rt, tree.folders(), textures};
  nav::ScreenRegistry registry;
};

TEST_F(AgencyTopLocation, APlaceWithoutATownIsConfirmedAndStoredWithItsRegionAsCity) {
  openAndAgreeToLocate();
  run(5000);
  ASSERT_TRUE(shows("I would say we are located in Kanagawa. Does that seem right Boss?"));
  // The watch tells whether this very H.Q. still lives. Comparing raw pointers would not do, as a
  // new overlay can be given the address of the old one.
  const platform::Watch before = top()->watch();
  reply(true);
  run(3000);
  EXPECT_TRUE(shows("Perfect, I've calibrated the V-Computer to Kanagawa"));
  const std::vector<Json> moves = bodiesOf("relocate");
  // Exactly one request: a second one for the same answer would show here as 2.
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0]["location"].value("city", ""), "Kanagawa");
  EXPECT_EQ(moves[0]["location"].value("countryCode", ""), "JP");
  EXPECT_EQ(game2.getAgencyLocation().value("city", ""), "Kanagawa");
  // The request, the game and the server's own record must all name the same city, so a move that
  // was sent but not stored on either side fails.
  EXPECT_EQ(gameServer.playerRecord(1).value_or(Json())["location"].value("city", ""), "Kanagawa");

  reply(true);
  run(kSettledMs);
  ASSERT_NE(top(), nullptr);
  EXPECT_FALSE(before.alive()) << "built anew";
  EXPECT_FALSE(top()->locationCheckWanted()) << "asked once a run";
  EXPECT_EQ(top()->agentInfo().city->text(), "City: KANAGAWA");
  EXPECT_EQ(top()->agentInfo().country->text(), "Country: JAPAN");
}

TEST_F(AgencyTopLocation, DoubtingTheCityStoresNothing) {
  // Must come before the H.Q. is opened, since the position is read once the player agrees.
  device.moveTo(kLondon);
  openAndAgreeToLocate();
  run(5000);
  ASSERT_TRUE(shows("I would say we are located in London. Does that seem right Boss?"));
  reply(false);
  run(3000);
  // Both sides matter: no request went out, and the game did not keep the doubted city for itself
  // either.
  EXPECT_EQ(sent("/user/relocate"), 0);
  EXPECT_TRUE(game2.getAgencyLocation().empty());
  EXPECT_FALSE(ui.dialogs().anyOpen());
}

TEST_F(AgencyTopLocation, WithoutLocationServicesTheGpsAlertThenARebuild) {
  device.setAvailable(false);
  openAndAgreeToLocate();
  // Taken while the position reads are still failing. The H.Q. is rebuilt after the alert is
  // answered, so this is still the old one.
  const platform::Watch before = top()->watch();
  run(kGpsGivesUpMs);
  ASSERT_TRUE(shows(overlays::kEnableGpsAlert));
  // No move has been sent at this point, so the alert for a failed move would name the wrong
  // cause.
  EXPECT_FALSE(shows(overlays::kRelocateNetworkAlert));
  reply(true);
  run(kSettledMs);
  ASSERT_NE(top(), nullptr);
  EXPECT_FALSE(before.alive()) << "built anew";
  EXPECT_EQ(sent("/user/relocate"), 0);
  EXPECT_TRUE(game2.getAgencyLocation().empty());
}

TEST_F(AgencyTopLocation, AFailedMoveGivesTheNetworkAlertAndKeepsTheLocation) {
  // Fails the move alone. Other requests still go to the server, so the position is turned into
  // Kanagawa as usual and the failure comes after the player has agreed.
  transport->setResponder([this](const platform::TransportRequest& request) {
    if (request.url.find("/user/relocate") != std::string::npos) {
      return std::optional<platform::FakeReply>(
          platform::FakeReply{.failure = platform::HttpError::Network});
    }
    return answer(request);
  });
  openAndAgreeToLocate();
  run(5000);
  ASSERT_TRUE(shows("I would say we are located in Kanagawa. Does that seem right Boss?"));
  const platform::Watch before = top()->watch();
  reply(true);
  // Looks once a second for up to a minute, because the alert comes when the game gives up on the
  // request and not after a time fixed here.
  for (int k = 0; k < 60 && !shows(overlays::kRelocateNetworkAlert); ++k) run(kSettledMs);
  ASSERT_TRUE(shows(overlays::kRelocateNetworkAlert));
  EXPECT_TRUE(game2.getAgencyLocation().empty());
  reply(true);
  run(kSettledMs);
  ASSERT_NE(top(), nullptr);
  EXPECT_FALSE(before.alive()) << "built anew";
  // The rebuilt H.Q. reads the stored location, which is still empty, and so shows NONE and not
  // the city the player agreed to.
  EXPECT_EQ(top()->agentInfo().city->text(), "City: NONE");
}

}  // namespace
}  // namespace vostrel::testing
