// The radar camera view's numbers and texts on their own: the device bearing and the folded
// offset, the entry window, colours and arrows, units, roll and border, what the banner
// announces for each kind of encounter, and the HUD's line formats.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/defines_core.hpp"
#include "overlays/radar/radar_bearing.hpp"
#include "overlays/radar/radar_hud.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

TEST(RadarHud, TheDeviceBearingIsTheMagneticHeadingTurnedAQuarter) {
  EXPECT_EQ(deviceBearing(0), 90);
  EXPECT_EQ(deviceBearing(270), 0);
  EXPECT_EQ(deviceBearing(300.5), 30.5);
  EXPECT_EQ(deviceBearing(359), 89);
}

// The offset is device minus target, folded to the short way round: 3 - 355 = -352 becomes 8, and
// 10 - 200 = -190 becomes 170. Exactly opposite comes out as -180 for 0 against 180.
struct OffsetCase {
  double device, target, offset;
  const char* colour;
  bool enters;
  TurnArrows arrows;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type; a failing row is then named by its bearings instead of its raw bytes.
void PrintTo(const OffsetCase& c, std::ostream* out) { *out << c.device << " against " << c.target; }

class RadarHudOffset : public ::testing::TestWithParam<OffsetCase> {};

// The colour, entry and arrows are asked with the computed offset, not the table's, so a wrong
// fold can fail several lines of one row at once.
TEST_P(RadarHudOffset, FoldsAcrossNorthAndSetsColourArrowsAndEntry) {
  const OffsetCase& c = GetParam();
  const double offset = bearingOffset(c.device, c.target);
  EXPECT_EQ(offset, c.offset);
  EXPECT_EQ(headingColour(offset), c.colour);
  EXPECT_EQ(withinEntryWindow(offset), c.enters);
  EXPECT_EQ(turnArrows(offset), c.arrows);
}

// The colour goes by the size of the offset, and a band begins at its lower edge: 19.5 is orange,
// 20 yellowDark, 44 yellowDark, 45 yellow. The arrow names the way to turn back: a positive offset
// means the device points right of the target, so it lights left. At 20 there is no arrow yet, at
// 25 there is.
INSTANTIATE_TEST_SUITE_P(
    Table, RadarHudOffset,
    ::testing::Values(OffsetCase{3, 355, 8, "red", true, {}},
                      OffsetCase{355, 3, -8, "red", true, {}},
                      OffsetCase{100, 90, 10, "orange", false, {}},
                      OffsetCase{80, 90, -10, "orange", false, {}},
                      OffsetCase{109.5, 90, 19.5, "orange", false, {}},
                      OffsetCase{110, 90, 20, "yellowDark", false, {}},
                      OffsetCase{115, 90, 25, "yellowDark", false, {.left = true}},
                      OffsetCase{65, 90, -25, "yellowDark", false, {.right = true}},
                      OffsetCase{134, 90, 44, "yellowDark", false, {.left = true}},
                      OffsetCase{135, 90, 45, "yellow", false, {.left = true}},
                      OffsetCase{0, 180, -180, "yellow", false, {.right = true}},
                      OffsetCase{359, 0, -1, "red", true, {}},
                      OffsetCase{10, 200, 170, "yellow", false, {.left = true}}));

struct DistanceCase {
  int metres;
  const char* colour;
};
void PrintTo(const DistanceCase& c, std::ostream* out) { *out << c.metres << " m"; }

class RadarHudDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(RadarHudDistance, TheDistanceColourChangesAtFiftyHundredAndTwoHundredMetres) {
  EXPECT_EQ(distanceColour(GetParam().metres), GetParam().colour);
}

// The pairs 49/50, 99/100 and 199/200 pin each limit to the farther band, so a comparison changed
// from less-than to at-most fails here.
INSTANTIATE_TEST_SUITE_P(Bands, RadarHudDistance,
                         ::testing::Values(DistanceCase{0, "red"}, DistanceCase{49, "red"},
                                           DistanceCase{50, "orange"}, DistanceCase{99, "orange"},
                                           DistanceCase{100, "yellowDark"},
                                           DistanceCase{199, "yellowDark"},
                                           DistanceCase{200, "yellow"}));

// True keeps metres, false converts. 1000 m is 3280.8 ft and must show 3280, where rounding would
// give 3281.
TEST(RadarHud, FeetAreWholeAndFloored) {
  EXPECT_EQ(shownDistance(100, true), 100);
  EXPECT_EQ(shownDistance(100, false), 328);
  EXPECT_EQ(shownDistance(1, false), 3);
  EXPECT_EQ(shownDistance(0, false), 0);
  EXPECT_EQ(shownDistance(1000, false), 3280);
}

struct RollCase {
  double x, y;
  int roll;
  double border;
};
void PrintTo(const RollCase& c, std::ostream* out) { *out << "x " << c.x << ", y " << c.y; }

class RadarHudRoll : public ::testing::TestWithParam<RollCase> {};

// The border is worked out from the whole-degree roll, not from the gravity parts, so the roll's
// flooring reaches it too.
TEST_P(RadarHudRoll, TheRollFlipsWithTheDeviceAndTheBorderTurnsBackWithinEighteen) {
  const RollCase& c = GetParam();
  EXPECT_EQ(rollAngle(c.x, c.y), c.roll);
  EXPECT_EQ(borderTurn(rollAngle(c.x, c.y)), c.border);
}

// With x at zero or below the roll is 90 times y, floored: -0.25 gives -22.5 and so -23. With x
// above zero it is 180 less that product: 0.25 gives 157.5 and so 157. The border takes the
// opposite sign and stops at 18 either way, so a roll of 9 gives -9 but 45 gives -18.
INSTANTIATE_TEST_SUITE_P(Table, RadarHudRoll,
                         ::testing::Values(RollCase{0, 0, 0, 0}, RollCase{0, 0.1, 9, -9},
                                           RollCase{-1, 0.5, 45, -18}, RollCase{-0.2, -0.25, -23, 18},
                                           RollCase{0, 0.2, 18, -18}, RollCase{0, -0.2, -18, 18},
                                           RollCase{0.5, 0, 180, -18}, RollCase{0.5, 0.25, 157, -18},
                                           RollCase{0.5, -0.25, 202, -18}));

TEST(RadarHud, ATraderIsAnnouncedAsTradersInWhite) {
  const RadarClass c = radarClass(Json{{"isShop", true}, {"danger", 0}});
  EXPECT_EQ(c.alert, "TRADERS DETECTED");
  EXPECT_EQ(c.word, "TRADER");
  EXPECT_EQ(c.colour, "white");
}

// The second record adds isPvP to the same outbreak and must change nothing. The word and colour
// are compared with the shared alert table, so an edit to that table needs no edit here.
TEST(RadarHud, OutbreaksAndRivalsAreAnnouncedByTheirDanger) {
  for (const int danger : {1, 2, 3, 4, 5}) {
    for (const Json& encounter :
         {Json{{"isInvasion", true}, {"danger", danger}},
          Json{{"isInvasion", true}, {"isPvP", true}, {"danger", danger}}}) {
      const RadarClass c = radarClass(encounter);
      EXPECT_EQ(c.alert, "OUTBREAK DETECTED") << encounter.dump();
      EXPECT_EQ(c.word, C::ALERT_LEVEL::TEXT(danger)) << encounter.dump();
      EXPECT_EQ(c.colour, C::ALERT_LEVEL::COLOR(danger)) << encounter.dump();
    }
  }
}

// Bearings are padded to three places and the offset to four with its sign, which keeps the
// columns aligned. The letters are not those of the nearest compass point: 355 reads NW, although
// north is only 5 degrees away.
TEST(RadarHud, TheHeadingLinesShowBothBearingsAndTheFlooredOffset) {
  EXPECT_EQ(headingLines(355, 3, 8), "355°NW\n  3°N[ +8°]");
  EXPECT_EQ(headingLines(3, 355, -8), "  3°N\n355°NW[ -8°]");
  EXPECT_EQ(headingLines(90.9, 100.2, 9.3), " 90°E\n100°E[ +9°]");
  EXPECT_EQ(headingLines(180, 10, -170.5), "180°S\n 10°N[-171°]") << "floored, not cut";
}

// The gap is the word's length plus one space: seven for TRADER, three for XX. The word line
// starts with six spaces, the width of "CLASS-", so in a fixed-width font the capitalised word
// falls into the gap.
TEST(RadarHud, TheClassLineLeavesAGapAsWideAsTheClassWord) {
  EXPECT_EQ(classLine("TRADER", 328, false, "NE"), "CLASS-       328 ft NE");
  EXPECT_EQ(classLine("XX", 15, true, "S"), "CLASS-   15 m S");
  EXPECT_EQ(classLine("é", 7, true, "W"), "CLASS-  7 m W") << "one character, two bytes";
  EXPECT_EQ(classWordLine("trader"), "      TRADER");
  EXPECT_EQ(classWordLine("S"), "      S");
}

// Coordinates are rounded to four decimals, so -0.12346 shows as -0.1235, while the accuracy is
// halved and floored: 65.5 gives 32.75 and so 32. Padding to three places never cuts, as 1234
// shows. Gravity carries a sign even at zero.
TEST(RadarHud, TheCoordinatesDistanceAndGravityLines) {
  EXPECT_EQ(coordinatesLine({35.6661, 139.6548}, {35.66, 139.65}),
            "[35.6661:35.6600, 139.6548:139.6500]");
  EXPECT_EQ(coordinatesLine({-3.5, -0.12346}, {51.5, 0.00004}),
            "[-3.5000:51.5000, -0.1235:0.0000]");
  EXPECT_EQ(distanceLine(49, 10), "distance:  49 ±  5");
  EXPECT_EQ(distanceLine(1234, 65.5), "distance: 1234 ± 32") << "half the accuracy, floored";
  EXPECT_EQ(gravityLine(0, -0.25, -1), "[+0.0000, -0.2500, -1.0000]");
}

}  // namespace
}  // namespace vostrel::overlays
