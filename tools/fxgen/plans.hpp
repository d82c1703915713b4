#pragma once
// What the generator makes: one plan per effect sheet, from which it builds the descriptor
// (layout.hpp) and paints the placeholder atlas (paint.hpp).
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/display/image_sheet.hpp"

namespace fxgen {

struct Rgb {
  double r, g, b;
};

// The procedural animation a sheet's pictures show, from its first picture to its last.
enum class Look { Burst, Flash, Ring, Slash, Spark, Flame, Muzzle, Film };

// A grid cell, counted from 0 from the left and from the top.
struct Cell {
  int column, row;
  bool operator==(const Cell&) const = default;
};

// Pictures of one size in the cells of a grid with a 2-unit gutter.
struct GridPlan {
  int pictureWidth = 0, pictureHeight = 0;
  // A trimmed sheet stores this part of each picture: its corner on the canvas, and the canvas.
  bool trimmed = false;
  int sourceX = 0, sourceY = 0, canvasWidth = 0, canvasHeight = 0;
  int columns = 0, rows = 0;
  std::vector<Cell> cells;  // picture q (from 0) lies in cells[q]
  std::vector<int> holds;   // entries per picture
};

// Trimmed pictures of differing sizes packed into an atlas of a given size. Each entry is a
// picture of its own except the blank entries at the end, which share one 1 x 1 rectangle.
struct PackedPlan {
  int canvasWidth = 0, canvasHeight = 0;
  int atlasWidth = 0, atlasHeight = 0;
  int entries = 0;
  // The smallest canvas box holding every picture: x0 <= sourceX, sourceX + width <= x1.
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  int blanks = 0;
  // Entries (from 1) whose rectangle is fixed in advance.
  std::vector<std::pair<int, platform::SheetFrame>> fixedEntries;
  std::optional<std::pair<int, int>> blankAt;
};

// The entries every picture of a sheet must hold for, where the sheet keeps an even pace.
struct HoldRange {
  int shortest, longest;
};

struct SheetPlan {
  std::string name;
  Look look = Look::Burst;
  Rgb colour{1, 1, 1};
  std::variant<GridPlan, PackedPlan> layout;
  std::vector<std::string> frameNames;  // one per entry, in playing order
  // Checked on the built descriptor. Only for sheets that ask: fx17, fx45 and fx51, among
  // others, hold their last picture for a single entry on purpose.
  std::optional<HoldRange> holdRange;
};

std::vector<SheetPlan> allPlans();

}  // namespace fxgen
