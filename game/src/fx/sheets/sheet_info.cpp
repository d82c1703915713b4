/*
 * Works out facts about sheet layouts: the time of a pass, the reversed table, the descriptor
 * rules that are broken and how long pictures are held. Frames with equal rectangles count as the
 * same picture, and both the spacing check and the hold count rest on that. The checks collect
 * messages instead of throwing, so one call can report several problems.
 */
#include "fx/sheets/sheet_info.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace vostrel::fx_sheets {
namespace {

// The gutter every rectangle keeps to the atlas's edges and to its neighbours, so bilinear
// sampling at any scale never bleeds one picture into another.
constexpr int kGutter = 2;

using Rect = std::tuple<int, int, int, int>;

// Leaves out the trimming fields, so frames that differ only in their source offsets still count
// as one picture.
Rect rectOf(const platform::SheetFrame& f) { return {f.x, f.y, f.width, f.height}; }

// A full gutter on one axis is enough. A rectangle at x 2 with width 10 needs its right neighbour
// at x 14 or more, since 2 + 10 + 2 = 14.
bool keepApart(const Rect& a, const Rect& b) {
  const auto [ax, ay, aw, ah] = a;
  const auto [bx, by, bw, bh] = b;
  return ax + aw + kGutter <= bx || bx + bw + kGutter <= ax || ay + ah + kGutter <= by ||
         by + bh + kGutter <= ay;
}

std::string where(std::size_t index) { return "frame " + std::to_string(index + 1) + ": "; }

}  // namespace

// The sign of the speed only gives the direction, so it is dropped: 30 frames at speed -2 take 30
// x 16 / 2 = 240 ms.
double passTimeMs(int frameCount, double speed) {
  return frameCount * kFrameMs / std::fabs(speed);
}

platform::SheetLayout reversedLayout(const platform::SheetLayout& layout) {
  platform::SheetLayout copy = layout;
  std::reverse(copy.frames.begin(), copy.frames.end());
  return copy;
}

std::vector<std::string> descriptorProblems(const platform::SheetDescriptor& descriptor) {
  std::vector<std::string> problems;
  const platform::SheetLayout& sheet = descriptor.sheet;
  const int width = sheet.sheetContentWidth, height = sheet.sheetContentHeight;
  if (sheet.frames.empty()) problems.push_back("no frames");
  if (width <= 0 || height <= 0) problems.push_back("no atlas size");

  std::vector<Rect> distinct;
  for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
    const platform::SheetFrame& f = sheet.frames[i];
    const platform::SheetFrame& first = sheet.frames.front();
    if (f.trimmed != first.trimmed) problems.push_back(where(i) + "trimmed and plain frames mixed");
    if (f.width <= 0 || f.height <= 0) problems.push_back(where(i) + "empty rectangle");
    if (f.x < kGutter || f.y < kGutter || f.x + f.width > width - kGutter ||
        f.y + f.height > height - kGutter) {
      problems.push_back(where(i) + "closer than 2 to the atlas's edge");
    }
    if (f.trimmed) {
      if (f.sourceWidth != first.sourceWidth || f.sourceHeight != first.sourceHeight) {
        problems.push_back(where(i) + "canvas differs from frame 1's");
      }
      if (f.sourceX < 0 || f.sourceY < 0 || f.sourceX + f.width > f.sourceWidth ||
          f.sourceY + f.height > f.sourceHeight) {
        problems.push_back(where(i) + "trimmed part outside its canvas");
      }
    }
    const Rect r = rectOf(f);
    // A rectangle seen before is a held or returning picture, not an overlap, so it skips the
    // spacing check.
    if (std::find(distinct.begin(), distinct.end(), r) != distinct.end()) continue;
    for (const Rect& other : distinct) {
      if (!keepApart(r, other)) {
        problems.push_back(where(i) + "closer than 2 to another picture");
        break;
      }
    }
    distinct.push_back(r);
  }

  if (descriptor.frameIndex.size() != sheet.frames.size()) {
    problems.push_back("frame names: " + std::to_string(descriptor.frameIndex.size()) +
                       " for " + std::to_string(sheet.frames.size()) + " frames");
  }
  // Numbers have to rise by one in the map's own order. Only the first mismatch is reported, as a
  // single gap shifts those after it: 1, 2, 4, 5 reports 4, expected 3.
  int expected = 1;
  for (const auto& [name, number] : descriptor.frameIndex) {
    if (number != expected) {
      problems.push_back("frame name " + name + " maps to " + std::to_string(number) +
                         ", expected " + std::to_string(expected));
      break;
    }
    ++expected;
  }
  return problems;
}

std::vector<int> pictureHolds(const platform::SheetLayout& layout) {
  std::vector<int> holds;
  for (std::size_t i = 0; i < layout.frames.size(); ++i) {
    // Entry 0 starts the first run, so holds is not empty when back() is used. Rectangles A, A, B,
    // A give 2, 1, 1.
    if (i > 0 && rectOf(layout.frames[i]) == rectOf(layout.frames[i - 1])) {
      ++holds.back();
    } else {
      holds.push_back(1);
    }
  }
  return holds;
}

// Both bounds are inclusive, and a layout without frames has no holds and so no problems.
std::vector<std::string> holdProblems(const platform::SheetLayout& layout, int shortest,
                                      int longest) {
  std::vector<std::string> problems;
  const std::vector<int> holds = pictureHolds(layout);
  for (std::size_t q = 0; q < holds.size(); ++q) {
    if (holds[q] < shortest || holds[q] > longest) {
      problems.push_back("picture " + std::to_string(q + 1) + ": held for " +
                         std::to_string(holds[q]) + " entries, not " + std::to_string(shortest) +
                         " to " + std::to_string(longest));
    }
  }
  return problems;
}

}  // namespace vostrel::fx_sheets
