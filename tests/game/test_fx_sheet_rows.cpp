// The generated descriptors against the rows the layouts are known by: single entries with
// every field, and the sheets' sizes, counts and timing.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "test_fx_sheet_fixture.hpp"

namespace vostrel::fx_sheets {
namespace {

using testing::entry;
using testing::sheet;

// One expected rectangle for a run of entries. The first five numbers describe the run and its
// corner in the atlas, and the last four place a trimmed part on its canvas; a row that stops
// before them expects a plain frame.
struct Row {
  std::string sheet;
  int first, last;  // entries (from 1) that all hold this rectangle
  int x, y, width, height;
  // Trimmed entries: the part's place on the canvas and the canvas; -1 for a plain frame.
  int sourceX = -1, sourceY = -1, sourceWidth = -1, sourceHeight = -1;
};

// Shown by GoogleTest for the parameter of a failing case, in place of a dump of the bytes.
void PrintTo(const Row& r, std::ostream* os) {
  *os << r.sheet << " entries " << r.first << " to " << r.last;
}

class FxSheetRows : public ::testing::TestWithParam<Row> {};

TEST_P(FxSheetRows, EntriesHoldTheirRectangle) {
  const Row& r = GetParam();
  // Both ends are included, and entry() takes numbers from 1. It reads with at(), so a row that
  // runs past the end of the sheet throws instead of reading stray memory.
  for (int k = r.first; k <= r.last; ++k) {
    SCOPED_TRACE(r.sheet + " entry " + std::to_string(k));
    const platform::SheetFrame& f = entry(r.sheet, k);
    EXPECT_EQ(std::tie(f.x, f.y, f.width, f.height), std::tie(r.x, r.y, r.width, r.height));
    // The sign of sourceX alone marks a trimmed row. Zero counts as trimmed, as in elec7 entry 19,
    // whose part starts at the left edge of the canvas. For plain frames the source fields are
    // left unchecked.
    EXPECT_EQ(f.trimmed, r.sourceX >= 0);
    if (r.sourceX >= 0) {
      EXPECT_EQ(std::tie(f.sourceX, f.sourceY, f.sourceWidth, f.sourceHeight),
                std::tie(r.sourceX, r.sourceY, r.sourceWidth, r.sourceHeight));
    }
  }
}

// The rows agree with the packing and hold tests below. For fire, the runs 1-2, 3-5, 6-7, 8-10,
// 11-12, 13-14 and 15-17 are the holds 2, 3, 2, 3, 2, 2, 3; y grows by 220 + 2 down the first
// column, and the seventh picture opens the second at x = 304. Entries 17 to 20 of elec13 are its
// four blanks, one pixel each.
INSTANTIATE_TEST_SUITE_P(
    FxQuoted, FxSheetRows,
    ::testing::Values(Row{"elec1", 1, 1, 2, 1567, 51, 52, 594, 488, 1280, 720},
                      Row{"elec1", 12, 12, 84, 480, 11, 8, 672, 258, 1280, 720},
                      Row{"elec7", 19, 19, 2, 623, 640, 220, 0, 107, 640, 360},
                      Row{"elec13", 17, 20, 1443, 11, 1, 1, 0, 0, 1280, 720},
                      Row{"fx11", 1, 2, 2, 2, 319, 176, 1, 2, 320, 180},
                      Row{"fx11", 3, 4, 2, 180, 319, 176, 1, 2, 320, 180},
                      Row{"fx11", 5, 6, 2, 358, 319, 176, 1, 2, 320, 180},
                      Row{"fire", 1, 2, 2, 2, 300, 220, 490, 250, 1280, 720},
                      Row{"fire", 3, 5, 2, 224, 300, 220, 490, 250, 1280, 720},
                      Row{"fire", 6, 7, 2, 446, 300, 220, 490, 250, 1280, 720},
                      Row{"fire", 8, 10, 2, 668, 300, 220, 490, 250, 1280, 720},
                      Row{"fire", 11, 12, 2, 890, 300, 220, 490, 250, 1280, 720},
                      Row{"fire", 13, 14, 2, 1112, 300, 220, 490, 250, 1280, 720},
                      Row{"fire", 15, 17, 304, 2, 300, 220, 490, 250, 1280, 720},
                      Row{"fire", 18, 18, 304, 224, 300, 220, 490, 250, 1280, 720},
                      Row{"fx25", 1, 6, 2, 2, 319, 176, 1, 2, 320, 180},
                      Row{"fx25", 7, 8, 2, 180, 319, 176, 1, 2, 320, 180},
                      Row{"fx25", 9, 10, 2, 358, 319, 176, 1, 2, 320, 180},
                      Row{"fx25", 11, 12, 2, 536, 319, 176, 1, 2, 320, 180},
                      Row{"fx25", 13, 14, 323, 2, 319, 176, 1, 2, 320, 180},
                      Row{"fx25", 15, 16, 323, 180, 319, 176, 1, 2, 320, 180},
                      Row{"fx25", 17, 18, 323, 358, 319, 176, 1, 2, 320, 180},
                      Row{"fx41", 1, 2, 2, 2, 320, 180}, Row{"fx41", 21, 22, 646, 2, 320, 180},
                      Row{"fx41", 47, 50, 968, 730, 320, 180},
                      Row{"fx41", 51, 52, 1290, 730, 320, 180},
                      Row{"fx45", 53, 53, 1290, 548, 320, 180},
                      Row{"fx51", 39, 39, 968, 730, 320, 180},
                      Row{"fx7", 33, 34, 1286, 358, 319, 176, 1, 2, 320, 180},
                      Row{"muzzle", 1, 1, 2, 1674, 164, 150, 78, 15, 320, 180},
                      Row{"muzzle", 14, 14, 2, 154, 164, 150, 78, 15, 320, 180},
                      Row{"muzzle", 15, 15, 2, 2, 164, 150, 78, 15, 320, 180}));

// fx11's pictures take the cells in this order, (column, row) from 0, and leave (4, 3) and
// (5, 3) empty.
TEST(FxSheetRows, Fx11PlacesItsPicturesInItsPackingOrder) {
  // The first three columns are filled downwards, then the order jumps about, so a picture's cell
  // cannot be computed from its number and is listed instead. These are 22 of the 24 cells of a 6
  // by 4 grid.
  const std::vector<std::pair<int, int>> cells = {
      {0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 2},
      {2, 3}, {3, 0}, {4, 0}, {5, 0}, {3, 1}, {3, 2}, {3, 3}, {4, 1}, {5, 1}, {4, 2}, {5, 2}};
  for (std::size_t q = 0; q < cells.size(); ++q) {
    const auto [c, r] = cells[q];
    // Each picture holds for two entries: q = 0 covers 1 and 2, and q = 21 covers 43 and 44, the
    // last of the sheet.
    for (int k : {int(2 * q + 1), int(2 * q + 2)}) {
      const platform::SheetFrame& f = entry("fx11", k);
      // Cells start 2 pixels from the edge and lie 2 apart, so the steps are 319 + 2 and 176 + 2.
      // Picture 5 in cell (1, 0) is therefore at (323, 2).
      EXPECT_EQ(std::make_pair(f.x, f.y), std::make_pair(2 + c * 321, 2 + r * 178))
          << "entry " << k;
    }
  }
}

// The packing orders as cells (column, row) counted from 1, written out picture by picture.
using Cells = std::vector<std::pair<int, int>>;

// Goes down a whole column before moving right, with both ends of each range included:
// columnsDown(1, 2, 1, 5) gives (1, 1) to (1, 5), then (2, 1) to (2, 5), ten cells.
Cells columnsDown(int firstColumn, int lastColumn, int firstRow, int lastRow) {
  Cells cells;
  for (int c = firstColumn; c <= lastColumn; ++c)
    for (int r = firstRow; r <= lastRow; ++r) cells.push_back({c, r});
  return cells;
}

// The left side is taken by value and extended, so joining cells to one of the constants below
// leaves that constant unchanged.
Cells operator+(Cells a, const Cells& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// 15 + 12 = 27 cells of a 6 by 5 grid; (6, 4), (5, 5) and (6, 5) stay empty. fx47 has one picture
// more and adds (6, 4).
const Cells kOrderA = columnsDown(1, 3, 1, 5) + Cells{{4, 1}, {5, 1}, {6, 1}, {4, 2}, {5, 2},
                                                      {6, 2}, {4, 3}, {4, 4}, {4, 5}, {5, 3},
                                                      {6, 3}, {5, 4}};
// 12 + 6 = 18 cells, which fill a 6 by 3 grid; fx7 has 17 pictures and leaves out the last, (6,
// 3).
const Cells kOrderB = columnsDown(1, 4, 1, 3) + Cells{{5, 1}, {6, 1}, {5, 2}, {6, 2}, {5, 3},
                                                      {6, 3}};
// 12 + 10 = 22 cells of a 6 by 4 grid, without (5, 4) and (6, 4); fx52 appends those two to reach
// its 24 pictures.
const Cells kOrderC = columnsDown(1, 3, 1, 4) + Cells{{4, 1}, {5, 1}, {6, 1}, {4, 2}, {4, 3},
                                                      {4, 4}, {5, 2}, {6, 2}, {5, 3}, {6, 3}};
// 10 + 15 = 25 cells, a full 5 by 5 grid.
const Cells kOrderD = columnsDown(1, 2, 1, 5) + Cells{{3, 1}, {4, 1}, {5, 1}, {3, 2}, {4, 2},
                                                      {5, 2}, {3, 3}, {3, 4}, {3, 5}, {4, 3},
                                                      {5, 3}, {4, 4}, {5, 4}, {4, 5}, {5, 5}};
// 5 + 15 = 20 cells, a full 4 by 5 grid. After its first column it follows the tail of kOrderD
// moved one column to the left.
const Cells kOrderE = columnsDown(1, 1, 1, 5) + Cells{{2, 1}, {3, 1}, {4, 1}, {2, 2}, {3, 2},
                                                      {4, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 3},
                                                      {4, 3}, {3, 4}, {4, 4}, {3, 5}, {4, 5}};

// Needs n to be at most the number of cells, as the end iterator is not checked.
Cells firstOf(const Cells& cells, std::size_t n) {
  return Cells(cells.begin(), cells.begin() + long(n));
}

// What the sheet must show when its entries are grouped into pictures. cells and holds run side by
// side, one element for each picture, so their lengths have to agree.
struct Placement {
  std::string sheet;
  int width, height;  // the stored size of a picture
  Cells cells;        // picture q in cells[q - 1]
  std::vector<int> holds;
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.sheet; }

// Two entries a picture unless an exception says otherwise, with pictures numbered from 1.
// holdsOf(25, {{24, 4}}) sums to 24 * 2 + 4 = 52, the entry count of fx41.
std::vector<int> holdsOf(int pictures, std::vector<std::pair<int, int>> exceptions = {}) {
  std::vector<int> holds(std::size_t(pictures), 2);
  for (auto [picture, entries] : exceptions) holds[std::size_t(picture - 1)] = entries;
  return holds;
}

class FxSheetPlacement : public ::testing::TestWithParam<Placement> {};

// Consecutive entries with one rectangle are one picture: every picture lies in its cell of
// the packing order and holds for its number of entries.
TEST_P(FxSheetPlacement, PicturesTakeTheirCellsInOrderAndHoldTheirEntries) {
  const Placement& p = GetParam();
  const auto& frames = sheet(p.sheet)->getSheet().frames;
  std::vector<std::pair<int, int>> corners;
  std::vector<int> holds;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const auto& f = frames[i];
    EXPECT_EQ(std::make_pair(f.width, f.height), std::make_pair(p.width, p.height));
    // Only the previous entry is compared, so a picture that came back later would start a new run
    // and upset both lists. Sizes can be left out here because the line above already expects one
    // size throughout. The first entry takes the other branch, so holds is not empty when back()
    // is used.
    if (i > 0 && f.x == frames[i - 1].x && f.y == frames[i - 1].y) {
      ++holds.back();
    } else {
      corners.push_back({f.x, f.y});
      holds.push_back(1);
    }
  }
  EXPECT_EQ(holds, p.holds);
  // Stops here on a mismatch, since the loop below reads p.cells with indexes taken from corners.
  ASSERT_EQ(corners.size(), p.cells.size());
  for (std::size_t q = 0; q < corners.size(); ++q) {
    const auto [c, r] = p.cells[q];
    // Cells count from 1 here, and the gap of 2 is part of the step. Picture 4 of fx5 is in cell
    // (2, 1), so its corner is (2 + 1 * 320, 2) = (322, 2).
    EXPECT_EQ(corners[q], std::make_pair(2 + (c - 1) * (p.width + 2), 2 + (r - 1) * (p.height + 2)))
        << "picture " << q + 1;
  }
}

// One column filled from the bottom up: picture 1 is in row 12 at y = 2 + 11 * 152 = 1674, and the
// last picture is in row 1 at y = 2.
Cells muzzleCells() {
  Cells cells;
  for (int r = 12; r >= 1; --r) cells.push_back({1, r});
  return cells;
}

// The odd holds explain the odd entry counts. Picture 24 of fx41 covers entries 47 to 50, and the
// last pictures of fx45 and fx51 hold for one entry, giving 26 * 2 + 1 = 53 and 19 * 2 + 1 = 39.
// The holds of muzzle sum to 15.
INSTANTIATE_TEST_SUITE_P(
    FxOneFileSet, FxSheetPlacement,
    ::testing::Values(
        Placement{"fx5", 318, 176, kOrderB, holdsOf(18)},
        Placement{"fx6", 318, 176, kOrderA, holdsOf(27)},
        Placement{"fx7", 319, 176, firstOf(kOrderB, 17), holdsOf(17)},
        Placement{"fx9", 319, 176, kOrderB, holdsOf(18)},
        Placement{"fx41", 320, 180, kOrderD, holdsOf(25, {{24, 4}})},
        Placement{"fx42", 320, 180, kOrderC, holdsOf(22)},
        Placement{"fx43", 320, 180, kOrderA, holdsOf(27)},
        Placement{"fx45", 320, 180, kOrderA, holdsOf(27, {{27, 1}})},
        Placement{"fx47", 320, 180, kOrderA + Cells{{6, 4}}, holdsOf(28)},
        Placement{"fx48", 320, 180, kOrderA, holdsOf(27)},
        Placement{"fx51", 320, 180, kOrderE, holdsOf(20, {{20, 1}})},
        Placement{"fx52", 320, 180, kOrderC + Cells{{5, 4}, {6, 4}}, holdsOf(24)},
        Placement{"fx55", 320, 180, kOrderB, holdsOf(18)},
        Placement{"muzzle", 164, 150, muzzleCells(), {1, 1, 2, 1, 1, 1, 1, 1, 2, 2, 1, 1}}));

// fire takes its 6 x 6 cells column by column and keeps an even pace: the hold pattern
// 2, 3, 2, 3, 2, 2, 3 four times over, then 2, 3, 2, 2, 2 to end on the 79th entry, so no
// picture flashes by in a single entry.
std::vector<int> fireHolds() {
  // A round is 7 pictures over 17 entries, so four rounds and the tail make 28 + 5 = 33 pictures
  // and 68 + 11 = 79 entries. A change to the pattern has to keep both sums, or the cell list and
  // the entry count no longer fit.
  std::vector<int> holds;
  for (int round = 0; round < 4; ++round) holds.insert(holds.end(), {2, 3, 2, 3, 2, 2, 3});
  holds.insert(holds.end(), {2, 3, 2, 2, 2});
  return holds;
}

// 33 of the 36 cells are used, so the last three of column 6 stay empty.
INSTANTIATE_TEST_SUITE_P(FxFire, FxSheetPlacement,
                         ::testing::Values(Placement{"fire", 300, 220,
                                                     firstOf(columnsDown(1, 6, 1, 6), 33),
                                                     fireHolds()}));

struct Shape {
  std::string sheet;
  int entries, pictures, atlasWidth, atlasHeight;
  // Sixteen milliseconds for each entry, so 36 entries give 576.
  double cycleMs;  // at speed 1
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.sheet; }

class FxSheetShapes : public ::testing::TestWithParam<Shape> {};

// Counts rectangles wherever they occur, unlike the run grouping in the placement test. Blank
// entries that share one rectangle count as a single picture: elec13 has 16 visible pictures and 4
// blanks, hence 20 entries but 17 pictures.
std::size_t distinctRectangles(const platform::SheetLayout& layout) {
  std::set<std::tuple<int, int, int, int>> rects;
  for (const auto& f : layout.frames) rects.insert({f.x, f.y, f.width, f.height});
  return rects.size();
}

TEST_P(FxSheetShapes, EntriesPicturesAtlasAndCycle) {
  const Shape& s = GetParam();
  const auto info = sheet(s.sheet);
  const platform::SheetLayout& layout = info->getSheet();
  EXPECT_EQ(info->frameCount(), s.entries);
  if (s.pictures > 0) {
    EXPECT_EQ(distinctRectangles(layout), std::size_t(s.pictures));
  }
  // For gridded sheets the size follows from the cells: fx5 has 6 columns and 3 rows of 318 by
  // 176, so 2 + 6 * 320 = 1922 wide and 2 + 3 * 178 = 536 high.
  EXPECT_EQ(layout.sheetContentWidth, s.atlasWidth);
  EXPECT_EQ(layout.sheetContentHeight, s.atlasHeight);
  EXPECT_DOUBLE_EQ(passTimeMs(info->frameCount(), 1), s.cycleMs);
}

// Pictures 0: not fixed for that sheet.
INSTANTIATE_TEST_SUITE_P(
    FxCatalogue, FxSheetShapes,
    ::testing::Values(
        Shape{"elec1", 12, 12, 97, 1643, 192}, Shape{"elec2", 10, 10, 2015, 277, 160},
        Shape{"elec3", 11, 11, 950, 481, 176}, Shape{"elec4", 15, 15, 1825, 233, 240},
        Shape{"elec5", 10, 10, 1097, 977, 160}, Shape{"elec6", 15, 14, 917, 425, 240},
        Shape{"elec7", 19, 19, 1247, 845, 304}, Shape{"elec8", 8, 8, 1843, 746, 128},
        Shape{"elec9", 18, 18, 2029, 1004, 288}, Shape{"elec10", 8, 8, 501, 204, 128},
        Shape{"elec11", 8, 8, 967, 216, 128}, Shape{"elec12", 17, 17, 882, 512, 272},
        Shape{"elec13", 20, 17, 1483, 2042, 320}, Shape{"elec14", 11, 11, 1814, 1006, 176},
        Shape{"elec15", 10, 10, 304, 251, 160}, Shape{"elec16", 24, 24, 2048, 2009, 384},
        Shape{"elec17", 8, 8, 1767, 986, 128}, Shape{"elec18", 8, 8, 1992, 487, 128},
        Shape{"elec19", 10, 10, 1116, 925, 160}, Shape{"elec20", 12, 12, 1018, 508, 192},
        Shape{"fx1", 36, 17, 1928, 536, 576}, Shape{"fx2", 36, 18, 1928, 536, 576},
        Shape{"fx3", 50, 25, 1607, 892, 800}, Shape{"fx10", 22, 11, 1928, 358, 352},
        Shape{"fx11", 44, 22, 1928, 714, 704}, Shape{"fx12", 44, 22, 1928, 714, 704},
        Shape{"fx14", 40, 20, 1286, 892, 640}, Shape{"fx15", 44, 22, 1928, 714, 704},
        Shape{"fx16", 52, 26, 1928, 892, 832}, Shape{"fx17", 51, 26, 1928, 892, 816},
        Shape{"fx19", 44, 22, 1928, 714, 704}, Shape{"fx21", 48, 24, 1928, 714, 768},
        Shape{"fx24", 30, 15, 965, 892, 480}, Shape{"fx25", 60, 0, 1928, 714, 960},
        Shape{"fx26", 50, 25, 1612, 862, 800}, Shape{"fx27", 54, 27, 1934, 862, 864},
        Shape{"fx28", 54, 27, 1934, 862, 864}, Shape{"fx30", 50, 25, 1612, 862, 800},
        Shape{"fx31", 55, 28, 1934, 862, 880}, Shape{"fx32", 35, 18, 1934, 518, 560},
        Shape{"fx37", 42, 21, 1934, 690, 672}, Shape{"fx38", 46, 23, 1934, 690, 736},
        Shape{"fx39", 34, 17, 1934, 515, 544}, Shape{"fx40", 46, 23, 1934, 686, 736},
        Shape{"fire", 79, 0, 1814, 1334, 1264}, Shape{"fx5", 36, 18, 1922, 536, 576},
        Shape{"fx6", 54, 27, 1922, 892, 864}, Shape{"fx7", 34, 17, 1928, 536, 544},
        Shape{"fx9", 36, 18, 1928, 536, 576}, Shape{"fx41", 52, 25, 1612, 912, 832},
        Shape{"fx42", 44, 22, 1934, 730, 704}, Shape{"fx43", 54, 27, 1934, 912, 864},
        Shape{"fx45", 53, 27, 1934, 912, 848}, Shape{"fx47", 56, 28, 1934, 912, 896},
        Shape{"fx48", 54, 27, 1934, 912, 864}, Shape{"fx51", 39, 20, 1290, 912, 624},
        Shape{"fx52", 48, 24, 1934, 730, 768}, Shape{"fx55", 36, 18, 1934, 548, 576},
        Shape{"muzzle", 15, 12, 168, 1826, 240}));

// The pictures on the canvas, blank ones left out: x0 to x1, y0 to y1.
struct Extent {
  std::string sheet;
  // x1 and y1 lie just past the last pixel, as they come from offset plus size. blanks is the
  // number of empty entries at the end of the sheet.
  int x0, x1, y0, y1, blanks;
};

void PrintTo(const Extent& e, std::ostream* os) { *os << e.sheet; }

class FxElecExtents : public ::testing::TestWithParam<Extent> {};

TEST_P(FxElecExtents, PicturesSpanTheirExtentAndBlanksEndTheSheet) {
  const Extent& e = GetParam();
  const auto& frames = sheet(e.sheet)->getSheet().frames;
  // The starting values lie outside the expected extents, so the first visible picture replaces
  // all four. A sheet with nothing visible keeps them and fails the final comparison.
  int x0 = 1 << 20, x1 = -1, y0 = 1 << 20, y1 = -1;
  // The subtraction is unsigned, so blanks must not exceed the number of entries.
  const std::size_t pictures = frames.size() - std::size_t(e.blanks);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const auto& f = frames[i];
    const bool blank = f.width == 1 && f.height == 1 && f.sourceX == 0 && f.sourceY == 0;
    // Checks both directions at once: a blank among the pictures fails, and so does a visible
    // entry in the tail. elec6 has 15 entries and 2 blanks, so only entries 14 and 15 may be
    // blank.
    EXPECT_EQ(blank, i >= pictures) << "entry " << i + 1;
    // A blank sits at (0, 0) and would drag both minimums to zero; elec8, with one blank, would
    // then start at 0, 0 instead of 273, 28.
    if (blank) continue;
    x0 = std::min(x0, f.sourceX);
    // The right edge is offset plus width: entry 19 of elec7 has offset 0 and width 640, which
    // gives the x1 of 640 listed for that sheet.
    x1 = std::max(x1, f.sourceX + f.width);
    y0 = std::min(y0, f.sourceY);
    y1 = std::max(y1, f.sourceY + f.height);
  }
  EXPECT_EQ(std::tie(x0, x1, y0, y1), std::tie(e.x0, e.x1, e.y0, e.y1));
}

// The numbers are canvas positions, not places in the atlas, so repacking an atlas leaves them
// alone while a change in trimming offsets can move them.
INSTANTIATE_TEST_SUITE_P(
    FxCatalogue, FxElecExtents,
    ::testing::Values(
        Extent{"elec1", 569, 690, 209, 549, 0}, Extent{"elec2", 284, 696, 225, 494, 0},
        Extent{"elec3", 384, 755, 147, 448, 0}, Extent{"elec4", 217, 972, 219, 459, 0},
        Extent{"elec5", 365, 891, 145, 626, 0}, Extent{"elec6", 296, 836, 0, 458, 2},
        Extent{"elec7", 0, 640, 0, 327, 0}, Extent{"elec8", 273, 1025, 28, 432, 1},
        Extent{"elec9", 186, 1035, 148, 544, 0}, Extent{"elec10", 540, 694, 236, 466, 0},
        Extent{"elec11", 433, 745, 236, 466, 0}, Extent{"elec12", 451, 764, 222, 449, 0},
        Extent{"elec13", 0, 1280, 0, 440, 4}, Extent{"elec14", 183, 978, 0, 720, 0},
        Extent{"elec15", 432, 714, 246, 442, 0}, Extent{"elec16", 116, 1128, 0, 715, 0},
        Extent{"elec17", 353, 859, 102, 596, 0}, Extent{"elec18", 520, 924, 142, 625, 0},
        Extent{"elec19", 313, 921, 147, 412, 0}, Extent{"elec20", 408, 853, 298, 484, 0}));

}  // namespace
}  // namespace vostrel::fx_sheets
