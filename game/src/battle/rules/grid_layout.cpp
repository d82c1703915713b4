/*
 * Computes where a cell is drawn: x from a fixed table, y from the row list less the cell's
 * height, and scales that grow with the row number. Rows get wider and further apart as they come
 * nearer, which gives the perspective. The caller builds the row list once with gridRows and
 * passes it to placeCell for each cell.
 */
#include "battle/rules/grid_layout.hpp"

#include <algorithm>

namespace vostrel {
namespace {

constexpr double kRowGap = 35;
constexpr double kRowGapGrowth = 3;
constexpr double kYScaleBase = 29, kYScaleStep = 3, kYScaleUnit = 60;
constexpr double kXScaleBase = 0.8, kXScaleStep = 0.04;

// Column i lies at start + step * (i - 1), so column 3 of row 2 is at 44 + 47.9 * 2 = 139.8.
struct ArithmeticRow {
  double start, step;
};
// The five rows a mission uses are even steps across the screen.
constexpr std::array<ArithmeticRow, 5> kNearRows{{{50, 46.3}, {44, 47.9}, {37, 49.6}, {30, 51.5},
                                                  {23, 53.2}}};
constexpr std::array<double, kGridColumns> kRow6{22, 73, 130, 185, 240, 295, 350, 405, 460};
constexpr std::array<double, kGridColumns> kDeepRows{22, 77, 132, 188, 243, 298, 353, 408, 463};

std::array<double, kGridColumns * kGridTableRows> buildColumns() {
  std::array<double, kGridColumns * kGridTableRows> table{};
  for (int j = 1; j <= kGridTableRows; ++j)
    for (int i = 1; i <= kGridColumns; ++i) {
      const auto at = static_cast<std::size_t>((j - 1) * kGridColumns + (i - 1));
      const auto column = static_cast<std::size_t>(i - 1);
      if (j <= static_cast<int>(kNearRows.size())) {
        const ArithmeticRow& row = kNearRows[static_cast<std::size_t>(j - 1)];
        table[at] = row.start + row.step * (i - 1);
      } else {
        // Rows 7 to 10 share one set of columns; row 6 has its own.
        table[at] = j == 6 ? kRow6[column] : kDeepRows[column];
      }
    }
  return table;
}

}  // namespace

std::vector<double> gridRows(int height) {
  std::vector<double> rows;
  double y = kFirstRowY;
  for (int j = 1; j <= height; ++j) {
    // Each gap is 3 wider than the one before: 38, 41, 44, giving rows at 45, 83, 124 and 168.
    if (j > 1) y += kRowGap + kRowGapGrowth * (j - 1);
    rows.push_back(y);
  }
  return rows;
}

const std::array<double, kGridColumns * kGridTableRows>& gridColumns() {
  // Built on the first call and shared by later ones.
  static const auto table = buildColumns();
  return table;
}

CellPlacement placeCell(const std::vector<double>& rows, int i, int j, int k) {
  const int column = std::clamp(i, 1, kGridColumns);
  const int tableRow = std::clamp(j, 1, kGridTableRows);
  // An empty list must be caught first, because clamp needs an upper bound no lower than 1.
  const double rowY = rows.empty() ? kFirstRowY
                                   : rows[static_cast<std::size_t>(std::clamp(j, 1, static_cast<int>(rows.size())) - 1)];
  CellPlacement p;
  p.x = gridColumns()[static_cast<std::size_t>((tableRow - 1) * kGridColumns + (column - 1))];
  p.y = rowY - kHeightStep * k;
  // The scales use j unclamped, so they keep growing past the table's last row. Row 5 gives 44 /
  // 60 for y and 1.0 for x.
  p.yScale = (kYScaleBase + kYScaleStep * j) / kYScaleUnit;
  p.xScale = kXScaleBase + kXScaleStep * j;
  return p;
}

}  // namespace vostrel
