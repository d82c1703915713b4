// The V-Radar map against the local game server: moving the agency's H.Q. to the searched
// place (and not when it already stands there), the rival agencies of the server's place list
// in the brief and in the deploy's request, and the search repeated only when the hour moves;
// then, outside the simulator, the failing fixes of a receiver that is switched off, and the
// pins on the map view.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "overlays/radar/encounter_brief.hpp"
#include "fx/tutorial_cards.hpp"
#include "overlays/team_confirm/team_confirm_overlay.hpp"
#include "vradar_map_device_fixture.hpp"
#include "vradar_map_served_fixture.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

constexpr std::int64_t kHourMs = 3'600'000;

// Adds to the served map fixture the steps these tests share: placing the agency through the
// server, counting and refusing relocations, and picking rivals to brief. Helpers that assert
// return early on failure, so tests wrap them in ASSERT_NO_FATAL_FAILURE; without it the test
// would run on.
class VRadarMapWithServer : public VRadarMapServedFixture {
 protected:
  // The H.Q. moved through the server, as any relocation moves it.
  void moveAgency(const Json& location) {
    // Stays empty until the callback runs, which tells no answer yet from success, an empty
    // string.
    std::optional<std::string> err;
    game().relocateAgency(location, [&err](const std::string& e) { err = e; });
    ASSERT_TRUE(runUntil([&err] { return err.has_value(); }));
    ASSERT_EQ(*err, "");
    rig.settle();  // the network shield gone
  }
  // Counts the moves made by moveAgency() too, so tests take their starting count after it.
  std::size_t relocations() const { return rig.received("user", "relocate").size(); }
  // The server's exchanges, but every "user" "relocate" fails as a server in trouble does.
  void refuseRelocations() {
    // Replaces the responder in use. withImageList still answers the image list, and the wrapped
    // one sees the other requests.
    rig.transport->setResponder(AppRootRig::withImageList(
        [this](const platform::TransportRequest& r) -> std::optional<platform::FakeReply> {
          if (r.url.find("/user/relocate") != std::string::npos) {
            return platform::FakeReply{.status = 500};
          }
          const server::HttpOut out = rig.gameServer.handle(vostrel::testing::serverRequestOf(r));
          return platform::FakeReply{.status = out.status, .body = out.body};
        }));
  }
  // The rival encounters of the list, by whether their agent has a name.
  std::vector<std::size_t> rivals(bool named) {
    // Holds indices into the map's encounter list, in its order, as brief() expects them.
    std::vector<std::size_t> found;
    const std::vector<Json>& list = map()->encounters();
    for (std::size_t k = 0; k < list.size(); ++k) {
      if (overlays::encounterKind(list[k]) == overlays::EncounterKind::Rival &&
          list[k].contains("agentName") == named) {
        found.push_back(k);
      }
    }
    return found;
  }
  void brief(std::size_t index) {
    map()->updateBrief(index);
    // Both are awaited: the index ties the readiness to this encounter and not to one briefed
    // before.
    ASSERT_TRUE(runUntil([&] { return map()->briefedIndex() == index && map()->briefReady(); }));
  }
};

TEST_F(VRadarMapWithServer, AnAgencyWithinTheLatitudeBandIsAlreadyThereWhateverTheLongitude) {
  ASSERT_NO_FATAL_FAILURE(openSearched());
  ASSERT_EQ(map()->currentPosition().city, "Setagaya") << "the server's address of the spot";
  const double lat = *map()->currentPosition().lat;
  // The longitudes are the spot's own, zero and one far to the west. The agency stands 0.004
  // degrees of latitude away each time and counts as already there, while 0.006 in the next test
  // does not, so the band's edge lies between.
  for (const double lng : {kSimulatorSpot.lng, 0.0, -73.9857}) {
    SCOPED_TRACE(lng);
    ASSERT_NO_FATAL_FAILURE(moveAgency({{"lat", lat + 0.004}, {"lng", lng}, {"city", "Elsewhere"}}));
    // Read after moveAgency(), whose own request would otherwise count as one sent by the button.
    const std::size_t before = relocations();
    rig.tap(*map()->controls().relocate.get());
    ASSERT_TRUE(nativeSays("Your Agency is already located in Setagaya"));
    answerNative(true);
    rig.settle();
    EXPECT_EQ(relocations(), before) << "nothing asked of the server";
    EXPECT_EQ(rig.serverRecord()["location"]["lng"], lng);
  }
}

TEST_F(VRadarMapWithServer, RelocationMovesTheAgencyOnBothSidesOnceThePlayerAgrees) {
  ASSERT_NO_FATAL_FAILURE(openSearched());
  const GeoPosition here = map()->currentPosition();
  // 0.006 degrees of latitude is outside the band, so the button offers the move though the
  // longitude is the same.
  ASSERT_NO_FATAL_FAILURE(moveAgency({{"lat", *here.lat + 0.006}, {"lng", *here.lng}}));
  const std::size_t before = relocations();

  rig.tap(*map()->controls().relocate.get());
  ASSERT_TRUE(nativeSays("Relocate Agency to Setagaya, Tokyo"));
  answerNative(false);
  rig.settle();
  EXPECT_EQ(relocations(), before) << "cancelled";

  rig.tap(*map()->controls().relocate.get());
  ASSERT_TRUE(nativeSays("Relocate Agency to Setagaya, Tokyo"));
  answerNative(true);
  ASSERT_TRUE(nativeSays("Your Agency has been reloacted to Setagaya"));
  answerNative(true);
  ASSERT_EQ(relocations(), before + 1);
  // The last request is the button's; moveAgency() sent an earlier one.
  const Json sent = server::testing::decoded(rig.received("user", "relocate").back().body);
  EXPECT_EQ(sent["location"]["lat"], *here.lat);
  EXPECT_EQ(sent["location"]["city"], "Setagaya");
  const Json stored = rig.serverRecord()["location"];
  EXPECT_EQ(stored["lat"], *here.lat);
  EXPECT_EQ(stored["lng"], *here.lng);
  EXPECT_EQ(stored["city"], "Setagaya");
  // The whole location is compared, so a field held by one side alone would fail here.
  EXPECT_EQ(game().getAgencyLocation(), stored);

  // Now it stands here.
  rig.settle();
  rig.tap(*map()->controls().relocate.get());
  EXPECT_TRUE(nativeSays("Your Agency is already located in Setagaya"));
  answerNative(true);
  EXPECT_EQ(relocations(), before + 1);
  ASSERT_TRUE(rig.sync());
  EXPECT_EQ(game().getAgencyLocation(), stored) << "as the server holds it";
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

TEST_F(VRadarMapWithServer, AFailedRelocationSaysSoAndKeepsTheLocation) {
  ASSERT_NO_FATAL_FAILURE(openSearched());
  const GeoPosition here = map()->currentPosition();
  const Json away = {{"lat", *here.lat + 1}, {"lng", *here.lng}, {"city", "Elsewhere"}};
  ASSERT_NO_FATAL_FAILURE(moveAgency(away));
  const Json before = rig.serverRecord()["location"];
  // Refused only from here on, since moveAgency() above needs the server to accept its move.
  refuseRelocations();
  rig.tap(*map()->controls().relocate.get());
  ASSERT_TRUE(nativeSays("Relocate Agency to Setagaya, Tokyo"));
  answerNative(true);
  // Waits up to five minutes of loop time, 5 * 60000 ms, in place of the usual one.
  ASSERT_TRUE(nativeSays(Map::kRelocateFailedText, 5 * kLimitMs));
  answerNative(true);
  EXPECT_EQ(rig.serverRecord()["location"], before);
  // The game's copy must match too: it may not run ahead of the server on a refused move.
  EXPECT_EQ(game().getAgencyLocation(), before);
}

TEST_F(VRadarMapWithServer, RivalsOfThePlaceListAreBriefedByAgentTurfAndRank) {
  ASSERT_NO_FATAL_FAILURE(openSearched());
  const std::vector<std::size_t> named = rivals(true), unnamed = rivals(false);
  ASSERT_FALSE(named.empty()) << "no rival with an agent's name holds an outbreak this hour";
  ASSERT_FALSE(unnamed.empty()) << "no rival without one holds an outbreak this hour";
  for (const std::size_t index : {named.front(), unnamed.front()}) {
    ASSERT_NO_FATAL_FAILURE(brief(index));
    const Json& rival = *map()->briefed();
    const int k = rival["ghostId"].get<int>() - kRivalGhostIds;
    const std::string expected = (rivalNamed(k) ? rivalAgentName(k) : std::string("?????")) +
                                 " - " + kRivalTurf + " #" + std::to_string(k + 1);
    EXPECT_EQ(rival["name"], expected);
    EXPECT_EQ(map()->brief().detailLine.get()->text(), expected);
    EXPECT_EQ(map()->brief().placeLine.get()->text(), "Rival H.Q. " + std::to_string(k));
    EXPECT_EQ(map()->brief().classLabel.get()->text(), "     VS Agency");
    EXPECT_EQ(map()->goColour(), "purpleWhite");
    EXPECT_EQ(rival["sid"], *game().getPvPStage(rival));
    // The town differs from the ghost's turf, Shibuya, so a mix-up of the two would show.
    EXPECT_EQ(rival["turfInfo"]["town"], "Setagaya");
  }
}

TEST_F(VRadarMapWithServer, ARivalsDeploySendsItsGhostAndItsPvPStage) {
  ASSERT_NO_FATAL_FAILURE(openSearched());
  const std::vector<std::size_t> named = rivals(true);
  ASSERT_FALSE(named.empty());
  ASSERT_NO_FATAL_FAILURE(brief(named.front()));
  // A copy, because map() returns null once the team overlay is in front and the rival is still
  // needed for the comparison.
  const Json rival = *map()->briefed();
  settled();
  rig.tap(*map()->controls().go.get());
  ASSERT_TRUE(runUntil([this] { return front() == overlays::kTeamConfirmName; }));
  auto* confirm = dynamic_cast<overlays::TeamConfirmOverlay*>(rig.root.scenes().overlay());
  ASSERT_NE(confirm, nullptr);
  game().setTutorial("menu:missionConfirm:01", true);
  ASSERT_TRUE(runUntil([confirm] { return confirm->ready(); }));
  rig.tap(*confirm->goButton());
  ASSERT_TRUE(runUntil([this] { return !rig.received("user", "startMission").empty(); }));
  const Json sent = server::testing::decoded(rig.received("user", "startMission").front().body);
  EXPECT_EQ(sent["ghostId"], rival["ghostId"]);
  EXPECT_EQ(sent["mission"]["sid"], rival["sid"]);
  EXPECT_EQ(sent["mission"]["sid"], *game().getPvPStage(rival)) << "the PvP stage";
  EXPECT_EQ(sent["mission"]["vradar"], true);
  EXPECT_EQ(sent["mission"]["location"], overlays::missionLocation(rival));
  EXPECT_EQ(sent["mission"]["turfInfo"]["town"], "Setagaya");
}

TEST_F(VRadarMapWithServer, TheSameHourAndAnUnchangedPlaceSearchNotTheNextHourDoes) {
  ASSERT_NO_FATAL_FAILURE(openSearched());
  ASSERT_EQ(searches(), 1u);
  const int hour = game().getTimeAsTable().hour;

  rig.tap(*map()->controls().refresh.get());
  // No second search is expected, so there is none to wait for; the end of the opening marks the
  // point to count.
  ASSERT_TRUE(runUntil([this] { return !map()->isOpening; }));
  rig.settle();
  EXPECT_EQ(searches(), 1u) << "same hour, same place";

  // The server's clock an hour on: the game takes it from the next reply (the address's).
  rig.serverClock.step(kHourMs);
  rig.tap(*map()->controls().refresh.get());
  // A received request alone does not mean the map has finished with it, hence the second
  // condition.
  ASSERT_TRUE(runUntil([this] { return searches() == 2u && searchEnded(); }));
  // The remainder covers midnight: hour 23 is followed by 0.
  EXPECT_EQ(game().getTimeAsTable().hour, (hour + 1) % 24);

  rig.tap(*map()->controls().refresh.get());
  ASSERT_TRUE(runUntil([this] { return !map()->isOpening; }));
  rig.settle();
  EXPECT_EQ(searches(), 2u) << "that hour's search stands";
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vostrel::app::testing

namespace vostrel::testing {
namespace {

class VRadarMapOnADevice : public VRadarMapDeviceFixture {
 protected:
  // Searches depth first, the object itself before its children, and returns the first match or
  // null.
  template <class T>
  static T* find(platform::DisplayObject& object) {
    if (auto* hit = dynamic_cast<T*>(&object)) return hit;
    if (auto* group = dynamic_cast<platform::Group*>(&object)) {
      for (std::size_t k = 0; k < group->numChildren(); ++k)
        if (T* hit = find<T>(group->child(k))) return hit;
    }
    return nullptr;
  }
  // The loop time of each failure counted from now until the question comes up.
  std::vector<double> failuresUntilAsked() {
    std::vector<double> at;
    // Starts from the present count, so a second call reports new failures alone: from 5 to 11 it
    // returns six times.
    int seen = map()->failures();
    runUntil([&] {
      // The predicate runs once per 10 ms step, which is how closely each time is known; hence the
      // 2 * kStepMs tolerance in the test.
      if (map()->failures() != seen) {
        seen = map()->failures();
        at.push_back(rt.now());
      }
      // Tested after the count, so the failure that brings up the question is recorded before the
      // wait ends.
      return alertOpen();
    }, 5 * kLimitMs);
    // Reached on time-out as well, so the caller must check alertOpen() itself.
    return at;
  }
};

TEST_F(VRadarMapOnADevice, AReceiverThatIsOffRetriesQuietlyThenAsksAndCancelShowsTheGpsCard) {
  device.setAvailable(false);
  ASSERT_NO_FATAL_FAILURE(open());
  ASSERT_NE(mapView(), nullptr) << "outside the simulator the map has a view";

  std::vector<double> at = failuresUntilAsked();
  ASSERT_TRUE(alertOpen());
  ASSERT_EQ(at.size(), 5u) << "asked at the fifth failure";
  EXPECT_EQ(map()->failures(), 5);
  for (std::size_t k = 1; k < at.size(); ++k) {
    EXPECT_NEAR(at[k] - at[k - 1], Map::kRetryMs, 2 * kStepMs) << "retry " << k;
  }
  EXPECT_NEAR(at.back(), rt.now(), 2 * kStepMs) << "the question comes with the failure";

  pressKey("enter");  // try again
  at = failuresUntilAsked();
  ASSERT_TRUE(alertOpen());
  // The map's count runs on through the question: 5 before and 6 since make 11.
  EXPECT_EQ(map()->failures(), 11) << "asked again at the eleventh";
  EXPECT_EQ(at.size(), 6u);
  EXPECT_TRUE(map()->isOpening) << "no close meanwhile";

  pressKey("back");  // cancel
  run(kStepMs);
  EXPECT_FALSE(map()->isOpen());
  EXPECT_EQ(mapView(), nullptr) << "the map view is removed";
  fx::TutorialCards* card = nullptr;
  ASSERT_TRUE(runUntil([&] { return (card = find<fx::TutorialCards>(rt.stage())) != nullptr; }));
  // The map says it is closed while the scenes still hold its overlay; closing the card releases
  // it.
  EXPECT_EQ(scenes.overlayName(), overlays::kVRadarMapName) << "open until the card goes";
  card->close();
  EXPECT_TRUE(runUntil([this] { return scenes.overlayName().empty(); }));
}

TEST_F(VRadarMapOnADevice, TheEncountersArePinnedOnTheMapViewWhichFadesIn) {
  ASSERT_NO_FATAL_FAILURE(open());
  ASSERT_TRUE(runUntil([this] { return map()->mapOpen() && !map()->isOpening; }));
  const std::vector<platform::Json>& list = map()->encounters();
  ASSERT_GE(list.size(), 2u);
  platform::device::MapView* view = mapView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->markerCount(), list.size()) << "a pin for every encounter";
  EXPECT_TRUE(view->isVisible);
  // isVisible says nothing of alpha, so the fade's end is awaited separately.
  ASSERT_TRUE(runUntil([&] { return view->alpha == 1; })) << "the map view fades in";

  // An encounter's record is expected to carry its pin's id once the pins are placed.
  for (const platform::Json& encounter : list) EXPECT_TRUE(encounter.contains("markerId"));
}

}  // namespace
}  // namespace vostrel::testing
