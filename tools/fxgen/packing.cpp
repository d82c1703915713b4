/*
 * Lays out a packed sheet by trial. packedLayout reserves the fixed boxes, derives sizes for the
 * free pictures and asks pack for places, retrying with smaller sizes until pack succeeds. Frames
 * are then emitted in entry order: fixed frames as given, free boxes one after another, blanks at
 * the end. That last step relies on pack returning its boxes in the order of the sizes it was
 * given.
 */
#include "packing.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "layout.hpp"

namespace fxgen {
namespace {

constexpr int kGutter = 2;

struct Box {
  int x, y, w, h;
};

// A full gutter between the boxes on one axis is enough. A box at x 2 that is 10 wide lets a
// neighbour start at 14, but not at 13.
bool apart(const Box& a, const Box& b) {
  return a.x + a.w + kGutter <= b.x || b.x + b.w + kGutter <= a.x || a.y + a.h + kGutter <= b.y ||
         b.y + b.h + kGutter <= a.y;
}

// Places boxes of the given sizes beside `taken`, each at the topmost, then leftmost, corner
// where it fits (candidate corners: the gutter and the right and bottom sides of placed boxes).
std::optional<std::vector<Box>> pack(int atlasW, int atlasH, std::vector<Box> taken,
                                     const std::vector<std::pair<int, int>>& sizes) {
  std::vector<std::size_t> order(sizes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Tallest first packs the rows tighter.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return sizes[a].second > sizes[b].second; });
  std::vector<Box> placed(sizes.size());
  for (std::size_t i : order) {
    const auto [w, h] = sizes[i];
    std::vector<int> xs{kGutter}, ys{kGutter};
    for (const Box& t : taken) {
      xs.push_back(t.x + t.w + kGutter);
      ys.push_back(t.y + t.h + kGutter);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    std::optional<Box> spot;
    for (int y : ys) {
      // The candidates are sorted, so once one overruns the margin, the later ones do too.
      if (y + h > atlasH - kGutter) break;
      for (int x : xs) {
        if (x + w > atlasW - kGutter) break;
        const Box b{x, y, w, h};
        if (std::all_of(taken.begin(), taken.end(), [&](const Box& t) { return apart(b, t); })) {
          spot = b;
          break;
        }
      }
      if (spot) break;
    }
    if (!spot) return std::nullopt;
    // Stored under the input index, not the sorted one, so the caller can match boxes to sizes.
    placed[i] = *spot;
    taken.push_back(*spot);
  }
  return placed;
}

}  // namespace

platform::SheetLayout packedLayout(const std::string& name, const PackedPlan& p) {
  const int pictures = p.entries - p.blanks;
  std::vector<Box> taken;
  std::vector<int> freeEntries;  // from 1
  for (int e = 1; e <= pictures; ++e) {
    const auto fixed = std::find_if(p.fixedEntries.begin(), p.fixedEntries.end(),
                                    [e](const auto& f) { return f.first == e; });
    if (fixed == p.fixedEntries.end()) {
      freeEntries.push_back(e);
    } else {
      const platform::SheetFrame& f = fixed->second;
      taken.push_back({f.x, f.y, f.width, f.height});
    }
  }
  if (p.blankAt) taken.push_back({p.blankAt->first, p.blankAt->second, 1, 1});

  const int extentW = p.x1 - p.x0, extentH = p.y1 - p.y0;
  // Capped by both the extent and the atlas, so even at scale 1 a picture stays within the extent
  // and could fit an otherwise empty atlas.
  const int maxW = std::min(extentW, p.atlasWidth - 2 * kGutter);
  const int maxH = std::min(extentH, p.atlasHeight - 2 * kGutter);
  const std::size_t n = freeEntries.size();
  // Grows to the middle of the animation and shrinks again.
  auto profile = [n](std::size_t i) {
    // The profile runs from 0.45 at both ends to 1 in the middle. A single free picture gets t =
    // 0.5 and so the full size, which also avoids dividing by zero.
    const double t = n > 1 ? double(i) / double(n - 1) : 0.5;
    return 0.45 + 0.55 * std::sin(std::numbers::pi * t);
  };

  // Each try is 6 percent smaller, 75 tries at most. pack takes `taken` by value, so a failed try
  // leaves nothing behind for the next.
  for (double scale = 1; scale > 0.01; scale *= 0.94) {
    std::vector<std::pair<int, int>> sizes;
    for (std::size_t i = 0; i < n; ++i) {
      const double f = scale * profile(i);
      sizes.push_back(
          {std::max(1, int(std::lround(f * maxW))), std::max(1, int(std::lround(f * maxH)))});
    }
    // Must be added last: the blank's box is fetched below with placed->back().
    if (p.blanks > 0 && !p.blankAt) sizes.push_back({1, 1});
    const auto placed = pack(p.atlasWidth, p.atlasHeight, taken, sizes);
    if (!placed) continue;

    platform::SheetLayout layout;
    layout.sheetContentWidth = p.atlasWidth;
    layout.sheetContentHeight = p.atlasHeight;
    auto frame = [&](const Box& b, int sx, int sy) {
      platform::SheetFrame f;
      f.x = b.x;
      f.y = b.y;
      f.width = b.w;
      f.height = b.h;
      f.trimmed = true;
      f.sourceX = sx;
      f.sourceY = sy;
      f.sourceWidth = p.canvasWidth;
      f.sourceHeight = p.canvasHeight;
      return f;
    };
    std::size_t next = 0;
    for (int e = 1; e <= pictures; ++e) {
      const auto fixed = std::find_if(p.fixedEntries.begin(), p.fixedEntries.end(),
                                      [e](const auto& f) { return f.first == e; });
      if (fixed != p.fixedEntries.end()) {
        layout.frames.push_back(fixed->second);
        continue;
      }
      const Box& b = (*placed)[next];
      // Slides across the extent, so the first free picture touches its top-left corner and
      // the last its bottom-right one.
      const double t = n > 1 ? double(next) / double(n - 1) : 0;
      // With a non-empty extent the box is no wider than it, so the offset is not negative. In an
      // extent from 569 to 690, a last picture 40 wide gets 569 + (121 - 40) = 650 and ends at
      // 690.
      const int sx = p.x0 + int(std::lround(t * (extentW - b.w)));
      const int sy = p.y0 + int(std::lround(t * (extentH - b.h)));
      layout.frames.push_back(frame(b, sx, sy));
      ++next;
    }
    if (p.blanks > 0) {
      const Box blank = p.blankAt ? Box{p.blankAt->first, p.blankAt->second, 1, 1} : placed->back();
      // All blanks share one 1 x 1 box, which paintAtlas leaves unpainted.
      for (int i = 0; i < p.blanks; ++i) layout.frames.push_back(frame(blank, 0, 0));
    }
    return layout;
  }
  throw LayoutError(name + ": the pictures do not fit a " + std::to_string(p.atlasWidth) + " x " +
                    std::to_string(p.atlasHeight) + " atlas");
}

}  // namespace fxgen
