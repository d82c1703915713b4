// The folders of game/src keep their order, and the protocol below them includes no game code:
// a planted forbidden include is caught, and the real trees have none.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "layer_rules.hpp"

namespace vostrel::testing {
namespace {

// Turns violations into plain lines, so a whole list can be compared at once and a failure prints
// readable text.
std::vector<std::string> described(const std::vector<LayerViolation>& violations) {
  std::vector<std::string> lines;
  for (const LayerViolation& v : violations) lines.push_back(describe(v));
  return lines;
}

// The full list is compared, so a missed include, an extra one or a changed order each fail the
// test.
TEST(LayerRules, ThePlantedIncludesAreEachCaughtAndNothingElse) {
  const auto found = layerViolations(std::filesystem::path(VOSTREL_TEST_DATA_DIR) / "layers");
  // Each line gives the path below the scanned root, the line number, the include as written and
  // the rule it breaks. The lines are expected in path order, then by line number.
  const std::vector<std::string> expected{
      "battle/ai/character_ai.hpp:3: \"battle/view/grid.hpp\": the battle's rules include "
      "nothing of the display",
      "battle/control/mission_scene.hpp:3: \"platform/scenes/scene.hpp\": the battle's rules "
      "include nothing of the display",
      "battle/control/mission_scene.hpp:4: \"nav/navigation.hpp\": the battle's rules include "
      "nothing of the display",
      "battle/rules/board.hpp:3: \"platform/display/group.hpp\": the battle's rules include "
      "nothing of the display",
      "battle/rules/board.hpp:4: \"ui/button.hpp\": the battle's rules include nothing of the "
      "display",
      "core/settings.hpp:4: \"ui/button.hpp\": 'core' comes before 'ui'",
      "core/settings.hpp:5: \"button.hpp\": includes are written from game/src or name the "
      "platform",
      "misc/loose.hpp:2: \"util/text.hpp\": folder 'misc' has no place in the layer order",
  };
  EXPECT_EQ(described(found), expected);
}

TEST(LayerRules, TheProtocolIncludesOnlyItselfAndThePlatform) {
  // The planted tree comes first: an empty result for the real protocol means something only if
  // the same function is seen to report violations.
  const auto planted =
      protocolViolations(std::filesystem::path(VOSTREL_TEST_DATA_DIR) / "layers_protocol");
  const std::vector<std::string> expected{
      "include/protocol/wire.hpp:4: \"core/settings.hpp\": the protocol includes only itself "
      "and the platform",
      "src/wire.cpp:3: \"services/server_client/client.hpp\": the protocol includes only "
      "itself and the platform",
  };
  EXPECT_EQ(described(planted), expected);
  const auto found = protocolViolations(VOSTREL_PROTOCOL_SOURCE_DIR);
  // On failure the message lists the offending includes.
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(described(found));
}

TEST(LayerRules, TheGameTreeKeepsTheOrder) {
  // Relies on the planted test above to show that layerViolations() does find what it looks for.
  const auto found = layerViolations(VOSTREL_GAME_SOURCE_DIR);
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(described(found));
}

}  // namespace
}  // namespace vostrel::testing
