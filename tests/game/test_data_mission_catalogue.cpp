// The mission catalogue as it ships: every beta, test and story mission has one place, each
// row's file ships, a fresh player can clear their way to every row (the keyed arcs with their
// keys), the arcs list in the order the arc screen promises, the rival stages and outbreaks
// name plain boards, and the story files are named boards with their own story.
//
// The beta sids come from the blocks record, so rows whose file has not shipped yet fail here
// by name rather than pass unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "agents_fixture.hpp"
#include "battle/control/mission_intake.hpp"
#include "core/defines.hpp"
#include "core/random.hpp"
#include "model/encounters.hpp"
#include "model/kept_save_fields.hpp"
#include "model/mission_progress.hpp"
#include "model/mission_setup.hpp"
#include "mission_block_compare.hpp"
#include "shipped_data.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// The catalogue lists that give a mission its arc; the others (pvp, gps, ...) offer missions
// outside the arcs.
constexpr const char* kPlacementLists[] = {"missions.story.arcs", "missions.tests"};
constexpr const char* kMainLineEnd = "story.main.2-1";
constexpr int kKeyedArcs[] = {4, 8, 11};

const std::vector<std::string> kStorySids{
    "story.main.1-1", "story.main.1-2", "story.main.1-3",      "story.main.1-4",
    "story.main.1-5", "story.main.2-1", "story.arcs.goicci.1", "story.arcs.astrid.1",
    "story.arcs.adam.2-1"};
constexpr std::size_t kMainLineLength = 6;  // the first six story sids, 1-1 to 2-1
const std::vector<std::string> kTestSids{"tests.test5",  "tests.test6",  "tests.test7",
                                         "tests.test9",  "tests.test17", "tests.test18",
                                         "tests.test50", "tests.test51", "tests.test102"};

// The mission file of a sid as the game fetches it; nothing when it does not ship.
std::optional<Json> missionFile(ShippedData& data, const std::string& sid) {
  try {
    Json file = data.get("missions." + sid);
    if (file.is_object()) return file;
  } catch (const SpecError&) {
  }
  return std::nullopt;
}

std::vector<Json> placementRows(ShippedData& data) {
  std::vector<Json> rows;
  for (const char* list : kPlacementLists)
    for (const Json& row : data.get(list)) rows.push_back(row);
  return rows;
}

// The sids joined by blanks, for a message that names every one.
template <typename Sids>
std::string listed(const Sids& sids) {
  std::string text;
  for (const std::string& sid : sids) text += (text.empty() ? "" : " ") + sid;
  return text;
}

std::vector<std::string> expectedSids() {
  std::vector<std::string> sids = kStorySids;
  sids.insert(sids.end(), kTestSids.begin(), kTestSids.end());
  for (const auto& [sid, block] : missionBlocks().items()) sids.push_back(sid);
  return sids;
}

bool isKeyedArc(const Json& arc) {
  return std::find(std::begin(kKeyedArcs), std::end(kKeyedArcs), arc.get<int>()) !=
         std::end(kKeyedArcs);
}

TEST(MissionCatalogue, EveryBetaTestAndStoryMissionHasExactlyOnePlace) {
  ShippedData data;
  std::map<std::string, int> places;
  for (const Json& row : placementRows(data)) ++places[row.at("sid").get<std::string>()];
  const std::vector<std::string> expected = expectedSids();
  EXPECT_EQ(places.size(), expected.size());
  for (const std::string& sid : expected) EXPECT_EQ(places[sid], 1) << sid;
}

// Every row of the whole catalogue, and every outbreak, names a file the game can fetch.
TEST(MissionCatalogue, EveryRowsFileShips) {
  ShippedData data;
  std::vector<std::string> missing;
  std::size_t rows = 0;
  for (const char* table : {"missions", "outbreaks"})
    for (const Json& row : data.get(table)) {
      ++rows;
      const std::string sid = row.at("sid").get<std::string>();
      if (!missionFile(data, sid)) missing.push_back(sid);
    }
  EXPECT_GT(rows, expectedSids().size());
  EXPECT_TRUE(missing.empty()) << missing.size() << " files missing: " << listed(missing);
}

TEST(MissionCatalogue, EveryMissionTheGameTestsHasARowAndAFile) {
  ShippedData data;
  std::set<std::string> rows;
  for (const Json& row : data.get("missions")) rows.insert(row.at("sid").get<std::string>());
  namespace M = C::MISSIONS;
  for (std::string_view sid : {M::TUTORIAL_1, M::OPEN_SHED, M::OPEN_SHOP, M::OPEN_EARNING,
                               M::OPEN_RADAR, M::ASTRID_1, M::GOICCI_1, M::ADAM_2_1}) {
    EXPECT_TRUE(rows.contains(std::string(sid))) << sid;
    EXPECT_TRUE(missionFile(data, std::string(sid))) << sid;
  }
}

// A mission with a leader belongs to its hero's arc; the keyed arcs hold only such missions.
TEST(MissionCatalogue, LeaderMissionsSitInTheirHeroesArcs) {
  ShippedData data;
  std::map<std::string, int> leaders;
  for (const auto& [sid, block] : missionBlocks().items())
    if (block.contains("leader")) leaders[sid] = block["leader"].get<int>();
  leaders["story.arcs.goicci.1"] = C::CHARACTERS::HEROES::GOICCI;
  leaders["story.arcs.astrid.1"] = C::CHARACTERS::HEROES::ASTRID;
  leaders["story.arcs.adam.2-1"] = C::CHARACTERS::HEROES::ADAM;
  constexpr int kArcOfHero = 10;  // a hero's arc id is its id / 10
  for (const Json& row : data.get("missions.story.arcs")) {
    const std::string sid = row.at("sid").get<std::string>();
    const auto leader = leaders.find(sid);
    if (leader != leaders.end()) EXPECT_EQ(row.at("arc"), leader->second / kArcOfHero) << sid;
    else EXPECT_FALSE(isKeyedArc(row.at("arc"))) << sid << " has no leader of a keyed arc";
    EXPECT_FALSE(row.contains("name")) << sid << ": untitled missions show their key";
  }
  for (const std::string& sid : kStorySids) {
    const std::optional<Json> file = missionFile(data, sid);
    ASSERT_TRUE(file) << sid;
    const auto leader = leaders.find(sid);
    if (leader == leaders.end()) EXPECT_FALSE(file->contains("leader")) << sid;
    else EXPECT_EQ(file->value("leader", Json()), (Json{{"charId", leader->second}})) << sid;
  }
}

// The main line runs 1-1 to 2-1 in arc 1 and goes on into that arc; every other arc is one
// chain from the end of the main line.
TEST(MissionCatalogue, EachArcIsOneChainAfterTheMainLine) {
  ShippedData data;
  std::map<int, std::vector<Json>> arcs;
  for (const Json& row : data.get("missions.story.arcs"))
    arcs[row.at("arc").get<int>()].push_back(row);
  ASSERT_EQ(arcs.size(), 9u);
  for (const auto& [arc, rows] : arcs) {
    std::string previous = arc == 1 ? "" : kMainLineEnd;
    for (const Json& row : rows) {
      EXPECT_EQ(row.at("prevMission"), previous) << "arc " << arc << ": " << row.at("sid");
      previous = row.at("sid").get<std::string>();
    }
  }
  std::vector<std::string> mainLine;
  for (std::size_t n = 0; n < kMainLineLength; ++n)
    mainLine.push_back(arcs[1].at(n).at("sid").get<std::string>());
  EXPECT_EQ(mainLine,
            std::vector<std::string>(kStorySids.begin(), kStorySids.begin() + kMainLineLength));
  for (const Json& row : data.get("missions.tests")) EXPECT_EQ(row.at("arc"), -1) << row;
}

// A player on the shipped tables: each round clears every mission the arc list offers, until
// a round offers nothing new.
class MissionCatalogueReach : public AgentsFixture {
 protected:
  Json shippedTable(std::string_view name) {
    const std::string key(name);
    if (!cache_.contains(key)) cache_[key] = shipped_.get(name);
    return cache_[key];
  }

  MissionProgress progressOf(bool devBuild) {
    return MissionProgress{{
        .player = player,
        .kept = kept,
        .now = [this] { return ++now; },
        .localWeekday = [](std::int64_t) { return 2; },
        .logDesign = [](const std::string&) {},
        .save = [] {},
        .hasItems = [](const std::vector<int>&) { return true; },
        .ownsCharacter = [](int) { return false; },
        .table = [this](std::string_view name) { return shippedTable(name); },
        .request = request,
        .devBuild = devBuild,
    }};
  }

  void holdKeys() {
    player.edit([](Json& record) {
      for (int key : kKeyedArcs) record["progress"]["keys"][std::to_string(key)] = 1;
    });
  }

  // A listed mission is playable when its file ships.
  std::set<std::string> clearEverythingPlayable(MissionProgress& progress) {
    std::set<std::string> cleared;
    for (bool more = true; more;) {
      more = false;
      for (const Json& arc : progress.getArcMissionList())
        for (const Json& entry : arc.at("missions")) {
          const std::string sid = entry.at("sid").get<std::string>();
          if (cleared.contains(sid) || !missionFile(shipped_, sid)) continue;
          cleared.insert(sid);
          progress.updateMissionsProgress(sid, true, false);
          more = true;
        }
    }
    return cleared;
  }

  // Reaching every row: any row left out is named.
  void expectReached(const std::set<std::string>& cleared, bool withKeyedArcs) {
    std::vector<std::string> unreached;
    for (const std::string& sid : placedSids(withKeyedArcs))
      if (!cleared.contains(sid)) unreached.push_back(sid);
    EXPECT_TRUE(unreached.empty()) << unreached.size() << " rows unreached: " << listed(unreached);
    for (const std::string& sid : cleared)
      EXPECT_TRUE(placedSids(withKeyedArcs).contains(sid)) << sid << " reached but not placed";
  }

  std::set<std::string> placedSids(bool withKeyedArcs) {
    std::set<std::string> sids;
    for (const char* list : kPlacementLists)
      for (const Json& row : shippedTable(list))
        if (withKeyedArcs || !isKeyedArc(row.at("arc")))
          sids.insert(row.at("sid").get<std::string>());
    return sids;
  }

  KeptSaveFields kept;
  std::int64_t now = 1'000'000;

 private:
  ShippedData shipped_;
  std::map<std::string, Json> cache_;
};

TEST_F(MissionCatalogueReach, AFreshPlayerWithTheKeysReachesEveryRow) {
  holdKeys();
  MissionProgress progress = progressOf(true);
  expectReached(clearEverythingPlayable(progress), true);
}

TEST_F(MissionCatalogueReach, WithoutKeysEveryRowOutsideTheKeyedArcs) {
  MissionProgress progress = progressOf(true);
  expectReached(clearEverythingPlayable(progress), false);
}

// Nothing new (everything cleared), every key held, a player's build: the arc screen shows the
// story arcs in reverse table order.
TEST_F(MissionCatalogueReach, TheStoryArcsListInTheirPromisedOrder) {
  holdKeys();
  MissionProgress dev = progressOf(true);
  clearEverythingPlayable(dev);
  MissionProgress progress = progressOf(false);
  std::vector<int> shown;
  const Json arcs = progress.getArcMissionList();
  for (auto arc = arcs.rbegin(); arc != arcs.rend(); ++arc) {
    EXPECT_FALSE(arc->at("hasNew").get<bool>()) << arc->at("id");
    if (arc->at("kind") == "normal") shown.push_back(arc->at("id").get<int>());
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 6, 3, 7, 5, 11, 8, 4}));
}

// The rival stages: never an empty list (the stage is chosen modulo its length), each a plain
// board the rival's heroes can be set down on.
TEST(MissionCatalogue, RivalStagesArePlainBoards) {
  ShippedData data;
  const Json stages = data.get("missions.pvp");
  ASSERT_EQ(stages.size(), 4u);
  std::set<std::string> sids;
  for (const Json& stage : stages) {
    const std::string sid = stage.at("sid").get<std::string>();
    sids.insert(sid);
    EXPECT_FALSE(stage.contains("arc")) << sid;
    const std::optional<Json> file = missionFile(data, sid);
    ASSERT_TRUE(file) << sid;
    for (const char* field : {"leader", "guest"}) EXPECT_FALSE(file->contains(field)) << sid;
    EXPECT_TRUE(file->value("story", Json::array()).empty()) << sid;
    EXPECT_TRUE(file->value("triggers", Json::object()).empty()) << sid;
    EXPECT_EQ(file->at("objectives").at(0).at("type"), C::MISSION::NORMAL) << sid;
  }
  EXPECT_EQ(sids.size(), stages.size());

  Random random(3);
  Encounters encounters{{.table = [&](std::string_view name) { return data.get(name); },
                         .localNow = [] { return CalendarTime{.hour = 5, .yearDay = 40}; },
                         .agencyRank = [] { return 3; },
                         .filterGraph = [](const Json& entries) { return entries; },
                         .extend = [](const Json& entry) -> MissionResult { return entry; },
                         .localize = [](const std::string& key) { return key; },
                         .random = random}};
  for (int ghost : {0, 1, 2, 3, 1234567}) {
    const std::optional<std::string> stage = encounters.getPvPStage(Json{{"ghostId", ghost}});
    ASSERT_TRUE(stage) << ghost;
    EXPECT_TRUE(sids.contains(*stage)) << *stage;
  }
}

TEST(MissionCatalogue, OutbreaksArePlainBoardsWithAChanceAndAThreshold) {
  ShippedData data;
  const Json outbreaks = data.get("outbreaks");
  ASSERT_FALSE(outbreaks.empty());
  std::set<int> ids;
  for (const Json& row : outbreaks) {
    EXPECT_TRUE(ids.insert(row.at("id").get<int>()).second) << row;
    EXPECT_FALSE(row.contains("isPvP")) << "rival heroes come from the server: " << row;
    const double rate = row.at("rate").get<double>();
    EXPECT_TRUE(rate > 0 && rate <= 100) << row;
    EXPECT_TRUE(row.at("norma").is_number()) << row;
    const std::optional<Json> file = missionFile(data, row.at("sid").get<std::string>());
    ASSERT_TRUE(file) << row;
    EXPECT_FALSE(file->contains("leader")) << row;
    EXPECT_TRUE(file->value("story", Json::array()).empty()) << row;
  }
}

// A story file, the named beta board it lays out, and the danger and leader it plays at.
struct StoryFile {
  std::string sid;
  int board;
  int danger;
  std::optional<int> leader;
  std::string textPrefix;  // its story's keys: the prefix, ":" and a step
  bool titled = true;      // the text table titles its battle (2-1's title has no row)
};

const std::vector<StoryFile> kStoryFiles{
    {"story.main.1-1", 17, 1, {}, "mission1-1:"},
    {"story.main.1-2", 1, 1, {}, "mission1-2:"},
    {"story.main.1-3", 2, 1, {}, "mission1-3:"},
    {"story.main.1-4", 18, 2, {}, "mission1-4:"},
    {"story.main.1-5", 11, 2, {}, "mission1-5:"},
    {"story.main.2-1", 12, 2, {}, "mission2-1:", false},
    {"story.arcs.goicci.1", 19, 2, C::CHARACTERS::HEROES::GOICCI, "missionGoicci1:"},
    {"story.arcs.astrid.1", 14, 2, C::CHARACTERS::HEROES::ASTRID, "missionAstrid1:"},
    {"story.arcs.adam.2-1", 13, 2, C::CHARACTERS::HEROES::ADAM, "missionAdam2-1:"},
};

// Each story file lays out its board's tokens, start, objective and triggers as the board
// has them; its story is its own, every line a row of the story section, and its battle's
// title (the sid up to its first "-") has a row where the text table lists one.
TEST(MissionCatalogue, StoryFilesAreNamedBoardsWithTheirOwnStory) {
  ShippedData data;
  const Json english = data.get("lang.en");
  const Json storyTexts =
      readTestJson(std::filesystem::path(VOSTREL_DATA_DIR) / "spec" / "lang" / "en" / "story.json");
  for (const StoryFile& story : kStoryFiles) {
    const std::optional<Json> file = missionFile(data, story.sid);
    const std::string boardSid = "beta." + std::to_string(story.board);
    const std::optional<Json> board = missionFile(data, boardSid);
    ASSERT_TRUE(file && board) << story.sid;
    EXPECT_TRUE(english.contains("missions." + boardSid)) << boardSid << " is a named board";
    for (const char* field : {"tokens", "startArea", "objectives", "triggers", "backgroundId",
                              "weatherSpec", "teamSize"})
      EXPECT_EQ(file->value(field, Json()), board->value(field, Json()))
          << story.sid << " " << field;
    EXPECT_EQ(file->at("danger"), story.danger) << story.sid;
    const std::string title = "missions." + story.sid.substr(0, story.sid.find('-'));
    EXPECT_EQ(english.contains(title), story.titled) << title;

    const Json& entries = file->at("story");
    ASSERT_FALSE(entries.empty()) << story.sid;
    for (const Json& entry : entries) {
      const std::string key = entry.at("script").at("text").get<std::string>();
      EXPECT_TRUE(key.starts_with(story.textPrefix)) << story.sid << ": " << key;
      EXPECT_TRUE(storyTexts.contains(key)) << story.sid << ": " << key;
    }
  }
}

// The default team of heroes 10 and 20, a forced leader in the first slot.
MissionTeam teamOf(std::optional<int> leader) {
  namespace H = C::CHARACTERS::HEROES;
  std::vector<int> heroes{H::GOICCI, H::ADAM};
  if (leader && *leader != H::GOICCI) heroes = {*leader, *leader == H::ADAM ? H::GOICCI : H::ADAM};
  MissionTeam team;
  for (int hero : heroes) {
    CharacterBase agent;
    agent.charId = hero;
    team.push_back(agent);
  }
  return team;
}

// The game's set-up takes each story file with the default team of heroes 10 and 20, and the
// battle lays out every token of its start.
TEST(MissionCatalogue, EachStoryFileSetsUpABattle) {
  ShippedData data;
  const MissionSetup setup{{.missionFile = [&](const std::string& name) { return data.get(name); },
                            .localize = [](const std::string& key) { return key; },
                            .isCleared = [](std::string_view) { return false; },
                            .weatherSpec = [](const Json&) { return Json::object(); },
                            .teamSync = [] { return 0; },
                            .referenceTable = [&](std::string_view table) {
                              return data.get(table);
                            }}};
  for (const StoryFile& story : kStoryFiles) {
    const MissionTeam team = teamOf(story.leader);
    Random rules(7);
    const MissionResult state = setup.setupMission(Json{{"sid", story.sid}}, team, rules);
    if (const std::string* fault = std::get_if<std::string>(&state)) {
      ADD_FAILURE() << story.sid << ": " << *fault;
      continue;
    }
    const battle::IntakeResult intake =
        battle::processMissionState(std::get<Json>(state), Json(), battle::IntakeContext{});
    if (const battle::SetupError* fault = std::get_if<battle::SetupError>(&intake))
      ADD_FAILURE() << story.sid << ": " << fault->field << ": " << fault->message;
  }
}

// The developer switch devMission starts a mission by its sid alone: the first story mission
// resolves to its file, at the tutorial's danger.
TEST(MissionCatalogue, ADeveloperStartFindsTheFirstStoryMission) {
  ShippedData data;
  const MissionSetup setup{{.missionFile = [&](const std::string& name) { return data.get(name); },
                            .localize = [](const std::string& key) { return key; },
                            .isCleared = [](std::string_view) { return false; },
                            .weatherSpec = [](const Json&) { return Json::object(); },
                            .teamSync = [] { return 0; },
                            .devBuild = true}};
  const std::string devMission(C::MISSIONS::TUTORIAL_1);
  const MissionResult extended =
      setup.extendMissionData(Json{{"sid", devMission}, {"isDebugTest", true}});
  ASSERT_TRUE(std::holds_alternative<Json>(extended)) << std::get<std::string>(extended);
  const Json& entry = std::get<Json>(extended);
  EXPECT_EQ(entry.at("mission").at("danger"), 1);
  EXPECT_EQ(entry.at("mission").at("story").at(0).at("script").at("text"), "mission1-1:10");
}

}  // namespace
}  // namespace vostrel::testing
