// Sheet names from ids, frame positions from names, pass times from speeds.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "fx/sheets/sheet_id.hpp"
#include "test_fx_sheet_fixture.hpp"

namespace vostrel::fx_sheets {
namespace {

using testing::sheet;

TEST(FxSheetId, NamesTheSheetByTheIdRule) {
  // Numbers up to 55 take the fx prefix; from 56 on, 55 is taken off and the prefix is elec, so 67
  // gives elec12. Text passes through unchanged, even digits: "47" stays "47", which the store
  // refuses as a sheet name.
  const std::pair<SheetId, std::string> cases[] = {
      {1, "fx1"},         {55, "fx55"},       {56, "elec1"},  {67, "elec12"},
      {75, "elec20"},     {"fire", "fire"},   {"muzzle", "muzzle"},
      {"elec19", "elec19"}, {"47", "47"},
  };
  for (const auto& [id, name] : cases) EXPECT_EQ(id.sheetName(), name);
}

struct Lookup {
  std::string sheet, frameName;
  // Counted from 1; nullopt means the sheet has no frame of that name.
  std::optional<int> position;
};

// GoogleTest finds this by argument-dependent lookup and prints the parameter with it, so it must
// stay in the namespace of Lookup.
void PrintTo(const Lookup& l, std::ostream* os) { *os << l.sheet << " " << l.frameName; }

class FxFrameIndex : public ::testing::TestWithParam<Lookup> {};

TEST_P(FxFrameIndex, GivesThePositionOrNothing) {
  const Lookup& l = GetParam();
  EXPECT_EQ(sheet(l.sheet)->getFrameIndex(l.frameName), l.position);
}

// The number in a name is not the position: fx41 starts at frame-000008, so frame-000059 is entry
// 59 - 8 + 1 = 52, its last, and frame-000007 falls just before the first.
INSTANTIATE_TEST_SUITE_P(
    FxCatalogue, FxFrameIndex,
    ::testing::Values(Lookup{"fx41", "frame-000008", 1}, Lookup{"fx41", "frame-000059", 52},
                      Lookup{"fx41", "frame-000007", std::nullopt},
                      Lookup{"muzzle", "frame-000597", 14},
                      Lookup{"muzzle", "frame-000021", std::nullopt},
                      Lookup{"fx9", "frame-000000", 1}, Lookup{"fx43", "frame-000004", 1},
                      Lookup{"fx48", "frame-000004", std::nullopt},
                      Lookup{"fx48", "frame-000006", 1}, Lookup{"elec1", "_10001", 1},
                      Lookup{"elec16", "_10024", 24}, Lookup{"fx2", "frame-000039", 36},
                      Lookup{"fire", "frame-000087", 79}, Lookup{"fx25", "frame-000000", 1}));

TEST(FxPassTime, IsFramesTimesSixteenOverTheSpeed) {
  struct Case {
    int frames;
    double speed, ms;
  };
  // The sign of the speed does not change the time: 36 * 16 / 1 = 576 for both 1 and -1. At half
  // speed the same frames take 1152.
  for (const Case& c : {Case{36, 1, 576}, Case{36, 0.5, 1152}, Case{36, 2, 288}, Case{36, -1, 576},
                        Case{15, 2, 120}, Case{15, 0.5, 480}, Case{56, 1.5, 896 / 1.5},
                        Case{52, 0.9, 832 / 0.9}, Case{54, -1, 864}}) {
    EXPECT_DOUBLE_EQ(passTimeMs(c.frames, c.speed), c.ms) << c.frames << " at " << c.speed;
  }
}

}  // namespace
}  // namespace vostrel::fx_sheets
