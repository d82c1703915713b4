// The shipped game-data tables by name, and the English table made of its sections.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/i18n.hpp"
#include "platform/log.hpp"
#include "data/spec_names.hpp"

namespace vostrel::spec {
namespace {

namespace fs = std::filesystem;
using platform::Json;

// The fixtures live in tests/data/lang/, so they are read with an empty root.
platform::Folders fixtureFolders() {
  return platform::Folders::underRoot(fs::temp_directory_path(), VOSTREL_TEST_DATA_DIR);
}

TEST(SpecNames, ModulePaths) {
  struct Case {
    const char* name;
    std::optional<std::string> path;
  } cases[] = {
      {"achievements", "spec/achievements"},
      {"lang.en", "spec/lang/en"},
      {"missions.beta.12", "spec/missions/beta/12"},
      {"", std::nullopt},
      {"lang..en", std::nullopt},
      {"lang.", std::nullopt},
      {".en", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(modulePath(c.name), c.path) << c.name;
  EXPECT_EQ(modulePath("lang.ja", ""), "lang/ja");
  EXPECT_EQ(languageTable("ja"), "lang.ja");
  EXPECT_EQ(kEnglishSections.front(), "names");
  EXPECT_EQ(kEnglishSections.back(), "challenges");
}

TEST(SpecNames, LaterSectionsWin) {
  const Json merged = mergeSections(Json{{"a", "head"}, {"b", "head"}},
                                    {Json{{"b", "names"}, {"c", "names"}}, Json{{"c", "ui"}}});
  EXPECT_EQ(merged, (Json{{"a", "head"}, {"b", "names"}, {"c", "ui"}}));
}

TEST(SpecNames, TheEnglishTableIsItsHeadAndSections) {
  std::vector<std::string> warnings;
  const auto previous = platform::setLogSink([&](std::string_view tag, std::string_view message) {
    if (tag == "WARN") warnings.emplace_back(message);
  });
  auto loaded = loadShipped(fixtureFolders(), "lang.en", "");
  platform::setLogSink(previous);

  ASSERT_TRUE(std::holds_alternative<Json>(loaded));
  const Json& en = std::get<Json>(loaded);
  EXPECT_EQ(en["en"], "English");                // a head entry
  EXPECT_EQ(en["Name:10"], "Goicci");            // a section entry
  EXPECT_EQ(en["HEAD.QUARTER"], "HEAD QUARTER");  // ui comes after names
  EXPECT_EQ(en["Name:20"], "Adam (challenges)");  // challenges is the last section
  EXPECT_EQ(en["base:10"], "Raise your agency rank to open more of H.Q.");  // over the head
  EXPECT_EQ(warnings.size(), kEnglishSections.size() - 3);  // the fixtures hold three

  // Installed, it answers the overlay frames' keys; a key it lacks shows as itself.
  i18n::Texts texts;
  i18n::useLanguage(texts, "en", en);
  const Json agent{{"playerId", 1200}};
  EXPECT_EQ(texts.localize("Agent Id: %(playerId)d", &agent), "Agent Id: 1200");
  EXPECT_EQ(texts.localize("Section Rank Benefits:"), "Section Rank Benefits:");
  EXPECT_EQ(texts.localize("menu:270"), "menu:270");
}

TEST(SpecNames, OtherTablesAndFailures) {
  auto ja = loadShipped(fixtureFolders(), "lang.ja", "");
  ASSERT_TRUE(std::holds_alternative<Json>(ja));
  EXPECT_EQ(std::get<Json>(ja)["day1"], "月曜日");

  struct Case {
    const char* name;
    const char* error;
  } cases[] = {
      {"lang.xx", "module 'spec.lang.xx' not found"},
      {"lang..en", "module 'spec.lang..en' not found"},
      {"missions.beta.12", "module 'spec.missions.beta.12' not found"},
  };
  for (const Case& c : cases) {
    auto loaded = loadShipped(fixtureFolders(), c.name, "");
    ASSERT_TRUE(std::holds_alternative<LoadError>(loaded)) << c.name;
    EXPECT_EQ(std::get<LoadError>(loaded).message, c.error);
  }

  // A file that does not decode says which and where.
  const fs::path dir = fs::temp_directory_path() / ("vostrel-spec-" + std::to_string(::getpid()));
  fs::create_directories(dir / "spec");
  std::ofstream(dir / "spec" / "items.json") << "{\"1\": }";
  auto broken = loadShipped(platform::Folders::underRoot(dir, dir), "items");
  fs::remove_all(dir);
  ASSERT_TRUE(std::holds_alternative<LoadError>(broken));
  EXPECT_EQ(std::get<LoadError>(broken).message.rfind(
                "module 'spec.items' does not decode: spec/items.json:1:", 0),
            0u)
      << std::get<LoadError>(broken).message;
}

}  // namespace
}  // namespace vostrel::spec
