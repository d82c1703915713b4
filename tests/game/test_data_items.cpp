// The item table as it ships: every recipe can be crafted, every slot kind has gear, every
// ability an item names is one the battle registers, and every item has its texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/defines.hpp"
#include "data/data_file.hpp"
#include "data/lint/lint.hpp"
#include "shipped_data.hpp"

namespace vostrel::testing {
namespace {

namespace fs = std::filesystem;
namespace K = C::ITEMS::KINDS;
using platform::Json;

// The positive rows: what a player can own. The negative ones stand for the weather.
std::map<int, Json> ownableItems(const Json& table) {
  std::map<int, Json> out;
  for (const auto& [key, row] : table.items())
    if (const int id = std::stoi(key); id > 0) out.emplace(id, row);
  return out;
}

std::vector<int> recipe(const Json& row) {
  std::vector<int> ids;
  for (const Json& id : row["base"])
    if (id.get<int>() != 0) ids.push_back(id.get<int>());
  return ids;
}

// A recipe chain from `id` back to itself, or empty when its recipes all bottom out.
std::vector<int> cycleFrom(int id, const Json& table, std::map<int, int>& state,
                           std::vector<int>& path) {
  enum { kOpen = 1, kDone = 2 };
  if (!table.contains(std::to_string(id)) || state[id] == kDone) return {};
  path.push_back(id);
  if (state[id] == kOpen)  // the loop is the path from the first visit of `id` on
    return {std::ranges::find(path, id), path.end()};
  state[id] = kOpen;
  for (const int part : recipe(table[std::to_string(id)]))
    if (auto cycle = cycleFrom(part, table, state, path); !cycle.empty()) return cycle;
  state[id] = kDone;
  path.pop_back();
  return {};
}

TEST(ShippedItems, EveryRecipeNamesRowsAndNoneNeedsItself) {
  ShippedData data;
  const Json table = data.get("items");
  for (const auto& [id, row] : ownableItems(table)) {
    ASSERT_EQ(row["base"].size(), 5u) << id;
    for (const int part : recipe(row))
      EXPECT_TRUE(table.contains(std::to_string(part))) << id << " needs " << part;
  }
  std::map<int, int> state;
  for (const auto& [id, row] : ownableItems(table)) {
    std::vector<int> path;
    const std::vector<int> cycle = cycleFrom(id, table, state, path);
    ASSERT_TRUE(cycle.empty()) << "a recipe loop: " << ::testing::PrintToString(cycle);
  }
}

// The loop check itself, on a table where 3 needs 2, 2 needs 1 twice and 1 needs 3; 4 leads
// into the loop and 5 needs nothing.
TEST(ShippedItems, ARecipeLoopIsFound) {
  const Json table{{"1", {{"base", {3, 0, 0, 0, 0}}}},
                   {"2", {{"base", {1, 1, 0, 0, 0}}}},
                   {"3", {{"base", {2, 0, 0, 0, 0}}}},
                   {"4", {{"base", {1, 0, 0, 0, 0}}}},
                   {"5", {{"base", {0, 0, 0, 0, 0}}}}};
  struct Case {
    int from;
    std::vector<int> loop;
  };
  const std::vector<Case> cases{{2, {2, 1, 3, 2}}, {4, {1, 3, 2, 1}}, {5, {}}};
  for (const Case& c : cases) {
    std::map<int, int> state;
    std::vector<int> path;
    EXPECT_EQ(cycleFrom(c.from, table, state, path), c.loop) << c.from;
  }
}

TEST(ShippedItems, EverySlotKindHasAnItem) {
  constexpr std::array kKinds{K::NONE,    K::MISC, K::HEAD,   K::FACE,  K::NECK,    K::BODY,
                              K::ARMS,    K::LEGS, K::BELT,   K::FEET,  K::DRUG,    K::GUNS,
                              K::BLADE,   K::MIND, K::GADGET, K::CHARM, K::BULLETS, K::FACILITY,
                              K::GOICCI,  K::ADAM, K::ASTRID, K::FUMA,  K::ALICE,   K::NIKITA,
                              K::LAZARUS, K::KUKU, K::REI};
  ShippedData data;
  std::set<int> shipped;
  for (const auto& [id, row] : ownableItems(data.get("items")))
    shipped.insert(row["kind"].get<int>());
  for (const int kind : kKinds) EXPECT_TRUE(shipped.contains(kind)) << "no item of kind " << kind;
}

// The item skills and gear passives the battle registers, by offset. The grenades and smoke
// (3900 to 4000, 2500) read their tier from `input`; the others take it and ignore it.
constexpr std::array kItemSkills{100,  700,  710,  720,  1000,  1800,  3000, 3500,
                                 3900, 3903, 3904, 3905, 3906,  3907,  3908, 3909,
                                 3910, 3911, 4000, 2500, 10010, 10015, 10020};
constexpr std::array kGearPassives{7100, 7110, 8500, 8510};

TEST(ShippedItems, EveryAbilityIsOneTheBattleRegisters) {
  ShippedData data;
  for (const auto& [id, row] : ownableItems(data.get("items"))) {
    for (const char* field : {"activeAbility", "extraAbility"}) {
      const int offset = row[field]["id"].get<int>() - C::SKILLS::ITEM;
      const int input = row[field]["input"].get<int>();
      if (offset == 0) {
        EXPECT_EQ(input, 0) << id << " " << field << ": no ability, no tier";
        continue;
      }
      EXPECT_NE(std::ranges::find(kItemSkills, offset), kItemSkills.end())
          << id << " " << field << ": item skill " << offset;
      EXPECT_GE(input, 1) << id << " " << field;
      EXPECT_LE(input, 3) << id << " " << field;
    }
    const int gear = row["defaultAbility"]["id"].get<int>() - C::SKILLS::GEAR;
    EXPECT_TRUE(gear == 0 || std::ranges::find(kGearPassives, gear) != kGearPassives.end())
        << id << ": gear passive " << gear;
    if (gear == 0) {
      EXPECT_EQ(row["defaultAbility"]["input"], 0) << id;
    }
    const int extra = row["extraAbility"]["id"].get<int>();
    if (extra != C::SKILLS::ITEM) {
      EXPECT_NE(extra, row["activeAbility"]["id"].get<int>()) << id << ": an extra that never runs";
    }
  }
}

// Uses per battle and the ability used go together: a usable item that does nothing, or an
// ability that can never be used, is a broken row.
TEST(ShippedItems, AnItemIsUsableExactlyWhenItHasAnAbilityToUse) {
  ShippedData data;
  for (const auto& [id, row] : ownableItems(data.get("items"))) {
    const bool usable = row["usableMax"].get<int>() != 0;
    const bool hasAbility = row["activeAbility"]["id"].get<int>() != C::SKILLS::ITEM;
    EXPECT_EQ(usable, hasAbility) << id;
    const int kind = row["kind"].get<int>();
    if (kind == K::NONE || kind == K::FACILITY) {
      EXPECT_FALSE(usable) << id << ": never equipped";
    }
  }
}

// Every item can be had: bought (a price), or crafted from a recipe.
TEST(ShippedItems, EveryItemIsForSaleOrCanBeCrafted) {
  ShippedData data;
  for (const auto& [id, row] : ownableItems(data.get("items")))
    EXPECT_TRUE(row["price"].get<int>() > 0 || !recipe(row).empty()) << id;
}

TEST(ShippedItems, TheExtinguishersUsesMatchWhatTheirDescriptionsSay) {
  struct Case {
    int id;
    int usableMax;
    std::string ending;
  };
  const std::vector<Case> cases{{100, 1, "One use per mission."},
                                {101, 3, "Three uses per mission."}};
  ShippedData data;
  const Json items = data.get("items");
  const Json english = data.get("lang.en");
  for (const Case& c : cases) {
    const Json& row = items[std::to_string(c.id)];
    EXPECT_EQ(row["usableMax"], c.usableMax) << c.id;
    EXPECT_EQ(row["activeAbility"]["id"], C::SKILLS::ITEM + 100) << c.id << " puts out fires";
    const std::string text = english["ItemDescription:" + std::to_string(c.id)].get<std::string>();
    EXPECT_TRUE(text.ends_with(c.ending)) << c.id << ": " << text;
  }
  EXPECT_EQ(english["ItemDescription:200"], "lorem ipsum hoge hoge");
}

TEST(ShippedItems, EveryItemHasItsNameAndDescription) {
  ShippedData data;
  const Json english = data.get("lang.en");
  for (const auto& [id, row] : ownableItems(data.get("items")))
    for (const std::string prefix : {"ItemName:", "ItemDescription:"}) {
      const std::string key = prefix + std::to_string(id);
      ASSERT_TRUE(english.contains(key)) << key;
      EXPECT_FALSE(english[key].get<std::string>().empty()) << key;
    }
}

// Item ids named anywhere in a decoded file: rewards ({item}, {itemId}), drops, item
// triggers and their filters, and requirement lists.
void collectItemIds(const Json& value, std::set<int>& out) {
  const auto add = [&](const Json& id) {
    if (id.is_number_integer())
      out.insert(id.get<int>());
    else if (id.is_object() && id.contains("id") && id["id"].is_number_integer())
      out.insert(id["id"].get<int>());
  };
  if (value.is_array()) {
    for (const Json& entry : value) collectItemIds(entry, out);
    return;
  }
  if (!value.is_object()) return;
  for (const auto& [key, inner] : value.items()) {
    if (key == "item" || key == "itemId" || key == "targetItemId")
      add(inner);
    else if (key == "requiredItemIds" && inner.is_array())
      for (const Json& id : inner) add(id);
    collectItemIds(inner, out);
  }
}

TEST(ShippedItems, ItemIdsAreFoundWhereverTheDataNamesThem) {
  const Json file = Json::parse(R"({
    "rewards": [{"cash": 10}, {"item": 999}],
    "tokens": {"placed": [{"charId": 20010, "drop": {"itemId": 5}}]},
    "triggers": {"1": {"itemId": 100}, "2": {"targetItemId": 102}},
    "catalogue": [{"requiredItemIds": [-201, 7]}]
  })");
  std::set<int> ids;
  collectItemIds(file, ids);
  EXPECT_EQ(ids, (std::set<int>{-201, 5, 7, 100, 102, 999}));
}

constexpr int kHighestBadge = -1000;  // ids at or below it are the check-in badge

TEST(ShippedItems, EveryItemAnotherTableNamesHasARow) {
  ShippedData data;
  const Json items = data.get("items");
  const data::lint::DataTree tree = data::lint::readTree(fs::path(VOSTREL_DATA_DIR) / "spec");
  ASSERT_TRUE(tree.files.contains("items.json"));
  for (const auto& [path, text] : tree.files) {
    if (path == "items.json" || path.starts_with("lang")) continue;
    auto decoded = data::readDataFile(text);
    ASSERT_TRUE(std::holds_alternative<Json>(decoded)) << path;
    std::set<int> ids;
    collectItemIds(std::get<Json>(decoded), ids);
    for (const int id : ids) {
      if (id <= kHighestBadge) continue;  // badges are always held and need no row of their own
      EXPECT_TRUE(items.contains(std::to_string(id))) << path << " names item " << id;
    }
  }
}

}  // namespace
}  // namespace vostrel::testing
