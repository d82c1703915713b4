// The game data a login sends: stored one table per tick behind the percentage bubble, known
// names only, the language reloaded before the hash, and the hash last.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/settings.hpp"
#include "core/storage.hpp"
#include "data/spec_master.hpp"
#include "model/spec_updates.hpp"
#include "platform/device/env_vars.hpp"
#include "platform/guard.hpp"
#include "platform/runtime.hpp"
#include "support/capture.hpp"
#include "support/runtime_options.hpp"
#include "stored_game_data.hpp"

namespace vostrel {
namespace {

namespace fs = std::filesystem;
using platform::Json;

// At 1000 frames a second a frame lasts one millisecond, so the twenty frames of an update pass
// quickly.
platform::RuntimeOptions millisecondFrames() {
  platform::RuntimeOptions options = platform::testing::logicOnly();
  options.framesPerSecond = 1000;
  return options;
}

class SpecUpdatesTest : public testing::StoredGameData {
 protected:
  SpecUpdatesTest() : StoredGameData("vostrel-spec-updates") {}

  // Runs the update, writing down the bubble before every frame and what happened when.
  void runUpdate(const Json& update) {
    // The reading at completion is added without a comparison, so a bubble that had not changed by
    // then would stand twice in the list and fail the exact match.
    updates.updateSpecs(update, [this] {
      journal.push_back("complete");
      readings.push_back(updates.bubbleText());
    });
    // The reading before the first frame shows the bubble already up when updateSpecs returns. It
    // also gives the loop a last entry to compare with.
    readings.push_back(updates.bubbleText());
    for (int i = 0; i < 20; ++i) {
      rt.stepFrames(1);
      const std::string now = updates.bubbleText();
      if (now != readings.back()) readings.push_back(now);
    }
  }

  // Declared ahead of updates, which borrows it. The journal and the readings also come first, so
  // they outlive the object whose callbacks write to them.
  platform::Runtime rt{millisecondFrames()};
  std::vector<std::string> journal;
  std::vector<std::string> readings;
  // Notes the stored hash at the moment of the reload: "reload:null" proves that none was stored
  // yet.
  SpecUpdates updates{{.runtime = rt, .spec = spec_, .reloadLanguage = [this] {
                         journal.push_back("reload:" + spec_.getHash("spec").value.dump());
                       }}};
};

// The percentages are thirds cut down to whole numbers: 33.3 reads 33 and 66.7 reads 66, not 67.
// The empty text at the end means that the bubble is gone.
TEST_F(SpecUpdatesTest, OneTableAndAHashReadThirtyThreeSixtySixAndAHundred) {
  runUpdate({{"spec", {{"characters", {{"9", {{"name", "Dax"}}}}}, {"hash", "h1"}}}});
  EXPECT_EQ(readings,
            (std::vector<std::string>{"Updating:33%", "Updating:66%", "Updating:100%", ""}));
  // No reload is noted, since the update carries no language table.
  EXPECT_EQ(journal, (std::vector<std::string>{"complete"}));
  EXPECT_EQ(spec_.get("characters", "9")["name"], "Dax");
  EXPECT_EQ(spec_.getHash("spec").value, "h1");
}

TEST_F(SpecUpdatesTest, LanguageTablesAreStoredAndReloadedBeforeTheHash) {
  runUpdate({{"spec", {{"lang", {{"en", {{"hello", "Hi"}}}}}, {"hash", "h2"}}}});
  EXPECT_EQ(journal, (std::vector<std::string>{"reload:null", "complete"}))
      << "the texts come back before the hash says the update is whole";
  // A table nested under "lang" is stored under the joined name: "en" becomes "lang.en".
  EXPECT_EQ(spec_.get("lang.en")["hello"], "Hi");
  EXPECT_EQ(spec_.getHash("spec").value, "h2");
}

// One bad name of each kind: a path out of the folder, a language in capitals and a dotted table
// name. Skipping them stops neither the reload nor the storing of both hashes.
TEST_F(SpecUpdatesTest, UnknownNamesAreSkippedWithAWarning) {
  platform::testing::LogCapture log{"WARN"};
  runUpdate({{"spec", {{"../settings", {{"x", 1}}}, {"lang", {{"EN", Json::object()}}},
                       {"hash", "h3"}}},
             {"mission", {{"missions", {{"missions.Bad", Json::object()}}}, {"hash", "m3"}}}});
  EXPECT_EQ(journal, (std::vector<std::string>{"reload:null", "complete"}));
  EXPECT_EQ(spec_.getHash("spec").value, "h3");
  EXPECT_EQ(spec_.getHash("mission").value, "m3");
  int skipped = 0;
  for (const std::string& line : log.lines) {
    // Counts by the message, so other warnings in the capture do not matter.
    if (line.find("skipped unknown table") != std::string::npos) ++skipped;
  }
  EXPECT_EQ(skipped, 3);
}

TEST_F(SpecUpdatesTest, NoUpdateCompletesAtOnce) {
  bool done = false;
  // A null update calls back before updateSpecs returns; no frame is stepped here.
  updates.updateSpecs(Json(), [&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_EQ(updates.bubbleText(), "");
}

}  // namespace
}  // namespace vostrel
