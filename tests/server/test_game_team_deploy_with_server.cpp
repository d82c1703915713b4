// The team confirmation's go button against the local game server: a deploy over a mission
// with an entry fee takes the fee once on both sides, sets the battle up and opens it; a fee
// the server refuses leaves both sides and the buttons as they were.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "overlays/team_confirm/team_go.hpp"
#include "seeded_game_against_server.hpp"

namespace vostrel::testing {
namespace {

constexpr const char* kSid = "test.server.1";
constexpr const char* kBattle = "mission";
constexpr int kLeader = 10;
constexpr std::int64_t kCash = 5000;
constexpr std::int64_t kFee = 1200;

const char* const kMissionFile = R"({"danger": 2, "tokens": {}})";

class RecordingScreen : public overlays::TeamGoScreen {
 public:
  void openShed(const std::string& action) override { calls.push_back("openShed " + action); }
  void close() override { calls.push_back("close"); }
  std::vector<std::string> calls;
};

class TeamDeployAgainstServer : public SeededGameAgainstServer {
 protected:
  TeamDeployAgainstServer() {
    (void)shipped.update(std::string("missions.") + kSid, Json::parse(kMissionFile));
    scenes.registerScene(kBattle, [this] { return std::make_unique<ProbeScene>(journal); });
  }

  overlays::TeamGo& buttons(const Json& entry) {
    mission = entry;
    go.emplace(overlays::TeamGoUses{.game = agents, .ui = ui, .audio = audio, .screen = screen},
               &mission, agents.getTeam(), agents.getBoosts());
    return *go;
  }
  // A tap on go, the fee's confirmation answered OK, and the server's reply.
  void goAndPay(overlays::TeamGo& buttons) {
    buttons.go();
    settle();
    ASSERT_TRUE(ui.dialogs().anyOpen()) << "the fee is confirmed first";
    pressKey("enter");
    settle();
    settle();
  }
  std::size_t received(std::string_view action) const {
    std::size_t count = 0;
    for (const auto& in : gameServer.received())
      if (in.path.ends_with("/" + std::string(action))) ++count;
    return count;
  }
  void dismiss() {
    while (ui.dialogs().anyOpen()) {
      pressKey("enter");
      settle();
    }
  }

  RecordingScreen screen;
  Json mission;
  std::optional<overlays::TeamGo> go;
};

TEST_F(TeamDeployAgainstServer, ADeployTakesTheFeeOnceAndOpensTheBattle) {
  startWith(Json{{"cash", kCash}});
  overlays::TeamGo& buttons = this->buttons(Json{{"sid", kSid}, {"name", "missions.test"},
                                                 {"danger", 2}, {"cost", kFee}});
  ASSERT_FALSE(buttons.dimmed());
  goAndPay(buttons);
  EXPECT_TRUE(buttons.done());
  EXPECT_EQ(received("startMission"), 1u);
  EXPECT_EQ(agents.getCash(), kCash - kFee);
  EXPECT_EQ(serverRecord()["credits"]["cash"], kCash - kFee);
  const Json& state = agents.getMissionState();
  EXPECT_EQ(state["sid"], kSid);
  EXPECT_EQ(state["mission"]["tokens"]["characters"][0]["charId"], kLeader);
  EXPECT_EQ(journal.count(std::string(kBattle) + ".create"), 1);
  EXPECT_TRUE(screen.calls.empty()) << "the battle replaces the screen";
  expectBothSidesAgree();
  expectASyncChangesNothing();
}

TEST_F(TeamDeployAgainstServer, AFeeTheServerRefusesChangesNothingAndMayGoAgain) {
  startWith(Json{{"cash", kCash}});
  // The game believes in more cash than the server keeps.
  seedServer(Json{{"cash", kFee - 1}});
  overlays::TeamGo& buttons = this->buttons(Json{{"sid", kSid}, {"name", "missions.test"},
                                                 {"danger", 2}, {"cost", kFee}});
  goAndPay(buttons);
  EXPECT_FALSE(buttons.done());
  EXPECT_EQ(agents.getCash(), kCash);
  EXPECT_EQ(serverRecord()["credits"]["cash"], kFee - 1);
  EXPECT_TRUE(agents.getMissionState().is_null());
  EXPECT_EQ(journal.count(std::string(kBattle) + ".create"), 0);
  dismiss();

  seedServer(Json{{"cash", kCash}});
  goAndPay(buttons);
  EXPECT_TRUE(buttons.done());
  EXPECT_EQ(received("startMission"), 2u);
  EXPECT_EQ(agents.getCash(), kCash - kFee);
  EXPECT_EQ(serverRecord()["credits"]["cash"], kCash - kFee);
  EXPECT_EQ(journal.count(std::string(kBattle) + ".create"), 1);
}

}  // namespace
}  // namespace vostrel::testing
