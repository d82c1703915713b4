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
// let go (what lies below moves), and the frames it is then held off: twice as many each time
// it is let go again without having been laid whole in between, up to the longest, for a
// group over what moves all the time only costs copies.
constexpr int kMissesAllowed = 2;
constexpr int kHoldOffFrames = 15;
constexpr int kLongestHoldOff = 240;
// A kept picture is checked and laid at about this many pixels blended per pixel of its box
// (the compare reads the target and the picture, laying writes the target again); only a
// group whose drawing costs more is worth keeping. A lone image blits as fast as it is laid.
constexpr double kLayingWorkPerPixel = 2;
// A kept picture is drawn anew within the rows whose pixels below changed while that costs
// less than drawing it whole (so never in half its rows or more); beyond it, drawn whole.
// Drawing within a few rows costs about this much more than drawing whole, for each pixel:
// under the rows' clip, the quick paths that write behind cairo's back leave the work to it.
constexpr double kRowRedrawWork = 2;

// The work of drawing a kept picture anew within `share` of its rows: the compare and laying
// of the whole box, the copies of those rows before and after, and their drawing.
double mendWork(const PixelBox& box, double cost, double share) {
  return static_cast<double>(box.pixels()) * (kLayingWorkPerPixel + 2 * share) +
         kRowRedrawWork * cost * share;
}

}  // namespace

std::uint32_t* TreePainter::settledPixels() {
  cairo_t* cr = ctx_.cairo();  // draws what is queued
  cairo_surface_flush(cairo_get_target(cr));
  return ctx_.pixels;
}

bool TreePainter::paintStill(const Group& group, const Affine& toDevice, double alpha) {
  const SubtreeFacts& facts = facts_->facts(group, toDevice, alpha, !ctx_.clipped);
  if (!facts.digestible) return false;
  StillPiece piece;
  piece.group = &group;
  piece.toDevice = toDevice;
  piece.alpha = alpha;
  piece.digest = facts.digest;
  piece.shape = facts.shape;
  piece.reach = facts.reach;
  piece.cost = facts.cost;
  return layOrKeep(piece);
}

void TreePainter::paintChildren(const Group& group, std::size_t first, const Affine& toDevice,
                                double alpha) {
  const std::size_t count = group.numChildren();
  const DrawHistory::Record* record = still_->history().current(group);
  const SubtreeFacts* facts = facts_->known(group, toDevice, alpha);
  // Runs only where some child changed: a group standing still whole is kept whole.
  const auto moved = [](const DrawHistory::Child& c) { return c.moved; };
  const bool runs = record && facts && record->shape == facts->shape &&
                    record->children.size() == count - first &&
                    std::any_of(record->children.begin(), record->children.end(), moved);
  for (std::size_t i = first; i < count;) {
    std::size_t end = i;
    while (runs && end < count && !record->children[end - first].moved) ++end;
    // A lone group is kept as itself.
    const bool run = end - i > 1 || (end - i == 1 && !group.child(i).isGroup());
    if (run) {
      StillPiece piece;
      piece.group = &group;
      piece.first = i;
      piece.last = end;
      piece.whole = false;
      piece.toDevice = toDevice;
      piece.alpha = alpha;
      Digest shape(record->shape);
      shape.word(i);
      shape.word(end);
      piece.shape = shape.value();
      Digest digest(piece.shape);
      for (std::size_t k = i; k < end; ++k) {
        const DrawHistory::Child& c = record->children[k - first];
        digest.word(c.digest);
        piece.reach.include(c.reach);
        piece.cost += c.cost;
      }
      piece.digest = digest.value();
      if (!layOrKeep(piece)) drawPiece(piece);
      i = end;
      continue;
    }
    paint(group.child(i), toDevice, alpha);
    ++i;
  }
}

bool TreePainter::layOrKeep(const StillPiece& piece) {
  const Bounds& r = piece.reach;
  if (r.empty()) return false;
  // Whole pixels within the clip: drawing touches nothing outside it. A container's clip
  // rounds its edges to the nearest pixel, yet cairo also blends the pixel past an edge that
  // falls less than halfway into it: one more pixel each way, within the target.
  const int past = ctx_.clipped ? 1 : 0;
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
  if (box.empty() || piece.cost < kLayingWorkPerPixel * static_cast<double>(box.pixels())) {
    return false;
  }
  // The clip decides the pixels too: a kept picture is one drawn under the same clip.
  Digest key(piece.digest), shape(piece.shape);
  for (int v : {ctx_.clipX0, ctx_.clipY0, ctx_.clipX1, ctx_.clipY1, ctx_.clipped ? 1 : 0}) {
    key.word(static_cast<std::uint64_t>(v));
    shape.word(static_cast<std::uint64_t>(v));
  }
  StillPicture& p =
      still_->of(*piece.group, piece.whole ? StillPictures::kWholeGroup : piece.first);
  const std::uint64_t frame = still_->frame();
  // The same piece in the same place as in the last frame, drawn as it was then. A group
  // some of whose children changed is left to keep the runs between them.
  const bool follows = p.drawnFrame + 1 == frame && p.shape == shape.value() && p.box == box &&
                       p.digest == key.value();
  p.drawnFrame = frame;
  if (!follows) {
    if (p.kept) still_->letGo(p);
    p.digest = key.value();
    p.shape = shape.value();
    p.box = box;
    p.stillFrames = 1;
    p.misses = 0;
    return false;
  }
  if (!p.kept) {
    if (++p.stillFrames < kFramesBeforeKeeping || !still_->fits(box.pixels())) return false;
    holdResources(piece, p.held);
    drawKeeping(piece, p);
    p.kept = true;
    still_->kept(p);
    return true;
  }
  RowSpans redo = differingRows(TargetPixels{settledPixels(), ctx_.strideBytes}, box, p.before,
                                workers_);
  redo.clip(box.y0, box.y1);
  if (redo.empty()) {
    p.holdOff = 0;
    layPixels(TargetPixels{ctx_.pixels, ctx_.strideBytes}, box, p.after, workers_);
    cairo_surface_mark_dirty_rectangle(cairo_get_target(cr_), box.x0, box.y0, box.x1 - box.x0,
                                       box.y1 - box.y0);
    p.misses = 0;
    still_->countLaid();
    return true;
  }
  const double share = static_cast<double>(redo.rows()) / (box.y1 - box.y0);
  if (mendWork(box, piece.cost, share) < piece.cost) {
    mendRows(piece, p, redo);
    p.misses = 0;
    still_->countMended();
    return true;
  }
  if (++p.misses > kMissesAllowed) {
    still_->letGo(p);
    p.holdOff = p.holdOff == 0 ? kHoldOffFrames : std::min(2 * p.holdOff, kLongestHoldOff);
    p.stillFrames = -p.holdOff;
    return false;
  }
  drawKeeping(piece, p);  // the same sizes: the budget holds
  return true;
}

void TreePainter::drawPiece(const StillPiece& piece) {
  if (piece.whole) {
    drawGroup(*piece.group, piece.toDevice, piece.alpha);
    return;
  }
  for (std::size_t i = piece.first; i < piece.last; ++i) {
    paint(piece.group->child(i), piece.toDevice, piece.alpha);
  }
}

void TreePainter::holdResources(const StillPiece& piece, HeldResources& held) {
  if (piece.whole) {
    platform::holdResources(*piece.group, held);
    return;
  }
  for (std::size_t i = piece.first; i < piece.last; ++i) {
    platform::holdResources(piece.group->child(i), held);
  }
}

void TreePainter::drawKeeping(const StillPiece& piece, StillPicture& p) {
  copyPixels(TargetPixels{settledPixels(), ctx_.strideBytes}, p.box, p.before, workers_);
  drawPiece(piece);
  copyPixels(TargetPixels{settledPixels(), ctx_.strideBytes}, p.box, p.after, workers_);
}

void TreePainter::mendRows(const StillPiece& piece, StillPicture& p, const RowSpans& redo) {
  const PixelBox& box = p.box;
  const TargetPixels target{settledPixels(), ctx_.strideBytes};
  int y = box.y0;
  for (const RowSpans::Span& s : redo.spans()) {
    layRows(target, box, y, s.y0, p.after);
    y = s.y1;
  }
  layRows(target, box, y, box.y1, p.after);
  cairo_surface_mark_dirty_rectangle(cairo_get_target(cr_), box.x0, box.y0, box.x1 - box.x0,
                                     box.y1 - box.y0);
  for (const RowSpans::Span& s : redo.spans()) {
    copyRows(TargetPixels{settledPixels(), ctx_.strideBytes}, box, s.y0, s.y1, p.before);
    drawRows(piece, s.y0, s.y1);
    copyRows(TargetPixels{settledPixels(), ctx_.strideBytes}, box, s.y0, s.y1, p.after);
  }
}

void TreePainter::drawRows(const StillPiece& piece, int y0, int y1) {
  const RenderContext outer = ctx_;
  const bool wasDrawingRows = drawingRows_;
  drawingRows_ = true;
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  cairo_rectangle(cr_, 0, y0, ctx_.width, y1 - y0);
  cairo_clip(cr_);
  ctx_.clipY0 = std::max(ctx_.clipY0, y0);
  ctx_.clipY1 = std::min(ctx_.clipY1, y1);
  // Clipped: the fast paths that write the target past cairo's clip leave the drawing to it.
  ctx_.clipped = true;
  drawPiece(piece);
  cairo_restore(cr_);
  ctx_ = outer;
  drawingRows_ = wasDrawingRows;
}

bool TreePainter::outsideRows(const DisplayObject& object, const Affine& toDevice,
                              double alpha) const {
  Bounds reach;
  if (object.isGroup()) {
    // Only a group digested for this frame has a known reach; one under a cover is digested
    // with the cover, whose reach is the whole target.
    const SubtreeFacts* f = facts_->known(static_cast<const Group&>(object), toDevice, alpha);
    if (!f || !f->digestible) return false;
    reach = f->reach;
  } else {
    // Only kept pieces are drawn by rows, and every leaf in them is of a kind digested here.
    reach = SubtreeFactsMemo::leafReach(object, toDevice);
  }
  return reach.empty() || reach.yMax <= ctx_.clipY0 || reach.yMin >= ctx_.clipY1;
}

}  // namespace platform
