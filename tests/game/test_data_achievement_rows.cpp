// The achievements as they ship: the 48 ids the text table names, each with its title and
// condition, goals the game's events can reach, the platforms' ids in their stores' forms, and
// the ladders whose rungs carry "II" and "III".
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/defines.hpp"
#include "shipped_data.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// The ids the text table names: 1001-1006, 1009, 1010, 1012, 1014, 1016-1018, 1026-1039,
// 1058-1061, 1065-1073 and 1075-1082.
std::set<int> namedIds() {
  // The four ids that stand alone; the runs add 6, 3, 14, 4, 9 and 8 more, which makes 48.
  std::set<int> ids{1009, 1010, 1012, 1014};
  const std::pair<int, int> runs[] = {{1001, 1006}, {1016, 1018}, {1026, 1039},
                                      {1058, 1061}, {1065, 1073}, {1075, 1082}};
  // Both ends of a run belong to it, so 1016 to 1018 gives three ids.
  for (const auto& [first, last] : runs)
    for (int id = first; id <= last; ++id) ids.insert(id);
  return ids;
}

// Joins a prefix and the row's id, so id 1001 gives "AchievementName:1001". The same helper makes
// text keys, platform ids and the labels in failure messages.
std::string keyOf(const char* prefix, const Json& row) {
  return std::string(prefix) + std::to_string(row.at("id").get<int>());
}

// The ids are compared as a set, which would hide a repeated one. The result of insert and the row
// count of 48 catch that, and the set comparison catches an id that is absent or not named.
TEST(Achievements, FortyEightUniqueIdsEachWithItsTitleAndCondition) {
  ShippedData data;
  const Json rows = data.get("achievements");
  const Json english = data.get("lang.en");
  std::set<int> ids;
  for (const Json& row : rows) {
    EXPECT_TRUE(ids.insert(row.at("id").get<int>()).second) << row.at("id") << " twice";
    for (const char* prefix : {"AchievementName:", "AchievementDescription:"}) {
      const std::string key = keyOf(prefix, row);
      // Asserted before the lookup, because at() throws on an absent key and the failure would not
      // show which key it was.
      ASSERT_TRUE(english.contains(key)) << key;
      EXPECT_FALSE(english.at(key).get<std::string>().empty()) << key;
    }
  }
  EXPECT_EQ(rows.size(), 48u);
  EXPECT_EQ(ids, namedIds());
}

// Codes are accepted only within the group of their own field. A field that is not one of the four
// gives false, so a misspelt parameter name fails the mission check as well as a bad code does.
bool isEnvironmentCode(const std::string& field, int code) {
  namespace E = C::ENVIRONMENT;
  const std::map<std::string, std::vector<int>> groups{
      {"wind", {E::CALM, E::WINDY, E::STRONG, E::STORM, E::FOG}},
      {"weather", {E::CLEAR, E::RAIN, E::SNOW, E::INTERIOR, E::CLOUDY}},
      {"temp", {E::FREEZING, E::COLD, E::ROOMTEMP, E::WARM, E::HOT}},
      {"day", {E::DAY, E::NIGHT}}};
  const auto group = groups.find(field);
  // The end test comes first, as the iterator may be dereferenced only when the field was found.
  return group != groups.end() &&
         std::find(group->second.begin(), group->second.end(), code) != group->second.end();
}

// Every goal is one an event of the game counts ("cash" has none), and its parameters name
// tutorial steps, missions, heroes, levels, teams with monsters and weather codes that exist.
TEST(Achievements, EveryGoalNamesWhatTheGameHolds) {
  ShippedData data;
  std::set<std::string> sids;
  for (const Json& entry : data.get("missions")) sids.insert(entry.at("sid").get<std::string>());
  std::set<int> monsterTeams;
  // Held in a variable because items() refers to the object it is called on, which has to outlive
  // the loop.
  const Json characters = data.get("characters");
  for (const auto& [id, character] : characters.items())
    if (character.contains("team")) monsterTeams.insert(character.at("team").get<int>());
  // Goals that take no parameters. A type that is neither here nor in a branch below is reported
  // as one no event counts.
  const std::set<std::string> plainTypes{"skillUsed", "useDoubleSkills", "useTripleSkills",
                                         "useQuadrupleSkills", "v-skillUsed", "useItem", "craft"};
  for (const Json& row : data.get("achievements")) {
    const std::string at = keyOf("achievement ", row);
    const Json& lock = row.at("lock");
    const std::string type = lock.at("type").get<std::string>();
    // A goal may leave out its parameters; it is then treated like one with an empty set.
    const Json param = lock.value("param", Json::object());
    EXPECT_GE(lock.at("count").get<int>(), 1) << at;
    // Exactly one reward, checked before the next line reads it. cashOf relies on the same shape.
    ASSERT_EQ(row.at("rewards").size(), 1u) << at;
    EXPECT_GT(row.at("rewards").at(0).at("cash").get<int>(), 0) << at;
    if (type == "tutorial") {
      const std::string step = param.at("id").get<std::string>();
      // Two colons, so the step id has three parts.
      EXPECT_EQ(std::count(step.begin(), step.end(), ':'), 2) << at << ": " << step;
    } else if (type == "mission") {
      for (const auto& [field, value] : param.items()) {
        // Anything other than isFirst and id is taken for a weather field, so an unknown name ends
        // in isEnvironmentCode and fails there.
        if (field == "isFirst") EXPECT_TRUE(value.is_boolean()) << at;
        else if (field == "id") EXPECT_TRUE(sids.contains(value.get<std::string>())) << at;
        else EXPECT_TRUE(isEnvironmentCode(field, value.get<int>())) << at << ": " << field;
      }
    } else if (type == "character") {
      const auto& heroes = C::CHARACTERS::HEROES::ALL;
      EXPECT_NE(std::find(heroes.begin(), heroes.end(), param.at("id").get<int>()), heroes.end())
          << at;
    } else if (type == "characterLevel") {
      const int level = param.at("level").get<int>();
      // Level 1 is ruled out as a goal, while the highest level itself is allowed.
      EXPECT_TRUE(level > 1 && level <= C::LEVELS::MAX) << at;
    } else if (type == "enemyKO") {
      // Without a type there is no team to look up. With one, the name must be a known team and at
      // least one character must belong to it, or the goal could not be reached.
      if (param.contains("type")) {
        const auto team = C::TEAM::byName(param.at("type").get<std::string>());
        // Has to stop the test on an unknown name, since the next line dereferences the optional.
        ASSERT_TRUE(team) << at;
        EXPECT_TRUE(monsterTeams.contains(*team)) << at << ": no monster of that team";
      }
    } else if (type == "counterMinigame") {
      const std::string condition = param.at("condition").get<std::string>();
      EXPECT_TRUE(condition == "critical" || condition == "counter") << at;
    } else {
      EXPECT_TRUE(plainTypes.contains(type)) << at << ": no event counts " << type;
      EXPECT_TRUE(param.empty()) << at;
    }
  }
}

TEST(Achievements, PlatformIdsFollowTheirStoresForms) {
  ShippedData data;
  constexpr std::size_t kGoogleLength = 16;
  // All the ids share their first 12 characters, which leaves the last 4 of the 16 to tell one
  // achievement from another.
  constexpr std::size_t kGooglePrefix = 12;
  std::set<std::string> googleIds, googlePrefixes, kindle;
  for (const Json& row : data.get("achievements")) {
    const std::string at = keyOf("achievement ", row);
    const Json& platforms = row.at("platforms");
    // This id is built from the row's own number, so an id copied from another row fails.
    EXPECT_EQ(platforms.at("iOS"), keyOf("com.dorvex.vostrel.achievement.", row)) << at;
    const std::string google = platforms.at("GooglePlay").get<std::string>();
    EXPECT_EQ(google.size(), kGoogleLength) << at;
    googleIds.insert(google);
    googlePrefixes.insert(google.substr(0, kGooglePrefix));
    kindle.insert(platforms.at("Kindele").get<std::string>());
    EXPECT_EQ(platforms.at("Xbox_WP"), "") << at;
    EXPECT_EQ(platforms.at("Steem"), "") << at;
  }
  EXPECT_EQ(googleIds.size(), 48u) << "one id per achievement";
  EXPECT_EQ(googlePrefixes.size(), 1u);
  // All the rows must carry one and the same value here. The assertion also makes sure that there
  // is an element for begin() to point at.
  ASSERT_EQ(kindle.size(), 1u);
  EXPECT_FALSE(kindle.begin()->empty());
}

// What a goal asks for, to compare the rungs of a series: the level of a level goal, the size
// of the combo of a combo goal, else the count.
int asks(const Json& row) {
  const Json& lock = row.at("lock");
  const std::map<std::string, int> combos{
      {"useDoubleSkills", 2}, {"useTripleSkills", 3}, {"useQuadrupleSkills", 4}};
  const auto combo = combos.find(lock.at("type").get<std::string>());
  if (combo != combos.end()) return combo->second;
  const Json param = lock.value("param", Json::object());
  return param.contains("level") ? param.at("level").get<int>() : lock.at("count").get<int>();
}

int cashOf(const Json& row) { return row.at("rewards").at(0).at("cash").get<int>(); }

// A series: "Title", "Title II", "Title III", each rung asking for more and paying more than
// the one before.
TEST(Achievements, SeriesClimbWithTheirTitles) {
  // Walks the titles by their endings. Each " III" must have its " II", and each " II" its plain
  // title, so a gap in a ladder fails at the rung above it.
  ShippedData data;
  const Json english = data.get("lang.en");
  std::map<std::string, Json> byTitle;
  for (const Json& row : data.get("achievements"))
    byTitle[english.at(keyOf("AchievementName:", row)).get<std::string>()] = row;
  int series = 0;
  for (const auto& [title, row] : byTitle) {
    for (const auto& [mark, below] : {std::pair{" III", " II"}, std::pair{" II", ""}}) {
      if (!title.ends_with(mark)) continue;
      // Cuts off the mark and adds the one below: "Title III" loses four characters and becomes
      // "Title II", and "Title II" loses three and becomes "Title".
      const std::string lower = title.substr(0, title.size() - std::string(mark).size()) + below;
      const auto previous = byTitle.find(lower);
      ASSERT_NE(previous, byTitle.end()) << title << " without " << lower;
      EXPECT_GT(asks(row), asks(previous->second)) << title;
      EXPECT_GT(cashOf(row), cashOf(previous->second)) << title;
      // Only the third rung is counted, so a complete ladder adds one and a ladder of two adds
      // none.
      series += std::string(mark) == " III";
      break;
    }
  }
  EXPECT_GE(series, 8);
}

}  // namespace
}  // namespace vostrel::testing
