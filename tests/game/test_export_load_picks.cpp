// The export tool loads each mission file as the game does, so its copy carries the choices
// made as the tool loaded the file, and the copy's hash covers the choice made.
#include <gtest/gtest.h>

#include <filesystem>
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

TEST(SpecExportLoadPicks, TheExportedCopyCarriesThePickMadeAsItLoaded) {
  ExportScratch root("specs-picks-root");
  fs::copy(fs::path(VOSTREL_TEST_DATA_DIR) / "export" / "tree", root.path(),
           fs::copy_options::recursive);
  root.write("spec/missions/zz/m.json",
             R"({"objectives": [{"type": 1}], "drop": {"any": [{"cash": 100}, {}]}})");
  std::ostringstream console;
  auto built = ex::buildSpecBundles(root.path(), console);
  ASSERT_TRUE(std::holds_alternative<ex::SpecBundles>(built)) << std::get<std::string>(built);
  auto decoded = platform::decodeJson(std::get<ex::SpecBundles>(built).missions);
  ASSERT_TRUE(std::holds_alternative<Json>(decoded));
  const Json mission = std::get<Json>(decoded)["missions"]["missions.zz.m"];
  const Json& drop = mission["drop"];
  EXPECT_TRUE(drop == (Json{{"cash", 100}}) || drop == Json::object()) << drop.dump();
  Json bare = mission;
  bare.erase("hash");
  EXPECT_EQ(mission["hash"], platform::md5Hex(platform::encodeJson(bare, true)));
}

}  // namespace
