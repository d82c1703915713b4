// The Training Room as drawn at scale 1 with flat stand-in pictures: the roster on its first
// page of figures, the team-slot picker with its marks, and the earnings breakdown.
#include <gtest/gtest.h>

#include <cstdint>

#include "flat_picture.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "support/golden.hpp"
#include "training_room_fixture.hpp"

namespace vostrel::testing {
namespace {

using assets::AssetClass;
using platform::Json;

class TrainingRoomGolden : public TrainingRoomFixture {
 protected:
  // Each picture a colour of its own, so the rows' parts can be told apart.
  TrainingRoomGolden() {
    putFlatPicture(AssetClass::Icons, "trainer", 0xc0c0c0);
    putFlatPicture(AssetClass::Icons, "sort", 0x40c040);
    putFlatPicture(AssetClass::Icons, "boost-attack", 0xff4040);
    putFlatPicture(AssetClass::Icons, "boost-defense", 0x4060ff);
    putFlatPicture(AssetClass::Icons, "boost-health", 0xff80c0);
    putFlatPicture(AssetClass::Icons, "boost-speed", 0xffff40);
    putFlatPicture(AssetClass::Portraits, "20", 0x806040);
    putFlatPicture(AssetClass::Portraits, "30", 0x408060);
    putFlatPicture(AssetClass::Portraits, "40", 0x604080);
    putFlatPicture(AssetClass::Portraits, "100", 0x808000);
  }

  void putFlatPicture(AssetClass cls, const char* id, std::uint32_t rgb) {
    testing::putFlatPicture(tree.folders().base(platform::Folder::Resource), assets, cls, id, rgb, 1);
  }

  ::testing::AssertionResult drawnAs(const std::string& golden) {
    rt.renderer().render(rt.stage(), rt.canvas());
    return platform::testing::matchesGolden(rt.canvas(), golden);
  }
};

TEST_F(TrainingRoomGolden, TheRosterByLevel) {
  openRoom();
  EXPECT_TRUE(drawnAs("screens/agencyTrainer-roster.png"));
}

// 40 forced, 100 already in the team: both marks in the first rows.
TEST_F(TrainingRoomGolden, TheTeamPickerWithItsMarks) {
  openRoom(Json{{"action", "selectTeam"},
                {"exclude", {{"40", true}}},
                {"swaps", {{"0", true}, {"40", true}, {"100", true}}},
                {"currentTeam", {40, 100, 0, 0}},
                {"teamIndex", 3}});
  EXPECT_TRUE(drawnAs("screens/agencyTrainer-selectTeam.png"));
}

TEST_F(TrainingRoomGolden, TheEarningsBreakdown) {
  openRoom({{"action", "earnings"}});
  EXPECT_TRUE(drawnAs("screens/agencyTrainer-earnings.png"));
}

}  // namespace
}  // namespace vostrel::testing
