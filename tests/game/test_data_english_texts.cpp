// The English table as it ships: every key the data and the screens ask for has a row, the
// rows keep the lookup's invariants, and the Japanese stub holds its twelve rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/defines.hpp"
#include "core/i18n.hpp"
#include "data/data_file.hpp"
#include "data/lint/lint.hpp"
#include "dev/speclint_options.hpp"
#include "shipped_data.hpp"
#include "util/util_tables.hpp"

namespace vostrel {
namespace {

namespace fs = std::filesystem;
namespace lint = data::lint;
using platform::Json;

const fs::path kShippedRoot = fs::path(VOSTREL_DATA_DIR) / "spec";
const fs::path kRequiredKeys = fs::path(VOSTREL_TEST_DATA_DIR) / "lang" / "required_keys.txt";

std::vector<std::string> requiredKeys() {
  std::ifstream file(kRequiredKeys);
  std::vector<std::string> keys;
  for (std::string key; std::getline(file, key);)
    if (!key.empty()) keys.push_back(key);
  return keys;
}

// The findings about text keys, formatted.
std::vector<std::string> keyFindings(const lint::DataTree& tree,
                                     std::vector<std::string> required = {}) {
  lint::LintOptions options = dev::speclintOptions(false);
  options.requiredTextKeys = std::move(required);
  options.requiredTextKeysFile = "required_keys.txt";
  const lint::Findings findings = lint::lint(tree, options);
  std::vector<std::string> out;
  for (const lint::Finding& finding : findings.all())
    if (finding.message.find("text key \"") != std::string::npos)
      out.push_back(lint::format(finding));
  return out;
}

Json shippedSection(std::string_view section) {
  std::ifstream file(kShippedRoot / "lang" / "en" / (std::string(section) + ".json"));
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  return std::get<Json>(data::readDataFile(text));
}

TEST(TextKeys, TheShippedDataHasARowForEveryKeyItAndTheScreensAskFor) {
  const std::vector<std::string> required = requiredKeys();
  ASSERT_GT(required.size(), 400u);
  const lint::DataTree tree = lint::readTree(kShippedRoot);
  ASSERT_TRUE(tree.files.contains("lang/en.json"));
  EXPECT_EQ(keyFindings(tree, required), std::vector<std::string>{});
}

TEST(TextKeys, AMissingKeyFailsInTheFileThatAsksForIt) {
  // A story line of a mission, from a tree on disk.
  EXPECT_EQ(keyFindings(lint::readTree(fs::path(VOSTREL_TEST_DATA_DIR) / "lint" / "text_keys")),
            std::vector<std::string>{"error missions/beta/20.json: text key \"mission1:20\" has "
                                     "no row in the English table"});

  // Each kind of table names its own keys; the English table is its head and sections merged.
  lint::DataTree tree;
  tree.files = {
      {"lang/en.json", R"({"Name:0": "?", "ItemName:-100": "Calm Winds"})"},
      {"lang/en/names.json", R"({"FullName:0": "?"})"},
      {"characters.json", R"({"0": {}})"},
      {"items.json", R"({"-100": {}})"},
      {"achievements.json", R"([{"id": 1001}])"},
      {"dailyChallenges.json", R"([{"id": 1002}])"},
      {"skills.json", R"({"700010": {}})"},
      {"arcs.json", R"([{"id": 1, "kind": "normal", "name": "FullName:0", "hint": ""}])"},
      {"missionShop.json", R"([{"id": 3, "name": "FullName:0", "hint": "MissionShop:3"}])"},
  };
  EXPECT_EQ(keyFindings(tree, {"day4", "FullName:0"}),
            (std::vector<std::string>{
                "error achievements.json: text key \"AchievementDescription:1001\" has no row in "
                "the English table",
                "error achievements.json: text key \"AchievementName:1001\" has no row in the "
                "English table",
                "error dailyChallenges.json: text key \"DailyChallengeDescription:1002\" has no "
                "row in the English table",
                "error dailyChallenges.json: text key \"DailyChallengeName:1002\" has no row in "
                "the English table",
                "error items.json: text key \"ItemDescription:-100\" has no row in the English "
                "table",
                "error missionShop.json: text key \"MissionShop:3\" has no row in the English "
                "table",
                "error required_keys.txt: text key \"day4\" has no row in the English table",
                "error skills.json: text key \"SkillDescription:700010\" has no row in the "
                "English table",
                "error skills.json: text key \"SkillName:700010\" has no row in the English "
                "table",
            }));

  // Until the English table ships, nothing is asked of it.
  tree.files.erase("lang/en.json");
  EXPECT_EQ(keyFindings(tree, {"day4"}), std::vector<std::string>{});
}

class ShippedTexts : public ::testing::Test {
 protected:
  testing::ShippedData shipped_;
  Json english_ = shipped_.get("lang.en");
};

TEST_F(ShippedTexts, BothRewardKeysReadReward) {
  EXPECT_EQ(english_.at("AchievementReward"), "Reward:");
  EXPECT_EQ(english_.at("DailyChallengeReward"), "Reward:");
}

TEST_F(ShippedTexts, InstalledTheyAnswerTheScreens) {
  // A device set to Japanese gets English: this build supports it alone.
  const std::string code = i18n::startupLanguage({"en"}, std::nullopt, "ja");
  ASSERT_EQ(code, "en");
  i18n::Texts texts;
  i18n::useLanguage(texts, code, shipped_.get(spec::languageTable(code)));

  const Json discount{{"discount", 15}};
  EXPECT_EQ(texts.localize("Crafting costs discounted by %(discount)d%", &discount),
            "Crafting costs discounted by 15%");
  EXPECT_EQ(texts.localize("day4"), "WED");
  EXPECT_EQ(texts.localize("day1"), "SUN");
  EXPECT_EQ(texts.localize("en"), "English");
  EXPECT_EQ(texts.localize("missions.beta.15"), "Follow the Leader");
  EXPECT_EQ(texts.localize("ItemDescription:-300"), "lorem ipsum hoge hoge");
  const i18n::Lookup emptyName = texts.tryLocalize("SkillName:" + std::to_string(C::SKILLS::ATTACK + 13));
  EXPECT_TRUE(emptyName.found);
  EXPECT_EQ(emptyName.text, "");
  for (const std::string_view key : {"Tip:34", "Tip:1", "Notification:reminderDay28"}) {
    const i18n::Lookup tip = texts.tryLocalize(key);
    EXPECT_TRUE(tip.found) << key;
    EXPECT_TRUE(tip.text.ends_with(".") || tip.text.ends_with("!")) << key << ": " << tip.text;
  }
}

TEST_F(ShippedTexts, EveryHeroAttackSkillIsNamedAndShowsItsValue) {
  i18n::Texts texts;
  i18n::useLanguage(texts, "en", english_);
  const Json rankThree{{"val", 30}, {"rank", 3}};
  for (const int hero : C::CHARACTERS::HEROES::ALL) {
    for (int slot = 0; slot < 3; ++slot) {
      const std::string id = std::to_string(C::SKILLS::ATTACK + hero + slot);
      const i18n::Lookup name = texts.tryLocalize("SkillName:" + id);
      EXPECT_TRUE(name.found && !name.text.empty()) << id;
      // The value at the skill's rank, or the rank where the value is not read.
      const std::string written = english_.value("SkillDescription:" + id, "");
      EXPECT_TRUE(written.find("%(val)d") != std::string::npos ||
                  written.find("%(rank)d") != std::string::npos)
          << id << ": " << written;
      const std::string shown = texts.localize("SkillDescription:" + id, &rankThree);
      EXPECT_EQ(shown.find("%("), std::string::npos) << id << ": " << shown;
    }
  }
  EXPECT_EQ(texts.localize("SkillDescription:" + std::to_string(C::SKILLS::ATTACK + 22), &rankThree),
            "30% of Splash Damage around Target");
  EXPECT_EQ(texts.localize("SkillName:" + std::to_string(C::SKILLS::ATTACK)), "-");
}

TEST_F(ShippedTexts, TheMergedTableKeepsTheLookupsInvariants) {
  ASSERT_GT(english_.size(), 600u);
  for (const auto& [key, text] : english_.items()) {
    // A server copy would turn such a key into a number.
    EXPECT_FALSE(util::numericKey(key)) << key;
    ASSERT_TRUE(text.is_string()) << key;
    // Every placeholder closes, in the key and in the text.
    for (const std::string& written : {key, text.get<std::string>()})
      for (auto at = written.find("%("); at != std::string::npos; at = written.find("%(", at + 2))
        EXPECT_NE(written.find(')', at), std::string::npos) << key;
  }
  // Item templates take the answer for a rarity colour as a palette name.
  for (const std::string_view colour : C::ITEMS::RARITY::kColor)
    EXPECT_FALSE(english_.contains(colour)) << colour;
  // The screens' texts stand for themselves, and no later section changes them.
  const Json ui = shippedSection("ui");
  ASSERT_GT(ui.size(), 30u);
  for (const auto& [key, text] : ui.items()) {
    EXPECT_EQ(text, key);
    EXPECT_EQ(english_.at(key), key);
  }
}

TEST_F(ShippedTexts, TheJapaneseStubHoldsTwelveRows) {
  const Json ja = shipped_.get("lang.ja");
  const Json days{"日", "月", "火", "水", "木", "金", "土"};
  EXPECT_EQ(ja.size(), 12u);
  EXPECT_EQ(ja.at("en"), "English");
  EXPECT_EQ(ja.at("ja"), "日本語");
  EXPECT_EQ(ja.at("OK"), "はい");
  EXPECT_EQ(ja.at("Cancel"), "いいえ");
  for (int day = 1; day <= 7; ++day) EXPECT_EQ(ja.at("day" + std::to_string(day)), days[day - 1]);
  // Its rights notice has a key of its own, which no screen asks for.
  EXPECT_FALSE(ja.contains("TOP Rights"));
  // The languages the export hands out are English alone.
  const Json lang = shipped_.get("lang");
  EXPECT_EQ(lang.size(), 1u);
  EXPECT_EQ(lang.at("en"), english_);
}

}  // namespace
}  // namespace vostrel
