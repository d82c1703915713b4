// The AI profiles: the shipped rows, the loader's refusals by table, row and field, and a
// server copy's gaps filled from the shipped table so the AI never reads a missing field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/defines_battle.hpp"
#include "data/ai_profile.hpp"
#include "data/game_tables.hpp"
#include "shipped_data.hpp"
#include "support/capture.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::testing {
namespace {

using data::AiProfile;
using data::AiProfiles;
using platform::Json;
namespace Types = C::AI::TYPES;

// Loads the shipped table for the tests to compare against. ADD_FAILURE only records the loader's
// message and carries on; std::get then throws on the error, so a broken table ends the test with
// its reason already reported.
AiProfiles shippedProfiles() {
  ShippedData data;
  auto loaded = AiProfiles::load(data.get("ai"));
  if (const auto* error = std::get_if<data::DataError>(&loaded)) ADD_FAILURE() << error->what();
  return std::get<AiProfiles>(std::move(loaded));
}

// A row with the fields the loader insists on, each target's point equal to its number. Fields
// such as needsFocusFactor are left out, and the loader accepts that without noting a gap. Tests
// break one field of this row at a time.
Json row(double focusPoint = 25) {
  Json targets = Json::object();
  for (int t = 1; t <= AiProfile::kTargetTypes; ++t) targets[std::to_string(t)] = {{"point", t}};
  return {{"focusPoint", focusPoint}, {"focusHpRatio", 0.5}, {"assistPoint", 100},
          {"moveTargetPoint", 100}, {"throwPoint", 0},    {"trapEffect", 0},
          {"target", targets}};
}

TEST(AiProfile, TheFourGivenRowsShipAsGiven) {
  const AiProfiles profiles = shippedProfiles();
  struct Given {
    int id;
    double focusPoint, focusHpRatio, needsFocusFactor, assistPoint;
    // Points by target type, starting at type 1, so index 4 holds the point of type 5.
    std::array<double, 7> target;
    double boardEffect, ignoreExplosive;
  };
  const Given given[] = {
      {Types::VARMINT, 25, 0.5, 3, 100, {1000, 1000, 100, 200, 500, 0, 0}, 0, 1},
      {Types::OPPORTUNIST, 25, 0.3, 3, 200, {1000, 1000, 0, 100, 100, 0, 0}, 1, 0},
      {Types::SUICIDE, 10, 0, 1, 0, {1000, 500, 2000, 100, 5000, 0, 0}, 0, 1},
      {Types::CHALLENGER, 25, 0.2, 3, 100, {100, 100, 2000, 100, 1000, 0, 0}, 1, 0},
  };
  for (const Given& g : given) {
    const AiProfile* p = profiles.find(g.id);
    ASSERT_NE(p, nullptr) << g.id;
    EXPECT_EQ(p->focusPoint, g.focusPoint) << g.id;
    EXPECT_EQ(p->focusHpRatio, g.focusHpRatio) << g.id;
    EXPECT_EQ(p->needsFocusFactor, g.needsFocusFactor) << g.id;
    // The same for all four rows, like moveTargetPoint and longRange, and therefore not a column
    // of the table.
    EXPECT_EQ(p->needsAssistFactor, 3) << g.id;
    EXPECT_EQ(p->assistPoint, g.assistPoint) << g.id;
    EXPECT_EQ(p->moveTargetPoint, 100) << g.id;
    EXPECT_EQ(p->target, g.target) << g.id;
    EXPECT_EQ(p->boardEffect, g.boardEffect) << g.id;
    EXPECT_EQ(p->ignoreExplosive, g.ignoreExplosive) << g.id;
    EXPECT_EQ(p->longRange, 0) << g.id;
  }
}

TEST(AiProfile, TheOtherNineRowsHaveTheirCharacter) {
  const AiProfiles profiles = shippedProfiles();
  // The four given rows and these nine, so a row added or dropped shows up here.
  EXPECT_EQ(profiles.rows().size(), 13u);
  // Weighs no target at all, and with a focus ratio of 1 it has no share of health above which
  // focusing is ruled out by the range of that field.
  const AiProfile& panic = profiles.profile(Types::PANIC);
  EXPECT_EQ(panic.focusHpRatio, 1);
  for (int t = 1; t <= AiProfile::kTargetTypes; ++t) EXPECT_EQ(panic.point(t), 0) << t;
  const AiProfile& berserk = profiles.profile(Types::BERSERK);
  EXPECT_EQ(berserk.focusPoint, 0);
  EXPECT_EQ(berserk.assistPoint, 0);
  EXPECT_GE(berserk.point(C::AI::TARGET_TYPE::KO), 1000);
  EXPECT_GT(profiles.profile(Types::LONGRANGEMOVE).longRange, 0);
  // Both long-range profiles keep their distance; the ambush weight is what separates the one that
  // moves from the one that stays.
  EXPECT_EQ(profiles.profile(Types::LONGRANGEMOVE).ambush, 0);
  EXPECT_GT(profiles.profile(Types::LONGRANGESTAY).longRange, 0);
  EXPECT_GT(profiles.profile(Types::LONGRANGESTAY).ambush, 0);
  EXPECT_GT(profiles.profile(Types::AMBUSH).ambush, 0);
  EXPECT_GT(profiles.profile(Types::AMBUSH).point(C::AI::TARGET_TYPE::AMBUSH), 0);
  EXPECT_GT(profiles.profile(Types::MOTION).point(C::AI::TARGET_TYPE::MOVE), 0);
  EXPECT_GT(profiles.profile(Types::ASSISTANT).assistPoint,
            profiles.profile(Types::OPPORTUNIST).assistPoint);

  AiProfile elite = profiles.profile(Types::ELITE);
  EXPECT_EQ(elite.crossFire, 1);
  elite.crossFire = 0;
  // ELITE aims, focuses and assists just as CHALLENGER does, so changing one of these values in
  // either row means changing both.
  const AiProfile& challenger = profiles.profile(Types::CHALLENGER);
  EXPECT_EQ(elite.target, challenger.target);
  EXPECT_EQ(elite.focusPoint, challenger.focusPoint);
  EXPECT_EQ(elite.focusHpRatio, challenger.focusHpRatio);
  EXPECT_EQ(elite.assistPoint, challenger.assistPoint);

  // A HITANDAWAY unit plays LONGRANGEMOVE when it has not just attacked a target, so the two rows
  // have to agree on targets, range and focus.
  const AiProfile& hit = profiles.profile(Types::HITANDAWAY);
  const AiProfile& move = profiles.profile(Types::LONGRANGEMOVE);
  EXPECT_EQ(hit.target, move.target);
  EXPECT_EQ(hit.longRange, move.longRange);
  EXPECT_EQ(hit.focusHpRatio, move.focusHpRatio);
}

TEST(AiProfile, ARefusedTableNamesTableRowAndField) {
  struct Case {
    const char* what;
    Json table;
    std::string message;
  };
  // Each broken row differs from a valid one in a single field, so the message can only be about
  // that field.
  Json wrongKind = row();
  wrongKind["focusPoint"] = "lots";
  Json ratio = row();
  ratio["focusHpRatio"] = 2;
  Json target = row();
  target["target"]["3"]["point"] = "x";
  Json missing = row();
  missing.erase("assistPoint");
  Json noTarget = row();
  noTarget["target"].erase("7");
  const Case cases[] = {
      {"no object", Json::array(), "ai: expected an object keyed by AI type"},
      {"a bad key", {{"one", row()}}, "ai one: expected an AI type, a whole number of at least 0"},
      {"a wrong kind", {{"1", wrongKind}}, "ai 1: focusPoint: expected a number"},
      {"a ratio above 1", {{"2", ratio}}, "ai 2: focusHpRatio: expected a number from 0 to 1"},
      {"a target's point", {{"4", target}}, "ai 4: target.3.point: expected a number"},
      {"a missing field", {{"1", missing}}, "ai 1: assistPoint: missing"},
      {"a missing target", {{"5", noTarget}}, "ai 5: target.7.point: missing"},
  };
  for (const Case& c : cases) {
    // This form of load gets no shipped table to fall back on, so the first gap or wrong value
    // refuses the whole table.
    const auto loaded = AiProfiles::load(c.table);
    const auto* error = std::get_if<data::DataError>(&loaded);
    ASSERT_NE(error, nullptr) << c.what;
    // The whole text is compared, because table, row and field path are what lead to the faulty
    // entry: "ai 4: target.3.point" is row 4, target 3.
    EXPECT_EQ(error->what(), c.message) << c.what;
  }
}

TEST(AiProfile, AServerCopysGapsTakeTheShippedValuesEachNoted) {
  const AiProfiles shipped = shippedProfiles();
  Json copy = Json::object();
  // The value 99 differs from the shipped 25, so the copy's own value can be told from a filled
  // one.
  Json varmint = row(99);
  varmint.erase("assistPoint");
  varmint["target"].erase("5");
  // The copy has this one row, so the other twelve must come whole from the shipped table.
  copy[std::to_string(Types::VARMINT)] = varmint;
  std::vector<data::DataError> filled;
  auto loaded = AiProfiles::load(copy, shipped, filled);
  ASSERT_TRUE(std::holds_alternative<AiProfiles>(loaded));
  const AiProfiles& profiles = std::get<AiProfiles>(loaded);
  const AiProfile& v = profiles.profile(Types::VARMINT);
  EXPECT_EQ(v.focusPoint, 99) << "the copy's own value";
  EXPECT_EQ(v.assistPoint, 100) << "the shipped value";
  EXPECT_EQ(v.point(C::AI::TARGET_TYPE::HATE), 500);
  EXPECT_EQ(profiles.profile(Types::PANIC).focusHpRatio, 1) << "a whole row from the shipped";
  EXPECT_EQ(profiles.rows().size(), 13u);
  // Later missing rows are noted too, so only a minimum is asked for. The first three show the
  // order: the gaps inside row 1, then row 2 as a whole.
  ASSERT_GE(filled.size(), 3u);
  EXPECT_EQ(filled[0].what(), "ai 1: assistPoint: missing; the shipped value is used");
  EXPECT_EQ(filled[1].what(), "ai 1: target.5.point: missing; the shipped value is used");
  EXPECT_EQ(filled[2].what(), "ai 2: missing; the shipped row is used");

  // A row nothing ships can fill in must be whole.
  Json unknown = row();
  unknown.erase("focusPoint");
  std::vector<data::DataError> more;
  // No shipped row has the id 77, so the gap can't be filled and the load fails, even though a
  // shipped table was given.
  const auto refused = AiProfiles::load(Json{{"77", unknown}}, shipped, more);
  ASSERT_TRUE(std::holds_alternative<data::DataError>(refused));
  EXPECT_EQ(std::get<data::DataError>(refused).what(), "ai 77: focusPoint: missing");
}

TEST(AiProfile, AnIdWithNoRowPlaysVarmint) {
  const AiProfiles shipped = shippedProfiles();
  // Same address: an unknown id gets the VARMINT row itself and not a copy.
  EXPECT_EQ(&shipped.profile(999), shipped.find(Types::VARMINT));
  // An empty object loads without an error but has no VARMINT row either. The profile then comes
  // from values built into the code, which must match the shipped VARMINT targets and its focus
  // ratio of 0.5.
  const auto empty = AiProfiles::load(Json::object());
  const AiProfile& fixed = std::get<AiProfiles>(empty).profile(Types::OPPORTUNIST);
  EXPECT_EQ(fixed.target, shipped.find(Types::VARMINT)->target);
  EXPECT_EQ(fixed.focusHpRatio, 0.5);
}

TEST(AiProfile, TheGameTablesFillAServerCopyWithAWarning) {
  assets::testing::AssetTree tree;
  const auto file = tree.folders().base(platform::Folder::Resource) / "spec" / "ai.json";
  std::filesystem::create_directories(file.parent_path());
  // The shipped table of this test: two rows in a temporary tree, with focus points 25 and 30 that
  // differ from the server's 40.
  std::ofstream(file) << Json{{"1", row(25)}, {"2", row(30)}}.dump();
  SpecMaster spec{tree.folders()};
  data::GameTables tables{spec};
  Json server{{"1", row(40)}};
  // The server copy now has two gaps, one field of row 1 and the whole of row 2, and each should
  // bring one warning.
  server["1"].erase("throwPoint");
  (void)spec.update("ai", server);
  // Starts after the update, so the two lines counted below come from reading the profiles and not
  // from storing the copy.
  platform::testing::LogCapture log("WARN");
  const AiProfiles* profiles = tables.aiProfiles();
  ASSERT_NE(profiles, nullptr);
  EXPECT_EQ(profiles->profile(1).focusPoint, 40);
  EXPECT_EQ(profiles->profile(2).focusPoint, 30);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(log.lines[0].find("ai 1: throwPoint: missing"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[1].find("ai 2: missing; the shipped row"), std::string::npos)
      << log.lines[1];
  // The same pointer comes back, so a caller's earlier pointer stays good over a second call and
  // the gaps are not filled again.
  EXPECT_EQ(tables.aiProfiles(), profiles) << "read once";
}

}  // namespace
}  // namespace vostrel::testing
