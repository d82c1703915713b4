// The screen rig against the local game server: the title makes its account there and logs in,
// the seed and the seasoned arrival come with the first login, and the home map is reached with
// the game's record the same as the server's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "served_screen_rig.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

TEST(ScreenRigServed, StartsLogsInAgainstTheServerAndReachesTheHomeMap) {
  ServedScreenRig rig;
  rig.seed = {{"cash", 1234}, {"agency", {{"trainer", 3}, {"shed", 2}, {"allies", 1}, {"lounge", 1}}}};
  rig.start();

  EXPECT_EQ(rig.root.scenes().currentSceneName(), "menu");
  EXPECT_TRUE(rig.game().loggedIn());
  EXPECT_EQ(rig.received("account", "new").size(), 1u);
  EXPECT_GE(rig.received("user", "sync").size(), 1u) << "the login";

  const auto [id, uuid] = rig.game().getPlayerId();
  const Json stored = rig.serverRecord();
  ASSERT_TRUE(stored.is_object()) << "the server holds the game's account " << id;
  EXPECT_EQ(stored["account"].value("uuid", ""), uuid);
  EXPECT_EQ(stored["credits"]["cash"], 1234);
  EXPECT_EQ(rig.game().player()["credits"]["cash"], 1234) << "the seed came with the login";
  EXPECT_EQ(rig.game().getAgencyRank(), 6);
  EXPECT_EQ(stored["stats"]["tutorial"].value(ScreenRig::kIntroDone, false), true);
  rig.expectASyncChangesNothing();
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vostrel::app::testing
