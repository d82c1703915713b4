// Which missions are cleared, and the features their first clears open: tutorial mode, the
// radar, the cash shop and the shed.
#include <string>
#include <vector>

#include "core/defines_progress.hpp"
#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;
using FeatureGatesTest = GameNavigationFixture;

// A non-null "i" is what marks a mission as cleared here. stuck has no such key, and the last row
// of the clear cases shows that a "c" of 1 with a null "i" is not enough.
Json firstClear() { return Json{{"c", 1}, {"p", 0}, {"f", 0}, {"i", 1000}, {"l", 1000}}; }
Json stuck() { return Json{{"c", 0}, {"p", 0}, {"f", 2}, {"s", 900}, {"l", 900}}; }
std::string sid(std::string_view id) { return std::string(id); }

// A null in stored or unsent means that the key is left out of the save state altogether, which
// differs from an empty record.
struct ClearCase {
  const char* name;
  Json stored;  // the player record's progress.m
  Json unsent;  // the save state's dirtyProgress
  bool cleared;
};

TEST_F(FeatureGatesTest, AMissionIsClearedOnceItsFirstSuccessIsRecorded) {
  const std::string m = "story.main.2-4";
  // An unsent record replaces the stored one for its mission and the two are not merged: with
  // firstClear stored and stuck unsent, the mission counts as not cleared.
  const std::vector<ClearCase> cases = {
      {"never played", nullptr, nullptr, false},
      {"stored as cleared", {{m, firstClear()}}, nullptr, true},
      {"only failed so far", {{m, stuck()}}, nullptr, false},
      {"cleared since the last sync", nullptr, {{m, firstClear()}}, true},
      {"the unsent record is the newer", {{m, stuck()}}, {{m, firstClear()}}, true},
      {"an unsent failure of a new mission", {{m, firstClear()}}, {{m, stuck()}}, false},
      {"another mission cleared", {{"story.main.2-5", firstClear()}}, nullptr, false},
      {"a first success of null", {{m, {{"c", 1}, {"i", nullptr}}}}, nullptr, false},
  };
  // One game serves all the rows, so they count on each restore replacing the progress left by the
  // row before.
  for (const ClearCase& c : cases) {
    SCOPED_TRACE(c.name);
    Json state = Json::object();
    if (!c.stored.is_null()) state["player"] = {{"progress", {{"m", c.stored}}}};
    if (!c.unsent.is_null()) state["dirtyProgress"] = c.unsent;
    game.restoreSaveState(state);
    EXPECT_EQ(game.isMissionCleared(m), c.cleared);
  }
}

struct GateCase {
  const char* name;
  std::vector<std::string_view> cleared;
  FeatureGateOptions options;
  bool tutorialMode, radar, shop, shed;
};

TEST_F(FeatureGatesTest, FeaturesOpenWithTheFirstClearsOfTheirMissions) {
  using namespace C::MISSIONS;
  // Each feature hangs on its own mission. The developer switches open one feature each and leave
  // the rest alone, so a new game with devCashShop has the shop but is still in tutorial mode.
  const std::vector<GateCase> cases = {
      {"a new game", {}, {}, true, false, false, false},
      {"the first tutorial", {TUTORIAL_1}, {}, false, false, false, false},
      {"up to the shed", {TUTORIAL_1, OPEN_SHED}, {}, false, false, false, true},
      {"up to the shop", {TUTORIAL_1, OPEN_SHED, OPEN_SHOP}, {}, false, false, true, true},
      {"the radar too", {TUTORIAL_1, OPEN_SHED, OPEN_SHOP, OPEN_RADAR}, {}, false, true, true,
       true},
      {"a developer's shop", {}, {.devCashShop = true}, true, false, true, false},
      {"a developer's shed", {}, {.devShed = true}, true, false, false, true},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameUses uses = gameUses(noTables);
    // The gate options reach the game through its constructor, so they are set first and each row
    // builds its own game.
    uses.model.gates = c.options;
    Game fresh{uses};
    // Starting from an empty object keeps the record's shape the same for rows that clear nothing.
    Json progress = Json::object();
    for (const std::string_view id : c.cleared) progress[sid(id)] = firstClear();
    fresh.updatePlayer({{"progress", {{"m", progress}}}});
    EXPECT_EQ(fresh.isTutorialMode(), c.tutorialMode);
    EXPECT_EQ(fresh.canUseVRadar(), c.radar);
    EXPECT_EQ(fresh.canUseShop(), c.shop);
    EXPECT_EQ(fresh.canUseShed(), c.shed);
  }
}

}  // namespace
}  // namespace vostrel::testing
