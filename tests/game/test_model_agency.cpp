// The agency: its rank from the section ranks, the bonus rules at their edges, the upgrade and
// the relocation through the server, and the head.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "agents_fixture.hpp"
#include "core/defines_progress.hpp"
#include "model/agency.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// The agency is built on the fixture's own player, so a test sets a state with setPlayer and the
// agency reads it at the next call. Requests are not answered by themselves: they wait in sent
// until the test calls done with an error text and a reply.
class AgencyRules : public AgentsFixture {
 protected:
  Agency agency{{.player = player, .roster = roster, .request = request}};
};

TEST_F(AgencyRules, AllRanksOneGiveTheStartingFigures) {
  // The first three ranks add up to 3 here. With a lock of 3 or less the lounge's own rank would
  // join the sum and the starting rank would be 4.
  static_assert(C::AGENCY::LOCKS::LOUNGE > 3);
  const AgencyRecord a;
  EXPECT_EQ(agencyRankOf(a), 3);
  EXPECT_EQ(getShedSlots(a), 100);
  EXPECT_EQ(getShedShipmentBonus(a), 0);
  EXPECT_EQ(getTrainingXPBonus(a), 0);
  EXPECT_EQ(getTrainingTeamSync(a), 0);
  EXPECT_EQ(getAlliesSlots(a), 1);
  EXPECT_EQ(getBoostDuration(a), 60);
  EXPECT_EQ(getWorkshopDiscount(a), 0);
  EXPECT_EQ(getGarageBaseTimeBonus(a), 0);
  EXPECT_DOUBLE_EQ(getIntelEarningsBonus(a), 1.01);
  EXPECT_EQ(radarVWaveFrequency(a), 10);
}

TEST_F(AgencyRules, HalfRanksRoundUp) {
  struct Case {
    int rank;
    int half;  // ceil((rank - 1) / 2)
  };
  // Ranks 2 and 3 give the same half: 1 / 2 rounds up to 1 and 2 / 2 is 1. Plain integer division
  // would give 0 at rank 2.
  for (const Case c : {Case{1, 0}, Case{2, 1}, Case{3, 1}, Case{4, 2}, Case{5, 2}}) {
    AgencyRecord a;
    a.lounge = c.rank;
    a.garage = c.rank;
    EXPECT_EQ(getTrainingTeamSync(a), c.half) << c.rank;
    EXPECT_EQ(getWorkshopDiscount(a), c.half) << c.rank;
  }
  AgencyRecord lounge4;
  lounge4.lounge = 4;
  EXPECT_EQ(getBoostDuration(lounge4), 90);
}

TEST_F(AgencyRules, TheLoungeCountsOnceTheFirstThreeReachItsLock) {
  constexpr int kLock = C::AGENCY::LOCKS::LOUNGE;
  AgencyRecord a;
  a.garage = 50;
  a.radar = 50;
  a.lounge = 7;
  EXPECT_EQ(agencyRankOf(a), 3) << "garage and radar never count; the lounge not yet";
  a.trainer = kLock - 2;  // trainer + shed + allies = kLock
  EXPECT_EQ(agencyRankOf(a), kLock + 7);
  // One trainer rank less leaves the sum at kLock - 1, so the lounge's 7 drop out as well and the
  // rank falls by 8, not by 1.
  a.trainer = kLock - 3;
  EXPECT_EQ(agencyRankOf(a), kLock - 1);
}

TEST_F(AgencyRules, AnAllysRecordGivesItsOwnRank) {
  // The player's own sections sum to 3 and the ally's to 7, so a call that mixed up the two
  // records would show.
  player.setPlayer(Json{{"agency", {{"trainer", 1}, {"shed", 1}, {"allies", 1}}}});
  const AgencyRecord ally = AgencyRecord::fromJson(Json{{"trainer", 3}, {"shed", 2}, {"allies", 2}});
  EXPECT_EQ(agency.getAgencyRank(ally), 7);
  EXPECT_EQ(agency.getAgencyRank(), 3);
}

TEST_F(AgencyRules, AnUpgradeStoresTheRepliedRankAndTakesItsCost) {
  player.setPlayer(Json{{"agency", {{"shed", 2}}}, {"credits", {{"cash", 1500}}}});
  std::optional<std::string> err;
  agency.performAgencyRankUp("shed", [&](const std::string& e) { err = e; });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].payload, (Json{{"section", "shed"}}));
  // An empty first argument means success. The new rank is taken from the reply, and the cost is
  // charged even though 2000 is more than the 1500 in hand.
  sent[0].done("", Json{{"rank", 3}, {"cost", 2000}});
  EXPECT_EQ(err, "");
  EXPECT_EQ(agency.getAgency().shed, 3);
  EXPECT_EQ(player.getCash(), -500) << "the server's cost, with no floor";
}

TEST_F(AgencyRules, AFailedUpgradeChangesNothing) {
  player.setPlayer(Json{{"agency", {{"shed", 2}}}, {"credits", {{"cash", 1500}}}});
  const Json before = player.player();
  // Two ways to fail: a network error with a null reply, and a reply without an error that lacks
  // its cost. In the second the rank alone must not be stored.
  for (const Json& reply : {Json(), Json{{"rank", 3}}}) {
    sent.clear();
    std::optional<std::string> err;
    agency.performAgencyRankUp("shed", [&](const std::string& e) { err = e; });
    sent.at(0).done(reply.is_null() ? "network error" : "", reply);
    EXPECT_FALSE(err->empty());
    EXPECT_EQ(player.player(), before);
  }
  sent.clear();
  std::optional<std::string> err;
  agency.performAgencyRankUp("kitchen", [&](const std::string& e) { err = e; });
  EXPECT_TRUE(sent.empty()) << "an unknown section is not sent";
  EXPECT_FALSE(err->empty());
}

TEST_F(AgencyRules, ARelocationStoresTheRepliedLocationOnlyOnSuccess) {
  const Json position{{"lat", 51.5}, {"lng", -0.12}, {"city", "London"}};
  // The empty callback must be accepted, both on the failure here and on the success below.
  agency.relocateAgency(position, {});
  EXPECT_EQ(sent.at(0).payload, (Json{{"location", position}}));
  sent[0].done("network error", Json());
  EXPECT_EQ(agency.getAgencyLocation(), Json::object());
  agency.relocateAgency(position, {});
  // What is stored is the reply, not the position that was sent: code appears in the reply alone.
  sent.at(1).done("", Json{{"lat", 51.5}, {"lng", -0.12}, {"code", "GB"}});
  EXPECT_EQ(agency.getAgencyLocation()["code"], "GB");
}

TEST_F(AgencyRules, TheHeadIsAnOwnedAgentOrNothing) {
  EXPECT_EQ(agency.getAgencyHead(), std::nullopt) << "unset, and 10 not owned";
  own({agent(kMelee), agent(kRanged)});
  EXPECT_EQ(agency.getAgencyHead()->charId, kMelee) << "10 stands in for an unset head";
  agency.setAgencyHead(kRanged);
  EXPECT_EQ(agency.getAgencyHead()->charId, kRanged);
  agency.setAgencyHead(99);
  EXPECT_EQ(agency.getAgencyHead(), std::nullopt);
}

TEST_F(AgencyRules, CashOperationsAnswerTheCashBefore) {
  player.setPlayer(Json{{"credits", {{"cash", 100}, {"noAds", true}}}});
  // The cash runs 100, 150, -150, 7, and each call returns the value it replaced. Removing more
  // than there is goes below zero.
  EXPECT_EQ(player.addCash(50), 100);
  EXPECT_EQ(player.removeCash(300), 150);
  EXPECT_EQ(player.getCash(), -150);
  EXPECT_EQ(player.setCash(7), -150);
  // Writing the cash must leave its neighbours in credits alone, so noAds is still there.
  EXPECT_EQ(player.player()["credits"], (Json{{"cash", 7}, {"noAds", true}}));
}

}  // namespace
}  // namespace vostrel::testing
