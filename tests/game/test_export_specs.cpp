/*
 * Runs the spec export over a fixture tree and holds its bundles, hashes, console lines and stop
 * messages to fixed expectations. Tests of content call buildSpecBundles and decode the two texts
 * in memory, while tests of files call exportSpecs into a scratch folder and read the results
 * back. Where an input has to be spoiled, the tree is first copied to a scratch root, so the
 * shared fixture stays as it is for the other tests. Old outputs are put into the output folder
 * beforehand to show whether a stopped run touched them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>

#include "data/export/spec_export.hpp"
#include "export_scratch.hpp"
#include "platform/crypto.hpp"
#include "platform/json.hpp"

namespace {

namespace fs = std::filesystem;
namespace ex = vostrel::data::exporting;
using platform::Json;
using vostrel::test::ExportScratch;
using vostrel::test::readAll;

// VOSTREL_TEST_DATA_DIR comes from the build. kTree is built from kExportData at start-up, so the
// two must stay in this order.
const fs::path kExportData = fs::path(VOSTREL_TEST_DATA_DIR) / "export";
const fs::path kTree = kExportData / "tree";
// Neither old text is valid JSON, so an output left alone cannot be mistaken for an exported
// bundle.
constexpr std::string_view kOldSpecs = "old specs";
constexpr std::string_view kOldMissions = "old missions";

// An ASSERT cannot be used in a function that returns a value, so a text that does not decode is
// reported here and a null Json is returned. The caller then runs on and fails in its own checks
// instead of std::get throwing.
Json decoded(const std::string& text) {
  auto value = platform::decodeJson(text);
  EXPECT_TRUE(std::holds_alternative<Json>(value)) << text;
  return std::holds_alternative<Json>(value) ? std::get<Json>(value) : Json();
}

TEST(SpecExport, WritesTheBundlesByteForByteAndAgainTheSame) {
  ExportScratch out("specs-golden");
  // The second run finds the first run's bundles in the folder, so it also shows that existing
  // outputs can be replaced.
  for (int run = 0; run < 2; ++run) {
    std::ostringstream console;
    ASSERT_EQ(ex::exportSpecs(kTree, out.path(), console), std::nullopt);
    EXPECT_EQ(readAll(out.path() / "specs.json"), readAll(kExportData / "expected/specs.json"));
    EXPECT_EQ(readAll(out.path() / "missions.json"),
              readAll(kExportData / "expected/missions.json"));
  }
  // Only the two bundles are left: no temporary file stays behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(out.path()), fs::directory_iterator()), 2);
}

TEST(SpecExport, HashesAreTheDigestsOfTheTextsTheyCover) {
  std::ostringstream console;
  auto built = ex::buildSpecBundles(kTree, console);
  ASSERT_TRUE(std::holds_alternative<ex::SpecBundles>(built)) << std::get<std::string>(built);
  const auto& bundles = std::get<ex::SpecBundles>(built);

  const Json specs = decoded(bundles.specs);
  // Collects the table digests in the order of kExportTables. The bundle's hash is the digest of
  // this joined text, so a changed order changes it even when no table did.
  std::string joined;
  for (std::string_view name : ex::kExportTables) {
    const std::string hash = specs["hashTable"][std::string(name)];
    EXPECT_EQ(hash, platform::md5Hex(platform::encodeJson(specs[std::string(name)], true))) << name;
    joined += hash;
  }
  // Each MD5 digest is 32 hex digits, so 19 tables give 608 characters. Adding a table to
  // kExportTables or taking one out means changing this number.
  EXPECT_EQ(joined.size(), 19u * 32u);
  EXPECT_EQ(specs["hash"], platform::md5Hex(joined));
  EXPECT_EQ(specs["lang"]["en"]["yes"], "Yes!");  // the sections merged over the head
  EXPECT_EQ(specs["missions"].size(), 1u);        // the catalogue lists joined

  const Json missions = decoded(bundles.missions);
  std::string missionHashes;
  for (const auto& [key, mission] : missions["missions"].items()) {
    // A mission file that is a list has no hash field of its own. Its digest enters only the
    // total, which is checked below.
    if (!mission.is_object()) continue;
    Json bare = mission;
    // The hash cannot cover itself, so it is taken out of a copy before the mission is encoded
    // again.
    bare.erase("hash");
    EXPECT_EQ(mission["hash"], platform::md5Hex(platform::encodeJson(bare, true))) << key;
  }
  // Sorted walk: beta before gps before story before tests before x.
  for (const char* key : {"missions.beta.1", "missions.beta.2", "missions.daily",
                          "missions.events", "missions.gps", "missions.pvp",
                          "missions.story.arcs", "missions.story.arcsDev", "missions.tests.test5",
                          "missions.tests", "missions.x.spec.y"}) {
    // The keys are listed by hand because the total follows the walk, not the sorted keys:
    // "missions.tests.test5" comes before "missions.tests", which a plain sort of the keys would
    // turn round.
    const Json& mission = missions["missions"][key];
    missionHashes += mission.is_object()
                         ? mission["hash"].get<std::string>()
                         : platform::md5Hex(platform::encodeJson(mission, true));
  }
  EXPECT_EQ(missions["hash"], platform::md5Hex(missionHashes));
}

TEST(SpecExport, KeysListsAndHiddenFiles) {
  std::ostringstream console;
  auto built = ex::buildSpecBundles(kTree, console);
  ASSERT_TRUE(std::holds_alternative<ex::SpecBundles>(built));
  const Json missions = decoded(std::get<ex::SpecBundles>(built).missions)["missions"];
  // The same eleven keys are listed in the hash test, so a mission added to the fixture tree has
  // to be entered in both places.
  EXPECT_EQ(missions.size(), 11u);  // the hidden file and folder are not read
  EXPECT_TRUE(missions.contains("missions.x.spec.y"));
  EXPECT_TRUE(missions.contains("missions.tests.test5"));
  ASSERT_TRUE(missions["missions.gps"].is_array());  // a list stays a list, without hash
  EXPECT_EQ(missions["missions.gps"], decoded(R"([{"sid": "beta.1", "danger": 1}])"));
  EXPECT_NE(console.str().find("loading mission:\tmissions.x.spec.y\n"), std::string::npos);
  // rfind from position 0 can match only at the very start, so this asks that the console output
  // begins with the achievements line.
  EXPECT_EQ(console.str().rfind("achievements\t", 0), 0u);
}

// Copies the fixture tree, adds one file and runs the export into a folder holding old
// outputs. A stop leaves both as they were.
struct StopCase {
  const char* file;  // below spec/missions
  const char* text;
  const char* stop;  // nullptr: passes; else the start of the message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StopCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.file << " " << c.text; }

class SpecExportStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(SpecExportStops, StopsWithItsMessageAndLeavesBothOutputs) {
  const StopCase& c = GetParam();
  ExportScratch root("specs-stop-root");
  ExportScratch out("specs-stop-out");
  fs::copy(kTree, root.path(), fs::copy_options::recursive);
  root.write(std::string("spec/missions/") + c.file, c.text);
  out.write("specs.json", std::string(kOldSpecs));
  out.write("missions.json", std::string(kOldMissions));

  std::ostringstream console;
  const auto stop = ex::exportSpecs(root.path(), out.path(), console);
  if (c.stop == nullptr) {
    // The message is built only when the comparison fails, and stop then holds a text, so *stop is
    // not read while empty.
    EXPECT_EQ(stop, std::nullopt) << *stop;
    EXPECT_NE(readAll(out.path() / "specs.json"), kOldSpecs);
    return;
  }
  ASSERT_TRUE(stop.has_value());
  // Only the start is compared, so a row may leave out what follows, such as the column and the
  // decoder's wording after "3.json:1:".
  EXPECT_EQ(stop->rfind(c.stop, 0), 0u) << *stop;
  EXPECT_EQ(readAll(out.path() / "specs.json"), kOldSpecs);
  EXPECT_EQ(readAll(out.path() / "missions.json"), kOldMissions);
  // Also rules out a temporary file left behind by the run that stopped.
  EXPECT_EQ(std::distance(fs::directory_iterator(out.path()), fs::directory_iterator()), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpecExportStops,
    ::testing::Values(
        StopCase{"zz/m.json", R"({"leader": {}, "objectives": [{"type": 1}]})", nullptr},
        StopCase{"zz/m.json", R"({"leader": {"charId": 10}, "guest": false})", nullptr},
        StopCase{"zz/m.json", R"({"leader": {"level": 3}})", "missions.zz.m bad leader data"},
        StopCase{"zz/m.json", R"({"leader": [1]})", "missions.zz.m bad leader data"},
        StopCase{"zz/m.json", R"({"guest": {"level": 3}})", "missions.zz.m bad guest data"},
        StopCase{"zz/m.json", R"({"objectives": [{"type": 2}]})",
                 "Must set waves with RUSH and SURVIVAL"},
        StopCase{"zz/m.json", R"({"objectives": [{"type": 3, "waves": 1}]})", nullptr},
        StopCase{"zz/m.json", R"({"objectives": [{"type": 1}, {"type": 3}]})", nullptr},
        StopCase{"zz/m.json", R"({"objectives": []})", "missions.zz.m empty objectives"},
        // Halfway through the sorted walk, after beta/1 and beta/2.
        StopCase{"beta/3.json", "{\"a\": 1,\n \"a\": 2}",
                 "spec/missions/beta/3.json:2:2: repeated key \"a\""},
        StopCase{"beta/3.json", "{\"a\": ", "spec/missions/beta/3.json:1:"},
        StopCase{"beta/3.json", "7", "spec/missions/beta/3.json holds no mission"},
        StopCase{"beta/notes.txt", "{}", "spec/missions/beta/notes.txt is no .json file"},
        StopCase{"Beta/1.json", "{}", "spec/missions/Beta/1.json: its folders and name"},
        StopCase{"a.b/1.json", "{}", "spec/missions/a.b/1.json: its folders and name"}));

TEST(SpecExport, ABrokenTableStopsBeforeAnythingIsWritten) {
  ExportScratch root("specs-table-root");
  ExportScratch out("specs-table-out");
  fs::copy(kTree, root.path(), fs::copy_options::recursive);
  // Both keys are "1", which a decoder that keeps just one of them would let through without a
  // word.
  root.write("spec/items.json", "{\"1\": {}, \"1\": {}}");
  // Only one old output is laid down, so the checks below cover both sides: an existing file keeps
  // its text, and a file that was not there is not created.
  out.write("specs.json", std::string(kOldSpecs));
  std::ostringstream console;
  const auto stop = ex::exportSpecs(root.path(), out.path(), console);
  ASSERT_TRUE(stop.has_value());
  EXPECT_NE(stop->find("repeated key \"1\""), std::string::npos) << *stop;
  EXPECT_EQ(readAll(out.path() / "specs.json"), kOldSpecs);
  EXPECT_FALSE(fs::exists(out.path() / "missions.json"));
}

TEST(SpecExport, AMissingOutputFolderIsNamed) {
  ExportScratch out("specs-missing");
  std::ostringstream console;
  // Nothing creates this folder below the scratch folder, and the export is expected to report it,
  // not to make it.
  const fs::path missing = out.path() / "json";
  EXPECT_EQ(ex::exportSpecs(kTree, missing, console),
            "output folder " + missing.string() + " does not exist");
}

}  // namespace
