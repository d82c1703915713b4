// The data folder's weather.json at start: only a forecast with both its parts (the 3-hourly
// `detail` list and the daily `summary` record, which the game reads both) is handed out;
// anything else is left out with a warning naming the file, and the seeded forecast answers.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "server_rig.hpp"

namespace vostrel::server::testing {
namespace {

using platform::Json;

TEST(ServerDataForecast, AForecastWithoutBothPartsIsLeftOutWithAWarning) {
  const Json detail = Json::array({{{"dt", 1}, {"main", {{"temp", 280}}}}});
  const Json summary = {{"list", Json::array()}};
  struct Case {
    const char* what;
    Json file;
    bool taken;
  } const cases[] = {
      {"both parts", {{"detail", detail}, {"summary", summary}}, true},
      {"no summary", {{"detail", detail}}, false},
      {"a detail that is no list", {{"detail", {{"dt", 1}}}, {"summary", summary}}, false},
      {"a summary that is no record", {{"detail", detail}, {"summary", Json::array()}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    SteppedClock clock;
    LogLines log;
    ServerOptions options = testOptions(folder, clock, log);
    options.dataFolder = folder.path() / "data";
    std::filesystem::create_directories(options.dataFolder);
    std::ofstream(options.dataFolder / "weather.json") << c.file.dump();
    GameServer server(options);
    server_peer::SignedPeer peer(directSend(server), kKey, clock.peerClock(), 9);
    ASSERT_TRUE(peer.createAccount().answered());

    const server_peer::PeerOutcome forecast =
        peer.request("weather", "get", {{"lat", 35.6661}, {"lng", 139.6548}});
    ASSERT_TRUE(forecast.answered());
    const Json& result = forecast.reply["result"];
    EXPECT_EQ(result == c.file, c.taken);
    EXPECT_TRUE(result["detail"].is_array());
    EXPECT_TRUE(result["summary"].is_object());
    EXPECT_EQ(log.has("WARN left out, not a forecast: "), !c.taken);
    EXPECT_EQ(log.has("weather.json"), !c.taken);
  }
}

}  // namespace
}  // namespace vostrel::server::testing
