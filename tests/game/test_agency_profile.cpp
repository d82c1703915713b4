// Another agency's profile: what it shows of the record, the rows an ally and a stranger get,
// the ally request and the end of an alliance with their answers, the friendly match's record,
// and what a mission that is set up switches off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ally_screens_fixture.hpp"
#include "core/colors.hpp"
#include "core/i18n.hpp"
#include "platform/display/image.hpp"

namespace vostrel::testing {
namespace {

using Profile = overlays::AgencyProfileOverlay;
using overlays::ProfileRow;
// Drives another agency's profile on screen. A test settles the alliance and any mission in the
// shared agency object first, then opens the overlay with a player record, taps rows and reads the
// dialog, the overlay that follows and the requests sent. Answers to requests are prepared before
// the tap that sends them. The parameterised tests run one request against a success, a refusal
// and a failure, and the last test goes through the Command Center to see that a removal makes it
// ask for the allies again.
constexpr std::int64_t kOther = 424242;

class AgencyProfileScreen : public AllyScreensFixture {
 protected:
  // This only ever adds an alliance. A test that opened the profile as an ally has to call
  // removeAlly itself before it can see the stranger's rows.
  void openProfile(const Json& player, bool allied) {
    if (allied) agency.addAlly(Json{{"id", playerIdOf(player)}});
    open(overlays::kAgencyProfileName, Json{{"player", player}});
  }
  static std::int64_t playerIdOf(const Json& player) { return player["id"].get<std::int64_t>(); }
  Profile& profile() { return live<Profile>(); }
  // Scrolled into the window first: the rows below the panel start out of sight.
  void tapRow(ProfileRow row) {
    // row() gives null for a row the profile does not offer. The ASSERT then leaves tapRow alone
    // and the calling test runs on, so its next check fails too.
    platform::Group* shown = profile().row(row);
    ASSERT_NE(shown, nullptr);
    platform::ScrollView& list = *profile().scrollView;
    // Aims for the row's top edge at half the window's height. In a window 400 high a row at y 500
    // scrolls to 300, while one at y 150 would give -50 and is held at 0.
    list.scrollTo(platform::Point{0, std::max(0.0, shown->y - list.height() / 2)});
    rt.stepFrames();
    tap(*shown);
    run(kSettledMs);
  }
  // Called before openProfile, so that the profile opens with the mission already set up.
  void setUpMission() { agency.setMissionState(Json{{"sid", "0101"}}); }
  // Only for a row the profile has, since the label is used without a null check.
  platform::Color labelColour(ProfileRow row) { return profile().rowLabel(row)->fillColor(); }
};

TEST_F(AgencyProfileScreen, AnAllyWithoutALocationIsUnknownAndItsVisitExplains) {
  openProfile(otherAgency(kOther, "Kaito"), true);
  EXPECT_EQ(profile().rowLabel(ProfileRow::Panel)->text(),
            L(Profile::kPlaceText,
              Json{{"country", "Unknown"}, {"region", "Unknown"}, {"city", "Unknown"}}));
  // The record went in without a place, and the profile's player reads the undetermined code, the
  // one that makes a tap on the panel end in an alert.
  EXPECT_EQ(profile().player()["location"]["code"], "_unknown");
  EXPECT_EQ(labelColour(ProfileRow::Visit), hexColor(colors::purpleWhite)) << "pale: it only explains";
  EXPECT_EQ(labelColour(ProfileRow::Mail), hexColor(colors::white));
  // Pale does not mean dead here: the tap explains why there is no visit. Within a mission the
  // same pale colour goes with a tap that opens no dialog.
  tapRow(ProfileRow::Visit);
  EXPECT_TRUE(asks(L(Profile::kNoPositionText)));
  ok();
  tapRow(ProfileRow::Panel);
  EXPECT_TRUE(asks(L(overlays::kUnknownPlaceAlert)));
  ok();
  EXPECT_EQ(overlayName(), overlays::kAgencyProfileName);
}

TEST_F(AgencyProfileScreen, AKnownPlaceOffersTheEncyclopediaAndTheMap) {
  openProfile(otherAgency(kOther, "Kaito", tokyo()), true);
  EXPECT_EQ(labelColour(ProfileRow::Visit), hexColor(colors::white));
  tapRow(ProfileRow::Panel);
  EXPECT_TRUE(asks(L(overlays::kCheckQuestion)));
  EXPECT_TRUE(shows(L(overlays::kWikipediaChoice)));
  EXPECT_TRUE(shows(L(overlays::kMapsChoice)));
}

TEST_F(AgencyProfileScreen, TheGhostTeamStandsWithoutGapsAndItsPortraitsOpenGuestSheets) {
  openProfile(otherAgency(kOther, "Kaito"), true);
  const auto& portraits = profile().ghostPortraits();
  ASSERT_EQ(portraits.size(), 3u) << "the empty second slot leaves no gap";
  EXPECT_LT(portraits[0]->x, portraits[1]->x);
  EXPECT_LT(portraits[1]->x, portraits[2]->x);
  // The expected rating is 3 + 3 * 5 = 18.
  EXPECT_TRUE(shows(L(Profile::kRatingText, Json{{"rating", 3 + 3 * (2 + 2 + 1)}})));
  tap(*portraits[1].get());
  ASSERT_TRUE(waitFor("characterInfo"));
  // otherAgency builds an equal record each time, so the sheet's guest can be compared by value.
  // The second portrait belongs to character "20".
  EXPECT_EQ(opened["characterInfo"]["guest"], otherAgency(kOther, "Kaito")["characters"]["20"]);
}

TEST_F(AgencyProfileScreen, AnAllyGetsVisitMatchMailAndRemovalAStrangerTheRequest) {
  openProfile(otherAgency(kOther, "Kaito", tokyo()), true);
  for (ProfileRow row : {ProfileRow::Visit, ProfileRow::Match, ProfileRow::Mail, ProfileRow::Remove})
    EXPECT_NE(profile().row(row), nullptr);
  EXPECT_EQ(profile().row(ProfileRow::Request), nullptr);
  EXPECT_GT(profile().row(ProfileRow::Remove)->y, profile().row(ProfileRow::Panel)->y);
  // Needed because the first half made the agency an ally, and open() alone would show the ally's
  // rows again.
  agency.removeAlly(Json{{"id", kOther}});
  open(overlays::kAgencyProfileName, Json{{"player", otherAgency(kOther, "Kaito", tokyo())}});
  EXPECT_NE(profile().row(ProfileRow::Request), nullptr);
  for (ProfileRow row : {ProfileRow::Visit, ProfileRow::Match, ProfileRow::Mail, ProfileRow::Remove})
    EXPECT_EQ(profile().row(row), nullptr);
}

TEST_F(AgencyProfileScreen, TheVisitOpensTheRadarMapAtTheHqInTheProfilesPlace) {
  openProfile(otherAgency(kOther, "Kaito", tokyo()), true);
  tapRow(ProfileRow::Visit);
  ASSERT_TRUE(waitFor("gpsUpdate"));
  EXPECT_EQ(opened["gpsUpdate"]["lat"], 35.68);
  EXPECT_EQ(opened["gpsUpdate"]["lng"], 139.69);
  EXPECT_FALSE(opened["gpsUpdate"].contains("from")) << "it does not lead back to the profile";
}

TEST_F(AgencyProfileScreen, TheFriendlyMatchGoesToTheTeamSelectionWithItsRecord) {
  openProfile(otherAgency(kOther, "Kaito", tokyo()), true);
  // Asked with the same danger, ghost and friendly flag that the mission must carry, so the stage
  // found here is the one expected as its sid.
  const std::optional<std::string> stage = agency.getPvPStage(
      Json{{"danger", 3}, {"ghostId", kOther}, {"isFriendlyMatch", true}});
  ASSERT_TRUE(stage) << "the shipped catalogue has stages";
  tapRow(ProfileRow::Match);
  ASSERT_TRUE(waitFor("menuMissionConfirm"));
  const Json mission = opened["menuMissionConfirm"]["mission"];
  const std::pair<const char*, Json> fields[] = {
      {"sid", *stage},
      {"name", L("VS ") + "Kaito" + L(" (Friendly Match)")},
      {"danger", 3},
      {"ghostId", kOther},
      {"isFriendlyMatch", true},
      {"backgroundId", 20},
  };
  // A field the mission lacks reads as null and fails the comparison under its own name.
  for (const auto& [field, value] : fields) EXPECT_EQ(mission.value(field, Json()), value) << field;
  EXPECT_EQ(mission["weatherSpec"]["day"], 300) << "a fixed daytime";
}

TEST_F(AgencyProfileScreen, WithinAMissionVisitAndMatchDoNothingMailAndRemovalWork) {
  setUpMission();
  answer("/user/removeAlly", Json::object());
  openProfile(otherAgency(kOther, "Kaito", tokyo()), true);
  EXPECT_TRUE(profile().withinMission());
  EXPECT_EQ(profile().rowIcon(ProfileRow::Match)->fillColor(), hexColor(colors::purpleWhite));
  for (ProfileRow row : {ProfileRow::Visit, ProfileRow::Match}) {
    tapRow(row);
    EXPECT_FALSE(dialogOpen());
    EXPECT_EQ(overlayName(), overlays::kAgencyProfileName);
  }
  tapRow(ProfileRow::Mail);
  ASSERT_TRUE(waitFor("mailSend"));
  EXPECT_EQ(opened["mailSend"]["other"]["id"], kOther);
  // The back key closes the mail and brings the profile back, so the removal is tried on the same
  // profile within the same mission.
  pressKey("back");
  ASSERT_TRUE(waitFor(overlays::kAgencyProfileName));
  tapRow(ProfileRow::Remove);
  ASSERT_TRUE(asks(L(Profile::kRemoveQuestion)));
  // In this question the enter key confirms the removal. In the ally request's question it picks
  // "Cancel".
  ok();
  EXPECT_TRUE(asks(L(Profile::kRemovedText)));
  EXPECT_EQ(sentCount("user", "removeAlly"), 1);
}

TEST_F(AgencyProfileScreen, AllSlotsTakenSendsThePlayerToTheCommandCentersRankUp) {
  // One ally at Command Center rank 1 fills the slots. The cash of 50000 is the total that the
  // rank-up's question quotes.
  player(Json{{"allies", 1}}, Json{{"9001", 5}}, 50000);
  // The Command Center asks for the allies when it opens. With that request failing, the rank-up's
  // question still has to come.
  failing("/user/getAllies");
  openProfile(otherAgency(kOther, "Kaito"), false);
  tapRow(ProfileRow::Request);
  // The alert takes the place of the request's question, so nothing has been sent by then.
  ASSERT_TRUE(asks(L(Profile::kNoSlotText)));
  ok();
  ASSERT_TRUE(waitFor(overlays::kCommandCenterName));
  EXPECT_TRUE(asks(L(overlays::kUpgradeAskText, Json{{"cost", "$1,000"}, {"total", "$50,000"}})))
      << "the rank-up starts at once";
  EXPECT_EQ(sentCount("user", "sendAllyRequest"), 0);
}

TEST_F(AgencyProfileScreen, AllSlotsTakenWithinAMissionOnlyTells) {
  player(Json{{"allies", 1}}, Json{{"9001", 5}});
  setUpMission();
  openProfile(otherAgency(kOther, "Kaito"), false);
  tapRow(ProfileRow::Request);
  ASSERT_TRUE(asks(L(Profile::kNoSlotText)));
  ok();
  // Leaves time for a change of overlay to show, so the two checks below mean that none came.
  run(kSettledMs);
  EXPECT_EQ(overlayName(), overlays::kAgencyProfileName);
  EXPECT_FALSE(dialogOpen());
}

struct AnswerCase {
  const char* name;
  std::optional<Json> result;  // none: the request fails
  // The whole text expected. For a refusal it is the answer's own error, passed through the text
  // table.
  std::string alert;
};

class AgencyProfileAnswers : public AgencyProfileScreen,
                             public ::testing::WithParamInterface<AnswerCase> {
 protected:
  void reply(const std::string& path) {
    // An empty object is a result too, and means success. Only an absent result makes the request
    // fail.
    if (GetParam().result) {
      answer(path, *GetParam().result);
    } else {
      failing(path);
    }
  }
};

TEST_P(AgencyProfileAnswers, TheRequestIsAnsweredAndTheProfileStays) {
  reply("/user/sendAllyRequest");
  openProfile(otherAgency(kOther, "Kaito"), false);
  tapRow(ProfileRow::Request);
  ASSERT_TRUE(asks(L(Profile::kRequestQuestion, Json{{"name", "Kaito"}})));
  cancel();  // the back key picks the first choice, "Send"
  ASSERT_TRUE(asks(GetParam().alert));
  ok();
  EXPECT_EQ(overlayName(), overlays::kAgencyProfileName);
  EXPECT_FALSE(agency.isAlly(kOther)) << "only the other player's answer makes an ally";
  // back() on an empty container is undefined, so the test stops here if nothing was sent.
  ASSERT_FALSE(bodies.empty());
  EXPECT_NE(bodies.back().find(std::to_string(kOther)), std::string::npos) << "sent as otherId";
}

TEST_P(AgencyProfileAnswers, ARemovalThatDoesNotGoThroughKeepsTheAlly) {
  // Json::object() is empty, so the "Sent" case is skipped and "Refused" and "Failed" run. Both
  // expect the same alerts as for the ally request.
  if (GetParam().result && GetParam().result->empty()) GTEST_SKIP() << "a success closes";
  reply("/user/removeAlly");
  openProfile(otherAgency(kOther, "Kaito"), true);
  tapRow(ProfileRow::Remove);
  ASSERT_TRUE(asks(L(Profile::kRemoveQuestion)));
  ok();
  ASSERT_TRUE(asks(GetParam().alert));
  ok();
  EXPECT_EQ(overlayName(), overlays::kAgencyProfileName);
  EXPECT_TRUE(agency.isAlly(kOther));
}

// The texts are looked up when the tests are registered, before a fixture exists. The case names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    , AgencyProfileAnswers,
    ::testing::Values(AnswerCase{"Sent", Json::object(), L(Profile::kRequestSentText)},
                      AnswerCase{"Refused", Json{{"error", "Already allied"}}, L("Already allied")},
                      AnswerCase{"Failed", std::nullopt, L(Profile::kRequestFailedText)}),
    [](const ::testing::TestParamInfo<AnswerCase>& tried) { return std::string(tried.param.name); });

TEST_F(AgencyProfileScreen, TheRequestCanBeCalledOff) {
  openProfile(otherAgency(kOther, "Kaito"), false);
  tapRow(ProfileRow::Request);
  ASSERT_TRUE(asks(L(Profile::kRequestQuestion, Json{{"name", "Kaito"}})));
  ok();  // the enter key picks the second choice, "Cancel"
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(sentCount("user", "sendAllyRequest"), 0);
}

TEST_F(AgencyProfileScreen, ARemovalClosesTheProfileAndTheCommandCenterAsksAgain) {
  agency.addAlly(Json{{"id", kOther}});
  answer("/user/getMessages", Json::object());
  answer("/user/getAllies", Json{{"allies", Json::array({otherAgency(kOther, "Kaito")})}});
  answer("/user/removeAlly", Json::object());
  open(overlays::kCommandCenterName);
  // The list's rows can only be read once the overlay has laid itself out.
  ASSERT_TRUE(runUntil([this] { return live<overlays::CommandCenterOverlay>().laidOut(); }));
  // The baseline for the end of the test: one request for the first opening, two after the return.
  ASSERT_EQ(sentCount("user", "getAllies"), 1);
  const auto rows = live<overlays::CommandCenterOverlay>().sortedList()->rows();
  ASSERT_EQ(rows.size(), 1u);
  tap(*rows[0]);
  ASSERT_TRUE(waitFor(overlays::kAgencyProfileName));
  tapRow(ProfileRow::Remove);
  ok();
  ASSERT_TRUE(asks(L(Profile::kRemovedText)));
  // The alliance is gone while the alert is still open. Confirming the alert only closes the
  // profile.
  EXPECT_FALSE(agency.isAlly(kOther));
  ok();
  ASSERT_TRUE(waitFor(overlays::kCommandCenterName));
  // The request may go out some frames after the overlay is back, so the count is waited for.
  EXPECT_TRUE(runUntil([this] { return sentCount("user", "getAllies") == 2; }));
}

}  // namespace
}  // namespace vostrel::testing
