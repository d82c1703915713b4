// The story missions in the battle: each lays out its board, the default team (its forced hero
// in the first slot) and its first wave, and reaches the first turn with no error and no
// question left unanswered.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle_harness_fixture.hpp"
#include "mission_block_compare.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

const std::vector<std::string> kStoryMissions{
    "story.main.1-1", "story.main.1-2", "story.main.1-3",      "story.main.1-4",
    "story.main.1-5", "story.main.2-1", "story.arcs.goicci.1", "story.arcs.astrid.1",
    "story.arcs.adam.2-1"};

Json storyFile(const std::string& sid) {
  std::filesystem::path file = std::filesystem::path(VOSTREL_DATA_DIR) / "spec" / "missions";
  std::string rest = sid;
  for (std::size_t dot; (dot = rest.find('.')) != std::string::npos; rest.erase(0, dot + 1))
    file /= rest.substr(0, dot);
  file /= rest + ".json";
  return readTestJson(file);
}

// The sample battle's state with the story file in place of its own; the team is heroes 10
// and 20, the file's forced leader taking the first slot as the team screen puts it.
Json stateOf(const std::string& sid, const Json& file) {
  Json state = sampleMissionState();
  Json team = state["mission"]["tokens"]["characters"];
  if (file.contains("leader")) {
    const int leader = file["leader"]["charId"];
    if (team[1]["charId"] == leader) team[1]["charId"] = team[0]["charId"];
    team[0]["charId"] = leader;
  }
  state["sid"] = sid;
  state["mission"] = file;
  state["mission"]["sid"] = sid;
  state["mission"]["tokens"]["characters"] = team;
  return state;
}

TEST(MissionCatalogue, EachStoryMissionLaysOutItsTeamAndFirstWave) {
  for (const std::string& sid : kStoryMissions) {
    SCOPED_TRACE(sid);
    const Json file = storyFile(sid);
    ASSERT_TRUE(file.is_object());
    BattleRig rig;
    rig.host.state = stateOf(sid, file);
    battle::MissionScene& scene = rig.createAndEnter();
    rig.runToFirstTurn();
    EXPECT_TRUE(scene.setTokensDone());
    for (const Json& hero : rig.host.state["mission"]["tokens"]["characters"]) {
      Character* unit = scene.getCharacter(hero["id"].get<int>());
      EXPECT_TRUE(unit && unit->getCell()) << "hero " << hero["charId"] << " not on the board";
    }
    EXPECT_EQ(rig.errors, std::vector<std::string>{});
    EXPECT_EQ(rig.unscripted, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace vostrel::testing
