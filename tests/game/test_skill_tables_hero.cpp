// The hero attack skills as registered and shipped, against the rows the design text gives
// (tests/data/skill_tables/hero_attack_skills.json): each hero's three ids, their specs field
// by field, their names and banners, and the values the text caps at the skill's rank.
#include <gtest/gtest.h>

#include <set>

#include "attack_skill_fixture.hpp"
#include "platform/files.hpp"
#include "shipped_data.hpp"
#include "transcribed_skills.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;
namespace tables = skill_tables;

// A capped skill ships one value for each rank, with rank 1 at index 0.
constexpr int kRanks = 5;
constexpr int kSkillsPerHero = 3;
// The fields a hero skill's spec may carry; the text gives every one it sets.
const std::set<std::string> kSpecFields{"target", "filter", "reach", "conditions",
                                        "damageRatioTable", "lethalRatioTable"};

// Rows store only the offset from the ATTACK base, so a row with offset 41 stands for the id
// ATTACK + 41.
int idOf(const Json& row) { return C::SKILLS::ATTACK + row["offset"].get<int>(); }

// Returns one message per mismatch and an empty list when spec and row agree. A field absent from
// either side is read as null, so absence on both sides agrees and absence on one is reported. The
// spec must hold a conditions object, which is read without a check.
std::vector<std::string> differences(const Json& row, const Json& spec) {
  std::vector<std::string> out;
  const auto expect = [&](const std::string& field, const Json& text, const Json& code) {
    if (text != code)
      out.push_back(field + ": " + text.dump() + " in the text, " + code.dump() + " in the code");
  };
  // The spec is const, and indexing a const Json by a key it lacks is undefined, hence the
  // contains test.
  const auto field = [&](const char* name) { return spec.contains(name) ? spec[name] : Json(); };
  expect("target", tables::target(row), field("target"));
  expect("filter", tables::filter(row), field("filter"));
  expect("reach", tables::reach(row), field("reach"));
  expect("self condition", tables::selfCondition(row), spec["conditions"].value("self", Json()));
  expect("other condition", C::EFFECTS::CONDITIONS::NONE,
         spec["conditions"].value("other", Json()));
  for (const char* table : {"damageRatioTable", "lethalRatioTable"})
    expect(table, row.value(table, Json()), field(table));
  // The comparisons above look only at the fields they name. This pass goes the other way and
  // reports a field the spec sets beyond them, such as a rate.
  for (const auto& [name, value] : spec.items())
    if (!kSpecFields.contains(name)) out.push_back(name + ": set in the code, not in the text");
  return out;
}

TEST(SkillTablesHero, TheTextsRowsAreEachHerosThreeSkillsInOrder) {
  const Json& rows = tables::heroRows();
  std::vector<int> text;
  for (const Json& row : rows) {
    text.push_back(idOf(row));
    const std::optional<int> hero = mdtables::names::hero(row["hero"].get<std::string>());
    ASSERT_TRUE(hero) << row["hero"];
    // A hero's number is the offset of its first skill: a hero numbered 40 may own 40, 41 and 42
    // and nothing else.
    const int n = row["offset"].get<int>() - *hero;
    EXPECT_TRUE(n >= 0 && n < kSkillsPerHero) << row["offset"];
  }
  const auto ids = battle::skills::heroAttackIds();
  // Comparing vectors, not sets, makes a wrong order or a repeated id fail too.
  EXPECT_EQ(text, std::vector<int>(ids.begin(), ids.end()));
}

TEST(SkillTablesHero, EverySpecFieldIsTheTexts) {
  SkillBench bench({"SE"});
  for (const Json& row : tables::heroRows()) {
    SCOPED_TRACE(row["offset"].get<int>());
    ASSERT_TRUE(bench.table.contains(idOf(row)));
    for (const std::string& difference : differences(row, bench.table.at(idOf(row)).spec))
      ADD_FAILURE() << difference;
  }
}

TEST(SkillTablesHero, EachSkillFirstShowsItsBanner) {
  for (const Json& row : tables::heroRows()) {
    SCOPED_TRACE(row["offset"].get<int>());
    // A new bench for each row keeps the calls of earlier skills out of this search.
    SkillBench bench({"SE"});
    Character& source = *bench.world.mover;
    Character& target = bench.world.at(2, 1);
    const int id = idOf(row);
    EXPECT_EQ(bench.fire(id, source, &target, {&target}, bench.effectOf(id, 1)), 1);
    // The closing space ends the id, so unit 1 does not match a line for unit 12.
    const std::string banner = "displayBanner " + std::to_string(source.getId()) + " ";
    const auto& calls = bench.world.presenter.calls;
    const auto first = std::find_if(calls.begin(), calls.end(), [&](const std::string& line) {
      return line.rfind(banner, 0) == 0;
    });
    ASSERT_NE(first, calls.end());
    // The compared piece runs one character past the banner and must end in a space, so a longer
    // banner that merely begins with the text's words fails.
    EXPECT_EQ(first->substr(banner.size(), row["banner"].get<std::string>().size() + 1),
              row["banner"].get<std::string>() + " ");
  }
}

TEST(SkillTablesHero, NamesAreTheTextsWhereItGivesThem) {
  const std::string file = std::string(VOSTREL_DATA_DIR) + "/spec/lang/en/abilities.json";
  // An unreadable file becomes an empty object, and each lookup below then fails by name instead
  // of the parse throwing.
  const Json names = Json::parse(platform::readFile(file).value_or("{}"));
  int named = 0;
  for (const Json& row : tables::heroRows()) {
    if (!row.contains("name")) continue;
    ++named;
    EXPECT_EQ(names.value("SkillName:" + std::to_string(idOf(row)), ""), row["name"])
        << row["offset"];
  }
  // Without this the test would pass having compared nothing.
  EXPECT_GT(named, 0);
}

// Where the text caps a skill's value at its rank, the shipped value at rank r is at most r.
TEST(SkillTablesHero, ValuesTheTextCapsAtTheRankKeepTheCap) {
  ShippedData data;
  const Json skills = data.get("skills");
  int capped = 0;
  for (const Json& row : tables::heroRows()) {
    if (!row["valueAtMostRank"].get<bool>()) continue;
    ++capped;
    const std::string id = std::to_string(idOf(row));
    SCOPED_TRACE(id);
    ASSERT_TRUE(skills.contains(id));
    const Json& values = skills[id]["values"];
    // The size is settled before indexing; rank 3, for instance, reads values[2], which may be at
    // most 3.
    ASSERT_EQ(values.size(), static_cast<std::size_t>(kRanks));
    for (int rank = 1; rank <= kRanks; ++rank)
      EXPECT_LE(values[rank - 1].get<double>(), rank) << "rank " << rank;
  }
  EXPECT_EQ(capped, 2);  // the shuriken's units and the lightning's links
}

}  // namespace
}  // namespace vostrel::testing
