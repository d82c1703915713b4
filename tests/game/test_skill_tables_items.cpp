// The item kinds, the environment pseudo-items and the item skills against the tables the
// design text gives (tests/data/skill_tables/items.json and item_skills.json): kind values and
// slot texts, the pseudo-items shipped with their names, the per-input tables of the specs,
// the cell each active picks, and what each area grenade and gear passive does.
#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/skills/item_skills.hpp"
#include "battle/units/skill_ids.hpp"
#include "battle/units/status_names.hpp"
#include "shipped_data.hpp"
#include "transcribed_skills.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;
using battle::Status;
using battle::skill_ids::gear;
using battle::skill_ids::item;
namespace tables = skill_tables;

Status statusNamed(const Json& name) {
  const std::optional<Status> status = battle::statusByName(name.get<std::string>());
  if (!status) ADD_FAILURE() << "no status " << name;
  return status.value_or(Status::Amnesia);
}

// The item family on an open board; the mover uses the item.
struct ItemRun {
  explicit ItemRun(const std::vector<std::string>& rows) : world(rows) {
    world.mission.spawn = [this](const TokenSpec& spec) {
      Character& unit = world.build(spec);
      world.place(unit, *spec.i, *spec.j);
      return &unit;
    };
  }
  int fire(int id, int input) {
    platform::Json record = table.at(id).spec;
    record["id"] = id;
    record["input"] = input;
    effect = battle::Effect::fromRecord(record);
    battle::SkillCall call{*world.mover, nullptr, {}, effect, results};
    int completions = 0;
    table.at(id).apply(call, [&completions] { ++completions; });
    world.settle();
    return completions;
  }
  void pick(int i, int j) { world.picker.picks.push_back({Cell{i, j}, &world.at(i, j)}); }

  UnitWorld world;
  battle::skills::SkillTable table = battle::skills::itemSkills({world.presenter});
  battle::ActionResults results;
  battle::Effect effect;
};

const std::vector<std::string> kOpenBoard{".....", ".S...", "....."};

TEST(SkillTablesItems, KindsHaveTheTextsValuesAndSlotTexts) {
  const Json& kinds = tables::items()["kinds"];
  ASSERT_FALSE(kinds.empty());
  for (const Json& kind : kinds) {
    SCOPED_TRACE(kind["name"].get<std::string>());
    const std::optional<int> value = mdtables::names::itemKind(kind["name"].get<std::string>());
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, kind["value"]);
    if (kind["text"].is_null()) {
      EXPECT_THROW((void)C::ITEMS::KINDS::TEXT(*value), std::out_of_range);
    } else {
      EXPECT_EQ(std::string(C::ITEMS::KINDS::TEXT(*value)), kind["text"]);
    }
  }
}

TEST(SkillTablesItems, EveryPseudoItemShipsWithItsName) {
  ShippedData data;
  const Json rows = data.get("items");
  const std::string file = std::string(VOSTREL_DATA_DIR) + "/spec/lang/en/items.json";
  const Json names = Json::parse(platform::readFile(file).value_or("{}"));
  for (const Json& pseudo : tables::items()["pseudoItems"]) {
    const std::string id = std::to_string(pseudo["id"].get<int>());
    SCOPED_TRACE(id);
    ASSERT_TRUE(rows.contains(id));
    EXPECT_EQ(rows[id]["kind"], C::ITEMS::KINDS::NONE);
    EXPECT_EQ(rows[id]["price"], 0);
    EXPECT_EQ(names.value("ItemName:" + id, ""), pseudo["name"]);
  }
}

// A per-input table is in the spec of exactly the entries the text lists, with its values.
TEST(SkillTablesItems, InputTablesAreInTheSpecsTheTextNames) {
  const ItemRun run(kOpenBoard);
  for (const auto& [field, table] : tables::itemSkills()["inputTables"].items()) {
    std::set<int> listed;
    for (const Json& offset : table["entries"]) listed.insert(item(offset.get<int>()));
    for (const auto& [id, entry] : run.table) {
      SCOPED_TRACE(field + " of " + std::to_string(id));
      if (listed.contains(id)) {
        EXPECT_EQ(entry.spec.value(field, Json()), table["values"]);
      } else {
        EXPECT_FALSE(entry.spec.contains(field));
      }
    }
  }
}

// Each active asks for the cell the text says, at each input; with none picked it ends.
TEST(SkillTablesItems, EachActivePicksTheCellTheTextSays) {
  const Json& inputTables = tables::itemSkills()["inputTables"];
  for (const Json& active : tables::itemSkills()["actives"]) {
    for (int input = 1; input <= 3; ++input) {
      const int offset = active["offset"].get<int>();
      SCOPED_TRACE(std::to_string(offset) + " input " + std::to_string(input));
      ItemRun run(kOpenBoard);
      ASSERT_TRUE(run.table.contains(item(offset)));
      EXPECT_EQ(run.fire(item(offset), input), 1);
      std::vector<std::string> expected;
      if (active["picks"] != "user") {
        const Json& range = active["range"];
        const Json reach =
            range.is_string() ? inputTables[range.get<std::string>()]["values"][input - 1] : range;
        expected.push_back((active["picks"] == "ally" ? "selectAlly " : "selectAny ") +
                           std::to_string(reach.get<int>()));
      }
      EXPECT_EQ(run.world.picker.calls, expected);
    }
  }
}

// Every unit of the 3x3 area gets an entry of the grenade's kind and piercing and, before any
// damage, the grenade's status.
TEST(SkillTablesItems, AreaGrenadesHaveTheTextsKindPiercingAndStatus) {
  for (const Json& grenade : tables::itemSkills()["areaGrenades"]) {
    const int offset = grenade["offset"].get<int>();
    SCOPED_TRACE(offset);
    ItemRun run({".....", ".SEE.", "....."});
    Character& centre = run.world.at(3, 2);
    if (grenade.contains("remove")) centre.make(statusNamed(grenade["remove"]));
    run.world.settle();
    run.pick(3, 2);
    ASSERT_EQ(run.fire(item(offset), 1), 1);
    ASSERT_EQ(run.results.damageList.size(), 3u);  // the centre, its neighbour and the user
    for (const battle::DamageEntry& entry : run.results.damageList) {
      EXPECT_EQ(entry.kind, tables::damageKind(grenade["kind"].get<std::string>()));
      EXPECT_EQ(entry.piercing, grenade["piercing"].get<double>());
    }
    EXPECT_EQ(centre.getDamage(), 0);
    if (grenade.contains("make")) {
      EXPECT_TRUE(centre.is(statusNamed(grenade["make"])));
    }
    if (grenade.contains("remove")) {
      EXPECT_FALSE(centre.is(statusNamed(grenade["remove"])));
    }
    EXPECT_EQ(centre.isDelta(), grenade.contains("modifier"));
  }
}

TEST(SkillTablesItems, GearPassivesRemoveAndMakeTheTextsStatuses) {
  for (const Json& passive : tables::itemSkills()["gearPassives"]) {
    const int offset = passive["offset"].get<int>();
    SCOPED_TRACE(offset);
    ItemRun run(kOpenBoard);
    Character& wearer = *run.world.mover;
    for (const Json& name : passive["removes"]) {
      wearer.make(statusNamed(name), record({{"inherent", true}, {"duration", false}}));
      ASSERT_TRUE(wearer.is(statusNamed(name))) << name;
    }
    EXPECT_EQ(run.fire(gear(offset), 1), 1);
    for (const Json& name : passive["removes"]) EXPECT_FALSE(wearer.is(statusNamed(name))) << name;
    for (const Json& name : passive["makes"]) EXPECT_TRUE(wearer.is(statusNamed(name))) << name;
  }
}

}  // namespace
}  // namespace vostrel::testing
