/*
 * Turns a SheetPlan into the descriptor that paintAtlas draws from, by way of gridLayout or
 * packedLayout. Frames come out in entry order and the plan's names are matched to them by
 * position, so both lists must have the same length, or LayoutError is thrown.
 */
#include <string>

#include "layout.hpp"
#include "packing.hpp"

namespace fxgen {
namespace {

constexpr int kGutter = 2;

platform::SheetLayout gridLayout(const GridPlan& g) {
  platform::SheetLayout layout;
  // One gutter before the first picture and one after each: 6 columns of 319 give 2 + 6 * 321 =
  // 1928.
  layout.sheetContentWidth = kGutter + g.columns * (g.pictureWidth + kGutter);
  layout.sheetContentHeight = kGutter + g.rows * (g.pictureHeight + kGutter);
  for (std::size_t q = 0; q < g.cells.size(); ++q) {
    platform::SheetFrame f;
    f.x = kGutter + g.cells[q].column * (g.pictureWidth + kGutter);
    f.y = kGutter + g.cells[q].row * (g.pictureHeight + kGutter);
    f.width = g.pictureWidth;
    f.height = g.pictureHeight;
    if (g.trimmed) {
      f.trimmed = true;
      f.sourceX = g.sourceX;
      f.sourceY = g.sourceY;
      f.sourceWidth = g.canvasWidth;
      f.sourceHeight = g.canvasHeight;
    }
    // A held picture becomes that many equal frames in a row, which paintAtlas later draws once.
    for (int i = 0; i < g.holds[q]; ++i) layout.frames.push_back(f);
  }
  return layout;
}

}  // namespace

platform::SheetDescriptor buildDescriptor(const SheetPlan& plan) {
  platform::SheetDescriptor d;
  if (const auto* g = std::get_if<GridPlan>(&plan.layout)) {
    if (g->cells.size() != g->holds.size())
      throw LayoutError(plan.name + ": more pictures than cells");
    d.sheet = gridLayout(*g);
  } else {
    d.sheet = packedLayout(plan.name, std::get<PackedPlan>(plan.layout));
  }
  if (plan.frameNames.size() != d.sheet.frames.size()) {
    throw LayoutError(plan.name + ": " + std::to_string(plan.frameNames.size()) + " names for " +
                      std::to_string(d.sheet.frames.size()) + " frames");
  }
  for (std::size_t k = 0; k < plan.frameNames.size(); ++k) {
    // Frame numbers start at 1, so name k maps to k + 1.
    d.frameIndex.emplace(plan.frameNames[k], static_cast<int>(k) + 1);
  }
  return d;
}

}  // namespace fxgen
