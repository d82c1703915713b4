// The effect sheets: picture forms, grids, packing orders, holds and frame names, sheet by
// sheet. Sheets that share a frame list use the same form, grid, order and holds.
#include "plans.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "orders.hpp"

namespace fxgen {
namespace {

// Size and cut of a sheet's pictures, copied into a GridPlan by grid. When `trimmed` is set, the
// picture lies at (sourceX, sourceY) on a canvas of the given size: kFx319 leaves 2 rows free
// above and 2 below, since 2 + 176 + 2 = 180. Untrimmed forms keep the last four fields at 0, as
// gridLayout does not read them then.
struct Form {
  int width, height;
  bool trimmed;
  int sourceX, sourceY, canvasWidth, canvasHeight;
};
constexpr Form kFx319{319, 176, true, 1, 2, 320, 180};
constexpr Form kFx318{318, 176, true, 2, 2, 320, 180};
constexpr Form kFx170{320, 170, true, 0, 5, 320, 180};
constexpr Form kFx169{320, 169, true, 0, 6, 320, 180};
constexpr Form kFull{320, 180, false, 0, 0, 0, 0};
constexpr Form kFire{300, 220, true, 490, 250, 1280, 720};
constexpr Form kMuzzle{164, 150, true, 78, 15, 320, 180};
// The film is stretched over the screen, so its frames need not be large.
constexpr Form kFilm{160, 90, false, 0, 0, 0, 0};

// Every picture held for 2 entries, except those named (picture from 1 -> entries).
std::vector<int> holds(int pictures, std::map<int, int> exceptions = {}) {
  // 17 pictures with the exception {17, 4} make 16 * 2 + 4 = 36 entries. The exception keys index
  // the vector directly, so they must lie between 1 and `pictures`.
  std::vector<int> h(static_cast<std::size_t>(pictures), 2);
  for (auto [picture, entries] : exceptions) h[static_cast<std::size_t>(picture - 1)] = entries;
  return h;
}

// Holds repeating a pattern until `entries` are reached; the last picture takes what is left.
// Left shorter than the pattern's shortest hold, it would flash by, so the picture before gives
// it entries until it reaches that hold (fire: ..., 2, 3, 2, 3, 1 becomes ..., 2, 3, 2, 2, 2).
std::vector<int> cyclicHolds(const std::vector<int>& pattern, int entries) {
  std::vector<int> h;
  for (int total = 0, i = 0; total < entries; ++i) {
    // Cut to what is left, so the holds add up to exactly `entries`. The pattern must not be
    // empty, and its holds must be positive for the loop to advance.
    const int hold =
        std::min(pattern[static_cast<std::size_t>(i) % pattern.size()], entries - total);
    h.push_back(hold);
    total += hold;
  }
  const int shortest = *std::min_element(pattern.begin(), pattern.end());
  // Moving entries between the last two pictures keeps the total. A lone picture has no neighbour
  // to take from, and the size check also keeps back() off an empty vector.
  if (h.size() > 1 && h.back() < shortest) {
    const int moved = shortest - h.back();
    h[h.size() - 2] -= moved;
    h.back() += moved;
  }
  return h;
}

std::string numbered(const char* format, int number) {
  // Room for 31 characters; snprintf cuts longer text. The format must take exactly one int:
  // "_1%04d" with 7 gives _10007.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, number);
  return buffer;
}

std::vector<std::string> frameNames(const std::vector<int>& numbers) {
  std::vector<std::string> names;
  for (int n : numbers) names.push_back(numbered("frame-%06d", n));
  return names;
}

// `count` is a number of entries, not pictures, since a held picture needs a name for each entry:
// 36 entries from 4 run from frame-000004 to frame-000039.
std::vector<std::string> consecutiveNames(int first, int count) {
  std::vector<int> numbers;
  for (int i = 0; i < count; ++i) numbers.push_back(first + i);
  return frameNames(numbers);
}

int sum(const std::vector<int>& values) {
  int total = 0;
  for (int v : values) total += v;
  return total;
}

// Light, nearly neutral tints: callers tint every sheet and draw it screen or additive, so the
// pictures stay pale; the faint hue only tells the sheets apart.
Rgb paleHue(int index) {
  // Taking the fraction of index * 0.618034 sets neighbouring indices far apart on the colour
  // wheel, which is scaled to six sectors of length 1. Index 1 gives hue 3.708, so sector 3 with x
  // = 0.292, and after tinting about (0.70, 0.79, 1).
  const double hue = std::fmod(index * 0.618034, 1.0) * 6;
  const double x = 1 - std::fabs(std::fmod(hue, 2) - 1);
  Rgb c{};
  switch (static_cast<int>(hue)) {
    case 0:
      c = {1, x, 0};
      break;
    case 1:
      c = {x, 1, 0};
      break;
    case 2:
      c = {0, 1, x};
      break;
    case 3:
      c = {0, x, 1};
      break;
    case 4:
      c = {x, 0, 1};
      break;
    default:
      c = {1, 0, x};
      break;
  }
  constexpr double kTint = 0.3;
  return {1 - kTint + kTint * c.r, 1 - kTint + kTint * c.g, 1 - kTint + kTint * c.b};
}

// Builds a complete grid plan except for the colour, which allPlans sets from the sheet's place in
// the list. The hold range stays unset unless the caller fills it, as is done for fire.
SheetPlan grid(std::string name, Look look, const Form& form, int columns, int rows,
               std::vector<Cell> order, std::vector<int> pictureHolds, int firstNumber) {
  GridPlan g;
  g.pictureWidth = form.width;
  g.pictureHeight = form.height;
  g.trimmed = form.trimmed;
  g.sourceX = form.sourceX;
  g.sourceY = form.sourceY;
  g.canvasWidth = form.canvasWidth;
  g.canvasHeight = form.canvasHeight;
  g.columns = columns;
  g.rows = rows;
  // The orders may cover the whole grid; cells past the last picture are dropped here, because
  // buildDescriptor wants as many cells as holds. An order must be at least as long as the holds,
  // or resize would append value-initialised cells.
  order.resize(pictureHolds.size());
  g.cells = std::move(order);
  // Summed before the move on the next line takes the holds away.
  const int entries = sum(pictureHolds);
  g.holds = std::move(pictureHolds);
  SheetPlan plan{std::move(name), look, {}, std::move(g), consecutiveNames(firstNumber, entries),
                 std::nullopt};
  return plan;
}

std::vector<Cell> then(std::vector<Cell> cells, std::vector<Cell> more) {
  cells.insert(cells.end(), more.begin(), more.end());
  return cells;
}

// The columns and rows passed to grid must match the grid its order was made for, since gridLayout
// sizes the sheet from them but places the pictures by the order.
void gridSheets(std::vector<SheetPlan>& out) {
  using L = Look;
  // A and C grown into the cells they leave empty, (column, row) from 0.
  const auto orderA28 = then(orderA(), {{5, 3}});
  const auto orderC24 = then(orderC(), {{4, 3}, {5, 3}});
  const auto fx25Order = columnMajor(6, 4);

  // 17 pictures for 18 cells: twelve fill columns 0 to 3, then two go in each row of columns 4 and
  // 5, so the last lands at (4, 2) and (5, 2) stays empty.
  out.push_back(grid("fx1", L::Burst, kFx319, 6, 3, orderB(), holds(17, {{17, 4}}), 4));
  out.push_back(grid("fx2", L::Flash, kFx319, 6, 3, orderB(), holds(18), 4));
  out.push_back(grid("fx3", L::Burst, kFx319, 5, 5, orderD(), holds(25), 4));
  out.push_back(grid("fx10", L::Ring, kFx319, 6, 2, columnMajor(6, 2), holds(11), 6));
  out.push_back(grid("fx11", L::Burst, kFx319, 6, 4, orderC(), holds(22), 2));
  out.push_back(grid("fx12", L::Flash, kFx319, 6, 4, orderC(), holds(22), 6));
  out.push_back(grid("fx14", L::Burst, kFx319, 4, 5, orderE(), holds(20), 12));
  out.push_back(grid("fx15", L::Ring, kFx319, 6, 4, orderC(), holds(22), 4));
  out.push_back(grid("fx16", L::Burst, kFx319, 6, 5, orderA(), holds(26), 4));
  out.push_back(grid("fx17", L::Slash, kFx319, 6, 5, orderA(), holds(26, {{26, 1}}), 4));
  out.push_back(grid("fx19", L::Ring, kFx319, 6, 4, orderC(), holds(22), 8));
  out.push_back(grid("fx21", L::Burst, kFx319, 6, 4, orderC24, holds(24), 4));
  out.push_back(grid("fx24", L::Flash, kFx319, 3, 5, columnMajor(3, 5), holds(15), 20));
  // The first picture holds for 6 entries, then 15 for 2 and the last 8 for 3: 60 entries in
  // all 24 cells.
  std::vector<int> fx25Holds{6};
  for (int i = 0; i < 15; ++i) fx25Holds.push_back(2);
  for (int i = 0; i < 8; ++i) fx25Holds.push_back(3);
  out.push_back(grid("fx25", L::Ring, kFx319, 6, 4, fx25Order, fx25Holds, 0));
  out.push_back(grid("fx26", L::Burst, kFx170, 5, 5, orderD(), holds(25), 8));
  out.push_back(grid("fx27", L::Burst, kFx170, 6, 5, orderA(), holds(27), 4));
  out.push_back(grid("fx28", L::Ring, kFx170, 6, 5, orderA(), holds(27), 6));
  out.push_back(grid("fx30", L::Flash, kFx170, 5, 5, orderD(), holds(25), 6));
  out.push_back(grid("fx31", L::Burst, kFx170, 6, 5, orderA28, holds(28, {{1, 1}}), 5));
  out.push_back(grid("fx32", L::Slash, kFx170, 6, 3, orderB(), holds(18, {{18, 1}}), 6));
  out.push_back(grid("fx37", L::Ring, kFx170, 6, 4, orderC(), holds(21), 6));
  out.push_back(grid("fx38", L::Burst, kFx170, 6, 4, orderC24, holds(23), 6));
  out.push_back(grid("fx39", L::Flash, kFx169, 6, 3, orderB(), holds(17), 10));
  out.push_back(grid("fx40", L::Ring, kFx169, 6, 4, orderC24, holds(23), 4));
  // Column by column, 6 rows each, held 2, 3, 2, 3, 2, 2, 3 entries over and over and never for
  // fewer than 2 or more than 3: 33 pictures, the last two held 2 each.
  SheetPlan fire = grid("fire", L::Flame, kFire, 6, 6, columnMajor(6, 6),
                        cyclicHolds({2, 3, 2, 3, 2, 2, 3}, 79), 9);
  fire.holdRange = HoldRange{2, 3};
  out.push_back(std::move(fire));

  out.push_back(grid("fx5", L::Ring, kFx318, 6, 3, orderB(), holds(18), 4));
  out.push_back(grid("fx6", L::Burst, kFx318, 6, 5, orderA(), holds(27), 6));
  out.push_back(grid("fx7", L::Flash, kFx319, 6, 3, orderB(), holds(17), 6));
  out.push_back(grid("fx9", L::Flash, kFx319, 6, 3, orderB(), holds(18), 0));
  // Here the long hold is on the last picture but one: 24 * 2 + 4 = 52 entries, named frame-000008
  // to frame-000059.
  out.push_back(grid("fx41", L::Ring, kFull, 5, 5, orderD(), holds(25, {{24, 4}}), 8));
  out.push_back(grid("fx42", L::Burst, kFull, 6, 4, orderC(), holds(22), 4));
  out.push_back(grid("fx43", L::Burst, kFull, 6, 5, orderA(), holds(27), 4));
  out.push_back(grid("fx45", L::Flash, kFull, 6, 5, orderA(), holds(27, {{27, 1}}), 4));
  out.push_back(grid("fx47", L::Ring, kFull, 6, 5, orderA28, holds(28), 4));
  out.push_back(grid("fx48", L::Burst, kFull, 6, 5, orderA(), holds(27), 6));
  out.push_back(grid("fx51", L::Slash, kFull, 4, 5, orderE(), holds(20, {{20, 1}}), 10));
  out.push_back(grid("fx52", L::Burst, kFull, 6, 4, orderC24, holds(24), 4));
  out.push_back(grid("fx55", L::Flash, kFull, 6, 3, orderB(), holds(18), 6));

  SheetPlan muzzle = grid("muzzle", L::Muzzle, kMuzzle, 1, 12, bottomToTop(12),
                          {1, 1, 2, 1, 1, 1, 1, 1, 2, 2, 1, 1}, 0);
  // Replaces the consecutive names made by grid, since these numbers have gaps. There must be 15
  // of them, the sum of the holds above, or buildDescriptor throws.
  muzzle.frameNames = frameNames({20, 22, 25, 26, 27, 29, 32, 35, 37, 39, 40, 41, 43, 597, 599});
  out.push_back(std::move(muzzle));

  // Sheets the game asks for that no layout was given for: the forms of their neighbours.
  out.push_back(grid("fx8", L::Burst, kFx319, 6, 3, orderB(), holds(18), 4));
  out.push_back(grid("fx18", L::Ring, kFx319, 6, 4, orderC(), holds(22), 4));
  out.push_back(grid("fx22", L::Flash, kFx319, 6, 3, orderB(), holds(18), 4));
  out.push_back(grid("fx29", L::Burst, kFx319, 6, 3, orderB(), holds(18), 4));
  out.push_back(grid("fx33", L::Ring, kFx170, 6, 4, orderC(), holds(22), 4));
  out.push_back(grid("fx35", L::Flash, kFx170, 6, 3, orderB(), holds(18), 4));
  out.push_back(grid("fx36", L::Burst, kFx170, 6, 4, orderC(), holds(22), 4));
  out.push_back(grid("fx46", L::Flame, kFull, 6, 3, orderB(), holds(18), 4));
  out.push_back(grid("fx49", L::Ring, kFull, 6, 3, orderB(), holds(18), 4));
  out.push_back(grid("fx50", L::Flash, kFull, 6, 4, orderC(), holds(22), 4));
  // 150 entries for the overlay's 150 frames: 75 pictures at 15 a second.
  out.push_back(grid("film", L::Film, kFilm, 10, 8, columnMajor(10, 8), holds(75), 0));
}

// Measurements of one packed sheet. The extent is given as x0, x1, y0, y1, with both x values
// first, and `entries` includes the blanks.
struct ElecRow {
  int entries, canvasW, canvasH, atlasW, atlasH, x0, x1, y0, y1, blanks;
};

// Row n - 1 describes sheet n, so the order of the rows matters, and the loop bound in elecSheets
// must change together with the array size.
constexpr ElecRow kElec[20] = {
    {12, 1280, 720, 97, 1643, 569, 690, 209, 549, 0},
    {10, 1280, 720, 2015, 277, 284, 696, 225, 494, 0},
    {11, 1280, 720, 950, 481, 384, 755, 147, 448, 0},
    {15, 1280, 720, 1825, 233, 217, 972, 219, 459, 0},
    {10, 1280, 720, 1097, 977, 365, 891, 145, 626, 0},
    {15, 1280, 720, 917, 425, 296, 836, 0, 458, 2},
    {19, 640, 360, 1247, 845, 0, 640, 0, 327, 0},
    {8, 1280, 720, 1843, 746, 273, 1025, 28, 432, 1},
    {18, 1280, 720, 2029, 1004, 186, 1035, 148, 544, 0},
    {8, 1280, 720, 501, 204, 540, 694, 236, 466, 0},
    {8, 1280, 720, 967, 216, 433, 745, 236, 466, 0},
    {17, 1280, 720, 882, 512, 451, 764, 222, 449, 0},
    {20, 1280, 720, 1483, 2042, 0, 1280, 0, 440, 4},
    {11, 1280, 720, 1814, 1006, 183, 978, 0, 720, 0},
    {10, 1280, 720, 304, 251, 432, 714, 246, 442, 0},
    {24, 1280, 720, 2048, 2009, 116, 1128, 0, 715, 0},
    {8, 1280, 720, 1767, 986, 353, 859, 102, 596, 0},
    {8, 1280, 720, 1992, 487, 520, 924, 142, 625, 0},
    {10, 1280, 720, 1116, 925, 313, 921, 147, 412, 0},
    {12, 1280, 720, 1018, 508, 408, 853, 298, 484, 0},
};

// Takes the position in the atlas, the size, the offset on the canvas and the canvas size, in that
// order; all are ints, so the compiler does not notice a swapped pair.
platform::SheetFrame trimmedFrame(int x, int y, int w, int h, int sx, int sy, int cw, int ch) {
  platform::SheetFrame f;
  f.x = x;
  f.y = y;
  f.width = w;
  f.height = h;
  f.trimmed = true;
  f.sourceX = sx;
  f.sourceY = sy;
  f.sourceWidth = cw;
  f.sourceHeight = ch;
  return f;
}

void elecSheets(std::vector<SheetPlan>& out) {
  for (int n = 1; n <= 20; ++n) {
    const ElecRow& row = kElec[n - 1];
    PackedPlan p;
    p.canvasWidth = row.canvasW;
    p.canvasHeight = row.canvasH;
    p.atlasWidth = row.atlasW;
    p.atlasHeight = row.atlasH;
    p.entries = row.entries;
    p.x0 = row.x0;
    p.x1 = row.x1;
    p.y0 = row.y0;
    p.y1 = row.y1;
    p.blanks = row.blanks;
    // Entries 1 and 12 keep these given frames, so packedLayout sizes just the ten between them
    // and places those around the two reserved boxes.
    if (n == 1) {
      p.fixedEntries = {{1, trimmedFrame(2, 1567, 51, 52, 594, 488, 1280, 720)},
                        {12, trimmedFrame(84, 480, 11, 8, 672, 258, 1280, 720)}};
    } else if (n == 7) {
      p.fixedEntries = {{19, trimmedFrame(2, 623, 640, 220, 0, 107, 640, 360)}};
    } else if (n == 13) {
      // Reserves the 1 x 1 box of the blanks before packing. Sheets 6 and 8 have blanks too, but
      // let pack find the place.
      p.blankAt = {1443, 11};
    }
    std::vector<std::string> names;
    // Blanks get names as well, because packedLayout returns `entries` frames in all and
    // buildDescriptor compares the counts.
    for (int e = 1; e <= row.entries; ++e) names.push_back(numbered("_1%04d", e));
    out.push_back({"elec" + std::to_string(n), Look::Spark, {}, std::move(p), std::move(names),
                   std::nullopt});
  }
}

}  // namespace

std::vector<SheetPlan> allPlans() {
  std::vector<SheetPlan> plans;
  elecSheets(plans);
  gridSheets(plans);
  // The tint depends on position: the elec sheets take indices 0 to 19 and fx1 gets 20. Inserting
  // a sheet shifts the tints of those after it, but not their noise, which paintAtlas seeds by
  // name.
  for (std::size_t i = 0; i < plans.size(); ++i) plans[i].colour = paleHue(static_cast<int>(i));
  return plans;
}

}  // namespace fxgen
