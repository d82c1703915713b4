// The shipped arcs, mission shop, events and place groups give the orders and answers the
// menus show. The rules that read them belong to the game model, which does not hold them yet;
// until it does, each is worked out here from the tables as the menus use them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/defines.hpp"
#include "shipped_data.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

struct Player {
  std::set<int> keys;    // mission keys held
  std::set<int> heroes;  // character ids owned
  bool devBuild = false;
  std::set<int> arcsWithNewMissions;

  static Player holding(std::set<int> keys) {
    Player player;
    player.keys = std::move(keys);
    return player;
  }
  Player inADevBuild() const {
    Player player = *this;
    player.devBuild = true;
    return player;
  }
  Player withNewMissionsIn(std::set<int> arcs) const {
    Player player = *this;
    player.arcsWithNewMissions = std::move(arcs);
    return player;
  }
  Player owning(std::set<int> heroesOwned) const {
    Player player = *this;
    player.heroes = std::move(heroesOwned);
    return player;
  }
};

// The arcs a kind's screen lists: walking the table, dev arcs only in developer builds, keyed
// arcs only with their key, arcs without a mission of the catalogue dropped; then those with
// new missions first and the others after, each group in reverse table order.
std::vector<int> arcList(const Json& arcs, const Json& catalogue, const Player& player,
                         std::string_view kind) {
  std::vector<int> fresh;
  std::vector<int> others;
  for (const Json& arc : arcs) {
    const int id = arc["id"];
    if (arc.value("isDev", false) && !player.devBuild) continue;
    if (arc.contains("key") && !player.keys.contains(arc["key"].get<int>())) continue;
    const bool hasMission = std::any_of(catalogue.begin(), catalogue.end(),
                                        [&](const Json& entry) { return entry["arc"] == id; });
    if (!hasMission || arc["kind"] != kind || arc.value("isHidden", false)) continue;
    (player.arcsWithNewMissions.contains(id) ? fresh : others).push_back(id);
  }
  std::vector<int> out(fresh.rbegin(), fresh.rend());
  out.insert(out.end(), others.rbegin(), others.rend());
  return out;
}

// A catalogue of the test's own that gives each arc of the table one mission.
Json oneMissionPerArc(const Json& arcs) {
  Json catalogue = Json::array();
  for (const Json& arc : arcs)
    catalogue.push_back(Json{{"sid", "fixture." + arc["id"].dump()}, {"arc", arc["id"]}});
  return catalogue;
}

TEST(ShippedMenus, TheArcTableHoldsItsThirteenRowsInOrder) {
  ShippedData data;
  std::vector<int> ids;
  for (const Json& arc : data.get("arcs")) ids.push_back(arc["id"]);
  EXPECT_EQ(ids, (std::vector<int>{-1, 4, 8, 11, 5, 7, 3, 6, 2, 1, 10001, 10002, 10003}));
}

TEST(ShippedMenus, StoryArcsListOneFirstAndFourLast) {
  ShippedData data;
  const Json arcs = data.get("arcs");
  const Json catalogue = oneMissionPerArc(arcs);
  const auto normal = std::string_view(C::ARC_KINDS::NORMAL);
  const auto special = std::string_view(C::ARC_KINDS::SPECIAL);
  struct Case {
    const char* what;
    Player player;
    std::string_view kind;
    std::vector<int> arcs;
  } cases[] = {
      {"keys 4, 8 and 11 held", Player::holding({4, 8, 11}), normal, {1, 2, 6, 3, 7, 5, 11, 8, 4}},
      {"the special arcs", Player::holding({4, 8, 11}), special, {10003, 10002, 10001}},
      {"no keys", Player{}, normal, {1, 2, 6, 3, 7, 5}},
      {"a developer build", Player::holding({4, 8, 11}).inADevBuild(), normal, {1, 2, 6, 3, 7, 5, 11, 8, 4, -1}},
      {"arc 5 has a new mission", Player::holding({4, 8, 11}).withNewMissionsIn({5}), normal,
       {5, 1, 2, 6, 3, 7, 11, 8, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(arcList(arcs, catalogue, c.player, c.kind), c.arcs) << c.what;
}

// The mission shop offers released story lines whose hero the player lacks and whose key the
// player does not hold: the secret agents first, then the premium ones, each in reverse order.
std::vector<int> shopList(const Json& shop, const Player& player) {
  std::vector<int> secret;
  std::vector<int> premium;
  for (const Json& row : shop) {
    const int id = row["id"];
    if (!row.value("isReleased", false) || player.heroes.contains(id * 10) ||
        player.keys.contains(id))
      continue;
    (row.value("isPremium", false) ? premium : secret).push_back(id);
  }
  std::vector<int> out(secret.rbegin(), secret.rend());
  out.insert(out.end(), premium.rbegin(), premium.rend());
  return out;
}

TEST(ShippedMenus, TheShopListsSecretAgentsThenPremiumOnes) {
  ShippedData data;
  const Json shop = data.get("missionShop");
  EXPECT_EQ(shopList(shop, Player{}), (std::vector<int>{6, 3, 5, 7, 8, 4, 11}));
  EXPECT_EQ(shopList(shop, Player{}.owning({C::CHARACTERS::HEROES::FUMA})),
            (std::vector<int>{6, 3, 5, 7, 8, 11}))
      << "a player who owns hero 40";
  EXPECT_EQ(shopList(shop, Player::holding({4})), (std::vector<int>{6, 3, 5, 7, 8, 11})) << "key 4 held";
  for (const Json& row : shop) {
    if (!row["isPremium"].get<bool>()) continue;
    for (const char* store : {"ios", "android", "kindle"})
      EXPECT_TRUE(row[store].contains("productIdentifier")) << row["id"] << " " << store;
  }
}

// Open from `start` to `stop`, both included; a missing end leaves that side open.
bool isOpen(const Json& event, long long seconds) {
  return (!event.contains("start") || event["start"].get<long long>() <= seconds) &&
         (!event.contains("stop") || seconds <= event["stop"].get<long long>());
}

TEST(ShippedMenus, EventsOpenAndCloseOnTheirSeconds) {
  ShippedData data;
  const Json events = data.get("events");
  ASSERT_EQ(events.size(), 3u);
  const auto open = [&](int row, long long seconds) { return isOpen(events[row], seconds); };
  constexpr long long kNewYear2016 = 1451606400;
  constexpr long long kDecember30th2014 = 1419897600;
  EXPECT_TRUE(open(0, kNewYear2016));
  EXPECT_TRUE(open(2, kNewYear2016));
  EXPECT_FALSE(open(0, kNewYear2016 + 1));
  EXPECT_FALSE(open(2, kNewYear2016 + 1));
  EXPECT_TRUE(open(1, kDecember30th2014));
  EXPECT_FALSE(open(1, kDecember30th2014 + 1));
  for (const Json& event : events) EXPECT_EQ(event["type"], C::EVENTS::KINDS::GUEST);
}

// The groups of a place: every group that lists one of its types, each once, sorted.
std::vector<std::string> groupsOf(const Json& locations, const std::vector<std::string>& types) {
  std::set<std::string> groups;
  for (const auto& [group, members] : locations.items())
    for (const std::string& type : types)
      if (std::find(members.begin(), members.end(), type) != members.end()) groups.insert(group);
  return {groups.begin(), groups.end()};
}

TEST(ShippedMenus, AZooWithAnAquariumIsAnimalAndLeisure) {
  ShippedData data;
  const Json locations = data.get("locations");
  EXPECT_EQ(locations.size(), 12u);
  EXPECT_EQ(groupsOf(locations, {"zoo", "aquarium"}),
            (std::vector<std::string>{"animal", "leisure"}));
}

}  // namespace
}  // namespace vostrel::testing
