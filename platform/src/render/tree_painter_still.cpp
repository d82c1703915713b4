// The frame painter's still groups: laid from their kept pictures while they stand still.
#include <algorithm>
#include <cmath>

#include "render/tree_painter.hpp"

namespace platform {
namespace {

// Frames in a row a group must draw alike before its pixels are kept: one that changes every
// other frame would cost copies and never be laid.
constexpr int kFramesBeforeKeeping = 3;
// Frames in a row whose pixels below may differ from the kept ones before the picture is
// let go (what lies below moves), and the frames it is then held off.
constexpr int kMissesAllowed = 2;
constexpr int kHoldOffFrames = 60;
// A kept picture is checked and laid at about this many pixels blended per pixel of its box
// (the compare reads the target and the picture, laying writes the target again); only a
// group whose drawing costs more is worth keeping. A lone image blits as fast as it is laid.
constexpr double kLayingWorkPerPixel = 2;

}  // namespace

std::uint32_t* TreePainter::settledPixels() {
  cairo_t* cr = ctx_.cairo();  // draws what is queued
  cairo_surface_flush(cairo_get_target(cr));
  return ctx_.pixels;
}

bool TreePainter::paintStill(const Group& group, const Affine& toDevice, double alpha) {
  const SubtreeFacts& facts = facts_->facts(group, toDevice, alpha, !ctx_.clipped);
  if (!facts.digestible || facts.reach.empty()) return false;
  // Whole pixels within the clip: drawing touches nothing outside it. A container's clip
  // rounds its edges to the nearest pixel, yet cairo also blends the pixel past an edge that
  // falls less than halfway into it: one more pixel each way, within the target.
  const int past = ctx_.clipped ? 1 : 0;
  const Bounds& r = facts.reach;
  const auto low = [](int clip, double reach) {
    return std::max(clip, static_cast<int>(std::floor(std::max(reach, -1.0))));
  };
  const auto high = [](int clip, double reach) {
    return std::min(clip, static_cast<int>(std::ceil(std::min(reach, 1e9))));
  };
  const PixelBox box{low(std::max(ctx_.clipX0 - past, 0), r.xMin),
                     low(std::max(ctx_.clipY0 - past, 0), r.yMin),
                     high(std::min(ctx_.clipX1 + past, ctx_.width), r.xMax),
                     high(std::min(ctx_.clipY1 + past, ctx_.height), r.yMax)};
  if (box.empty() || facts.cost < kLayingWorkPerPixel * static_cast<double>(box.pixels())) {
    return false;
  }
  // The clip decides the pixels too: a kept picture is one drawn under the same clip.
  Digest key(facts.digest);
  for (int v : {ctx_.clipX0, ctx_.clipY0, ctx_.clipX1, ctx_.clipY1, ctx_.clipped ? 1 : 0}) {
    key.word(static_cast<std::uint64_t>(v));
  }
  StillPicture& p = still_->of(group);
  if (p.digest != key.value() || p.box != box) {
    if (p.kept) still_->letGo(p);
    p.digest = key.value();
    p.box = box;
    p.stillFrames = 1;
    p.misses = 0;
    return false;
  }
  if (p.kept) {
    if (samePixels(TargetPixels{settledPixels(), ctx_.strideBytes}, box, p.before, workers_)) {
      layPixels(TargetPixels{ctx_.pixels, ctx_.strideBytes}, box, p.after, workers_);
      cairo_surface_mark_dirty_rectangle(cairo_get_target(cr_), box.x0, box.y0, box.x1 - box.x0,
                                         box.y1 - box.y0);
      p.misses = 0;
      still_->countLaid();
      return true;
    }
    if (++p.misses > kMissesAllowed) {
      still_->letGo(p);
      p.stillFrames = -kHoldOffFrames;
      return false;
    }
    drawKeeping(group, toDevice, alpha, p);  // the same sizes: the budget holds
    return true;
  }
  if (++p.stillFrames < kFramesBeforeKeeping || !still_->fits(box.pixels())) return false;
  holdResources(group, p.held);
  drawKeeping(group, toDevice, alpha, p);
  p.kept = true;
  still_->kept(p);
  return true;
}

void TreePainter::drawKeeping(const Group& group, const Affine& toDevice, double alpha,
                              StillPicture& p) {
  copyPixels(TargetPixels{settledPixels(), ctx_.strideBytes}, p.box, p.before, workers_);
  drawGroup(group, toDevice, alpha);
  copyPixels(TargetPixels{settledPixels(), ctx_.strideBytes}, p.box, p.after, workers_);
}

}  // namespace platform
