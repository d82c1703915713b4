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
  // The tests using these folders only read, so the shared temporary folder serves as the root and
  // nothing needs removing afterwards.
  return platform::Folders::underRoot(fs::temp_directory_path(), VOSTREL_TEST_DATA_DIR);
}

TEST(SpecNames, ModulePaths) {
  // Dots become slashes under "spec". A name with an empty segment has no path, whether the gap is
  // in the middle, at either end or is the whole name.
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
  // The second argument takes the place of "spec", and an empty one leaves no leading slash.
  EXPECT_EQ(modulePath("lang.ja", ""), "lang/ja");
  EXPECT_EQ(languageTable("ja"), "lang.ja");
  // The order matters because later sections win a merge: an entry in "challenges" overrides the
  // same key in every other section.
  EXPECT_EQ(kEnglishSections.front(), "names");
  EXPECT_EQ(kEnglishSections.back(), "challenges");
}

TEST(SpecNames, LaterSectionsWin) {
  // b is in the head and in the first section, c in both sections, so each step of the merge has a
  // key to override. Only a keeps its head value.
  const Json merged = mergeSections(Json{{"a", "head"}, {"b", "head"}},
                                    {Json{{"b", "names"}, {"c", "names"}}, Json{{"c", "ui"}}});
  // The extra parentheses keep the macro from splitting its argument at the commas inside the
  // braces.
  EXPECT_EQ(merged, (Json{{"a", "head"}, {"b", "names"}, {"c", "ui"}}));
}

TEST(SpecNames, TheEnglishTableIsItsHeadAndSections) {
  std::vector<std::string> warnings;
  // The sink is global and writes into a local vector, so it must be put back before this test
  // returns.
  const auto previous = platform::setLogSink([&](std::string_view tag, std::string_view message) {
    if (tag == "WARN") warnings.emplace_back(message);
  });
  auto loaded = loadShipped(fixtureFolders(), "lang.en", "");
  // Restored before the first ASSERT, which returns from the test on failure and would otherwise
  // leave a sink that refers to a dead vector.
  platform::setLogSink(previous);

  ASSERT_TRUE(std::holds_alternative<Json>(loaded));
  const Json& en = std::get<Json>(loaded);
  EXPECT_EQ(en["en"], "English");                // a head entry
  EXPECT_EQ(en["Name:10"], "Goicci");            // a section entry
  EXPECT_EQ(en["HEAD.QUARTER"], "HEAD QUARTER");  // ui comes after names
  EXPECT_EQ(en["Name:20"], "Adam (challenges)");  // challenges is the last section
  EXPECT_EQ(en["base:10"], "Raise your agency rank to open more of H.Q.");  // over the head
  // A section without a file costs one warning and the table is still made from the rest.
  EXPECT_EQ(warnings.size(), kEnglishSections.size() - 3);  // the fixtures hold three

  // Installed, it answers the overlay frames' keys; a key it lacks shows as itself.
  i18n::Texts texts;
  i18n::useLanguage(texts, "en", en);
  // The named placeholder %(playerId)d takes its value from this object by key.
  const Json agent{{"playerId", 1200}};
  EXPECT_EQ(texts.localize("Agent Id: %(playerId)d", &agent), "Agent Id: 1200");
  EXPECT_EQ(texts.localize("Section Rank Benefits:"), "Section Rank Benefits:");
  EXPECT_EQ(texts.localize("menu:270"), "menu:270");
}

TEST(SpecNames, OtherTablesAndFailures) {
  auto ja = loadShipped(fixtureFolders(), "lang.ja", "");
  ASSERT_TRUE(std::holds_alternative<Json>(ja));
  EXPECT_EQ(std::get<Json>(ja)["day1"], "月曜日");

  // The messages say "spec." although the root passed is empty. A name with no path, such as
  // "lang..en", gets the same wording as a missing file.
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
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the file is read.
  std::ofstream(dir / "spec" / "items.json") << "{\"1\": }";
  // The root is left at its default here, so "items" is looked for in spec/items.json.
  auto broken = loadShipped(platform::Folders::underRoot(dir, dir), "items");
  // Removed before the checks, so a failed ASSERT leaves no folder behind.
  fs::remove_all(dir);
  ASSERT_TRUE(std::holds_alternative<LoadError>(broken));
  // rfind with position 0 finds the text only at the very start. The column and the parser's own
  // words after it are left unchecked.
  EXPECT_EQ(std::get<LoadError>(broken).message.rfind(
                "module 'spec.items' does not decode: spec/items.json:1:", 0),
            0u)
      << std::get<LoadError>(broken).message;
}

// A resource folder of its own under the temporary folder, removed at the end.
class ShippedFiles {
 public:
  // Named after the process and the running test, so it can only be made inside a test:
  // current_test_info() is null elsewhere.
  ShippedFiles()
      : dir_(fs::temp_directory_path() /
             ("vostrel-spec-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::create_directories(dir_);
  }
  ~ShippedFiles() { fs::remove_all(dir_); }

  // Makes the parent folders first, so nested paths can be written directly. Writing to an
  // existing path replaces the whole file.
  void write(const std::string& path, const std::string& text) const {
    fs::create_directories((dir_ / path).parent_path());
    std::ofstream(dir_ / path) << text;
  }
  void remove(const std::string& path) const { fs::remove(dir_ / path); }
  // The same folder serves as the root and as the source of shipped files, so loadShipped finds
  // what write put there.
  platform::Folders folders() const { return platform::Folders::underRoot(dir_, dir_); }

 private:
  fs::path dir_;
};

TEST(SpecNames, TheCatalogueJoinsTheSevenListsInOrder) {
  ShippedFiles files;
  for (std::string_view list : kCatalogueLists) {
    const std::string name(list);
    // A list named "story.arcs" goes to spec/missions/story/arcs.json, with the rows
    // "story.arcs.1" and "story.arcs.2". The sid of a row therefore tells its list and its place.
    files.write("spec/" + *modulePath(name, "missions") + ".json",
                "[{\"sid\": \"" + name + ".1\"}, {\"sid\": \"" + name + ".2\"}]");
  }
  // A file with the catalogue's own name is passed over; if it were read, "not.read" would turn up
  // among the sids.
  files.write("spec/missions.json", "[{\"sid\": \"not.read\"}]");
  // An empty list is accepted and adds no rows, so no sid of this list is expected below.
  files.write("spec/missions/tests.json", "[]");

  auto loaded = loadShipped(files.folders(), "missions");
  ASSERT_TRUE(std::holds_alternative<Json>(loaded));
  std::vector<std::string> sids;
  for (const Json& row : std::get<Json>(loaded)) sids.push_back(row.at("sid"));
  EXPECT_EQ(sids, (std::vector<std::string>{"gps.1", "gps.2", "events.1", "events.2", "daily.1",
                                            "daily.2", "pvp.1", "pvp.2", "story.arcsDev.1",
                                            "story.arcsDev.2", "story.arcs.1", "story.arcs.2"}));
  // A list is also a table of its own.
  auto pvp = loadShipped(files.folders(), "missions.pvp");
  ASSERT_TRUE(std::holds_alternative<Json>(pvp));
  EXPECT_EQ(std::get<Json>(pvp).size(), 2u);

  // One missing list fails the whole catalogue, unlike a missing English section, which is only
  // warned about.
  files.remove("spec/missions/story/arcs.json");
  auto missing = loadShipped(files.folders(), "missions");
  ASSERT_TRUE(std::holds_alternative<LoadError>(missing));
  EXPECT_EQ(std::get<LoadError>(missing).message, "module 'spec.missions.story.arcs' not found");

  // This is valid JSON but an object, not an array, so the error differs from that of a missing or
  // undecodable file.
  files.write("spec/missions/story/arcs.json", "{\"sid\": \"beta.1\"}");
  auto notAList = loadShipped(files.folders(), "missions");
  ASSERT_TRUE(std::holds_alternative<LoadError>(notAList));
  EXPECT_EQ(std::get<LoadError>(notAList).message,
            "module 'spec.missions.story.arcs' is no list: spec/missions/story/arcs.json");
}

TEST(SpecNames, LangHoldsTheMergedEnglishTable) {
  auto lang = loadShipped(fixtureFolders(), "lang", "");
  auto en = loadShipped(fixtureFolders(), "lang.en", "");
  ASSERT_TRUE(std::holds_alternative<Json>(lang));
  ASSERT_TRUE(std::holds_alternative<Json>(en));
  // "lang" holds a single entry, "en", whose value is the whole merged table and not just its
  // head.
  EXPECT_EQ(std::get<Json>(lang), (Json{{"en", std::get<Json>(en)}}));

  // With no files at all the error names "lang.en", the table that "lang" is built from, not the
  // name asked for.
  ShippedFiles none;
  auto missing = loadShipped(none.folders(), "lang");
  ASSERT_TRUE(std::holds_alternative<LoadError>(missing));
  EXPECT_EQ(std::get<LoadError>(missing).message, "module 'spec.lang.en' not found");
}

TEST(SpecNames, AShippedFileWithARepeatedKeyIsRefused) {
  ShippedFiles files;
  // The second "startArea" starts on the third line after two spaces, which is the 3:3 in the
  // message. The file is refused, and neither value is picked.
  files.write("spec/missions/beta/12.json",
              "{\n  \"startArea\": \"side\",\n  \"startArea\": \"corner\"\n}");
  auto loaded = loadShipped(files.folders(), "missions.beta.12");
  ASSERT_TRUE(std::holds_alternative<LoadError>(loaded));
  EXPECT_EQ(std::get<LoadError>(loaded).message,
            "module 'spec.missions.beta.12' does not decode: spec/missions/beta/12.json:3:3: "
            "repeated key \"startArea\"");
}

TEST(SpecNames, SidSegments) {
  // A segment may begin with a lower-case letter, a digit or an underscore. A hyphen may come
  // later, even last, so "a-" passes while "a.-x" fails on its second segment.
  struct Case {
    const char* sid;
    bool valid;
  } cases[] = {
      {"beta.12", true},        {"story.main.1-1", true}, {"story_3", true},
      {"tests.test9", true},    {"a-", true},             {"_x.9-_-", true},
      {"", false},              {"a..b", false},          {"-x", false},
      {"a.-x", false},          {"a.", false},            {".a", false},
      {"Beta", false},          {"a/b", false},           {"a b", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isSid(c.sid), c.valid) << c.sid;
}

}  // namespace
}  // namespace vostrel::spec
