#include "render/subtree_facts.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <typeinfo>
#include <vector>

#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/text.hpp"
#include "platform/filters/apply.hpp"
#include "render/cover.hpp"
#include "render/draw_signature.hpp"

namespace platform {
namespace {

// Device pixels past an object's box that anti-aliasing may touch.
constexpr double kEdgePixels = 2;
// Guesses at drawing work, in pixels blended: laying out and filling glyphs outweighs their
// area; a layer is drawn, filtered or masked, then laid.
constexpr double kTextWork = 20000;
constexpr double kLeafWork = 200;
constexpr double kLayerWork = 4000;
constexpr double kLayerWorkPerPixel = 3;
constexpr double kShapeWorkPerPixel = 0.5;
// A picture scaled or turned is sampled: four texels filtered for each pixel it blends.
constexpr double kSampledWorkPerPixel = 3;
// A group each of whose drawn children changed in this many digested frames in a row is left
// undigested for kRestFrames, then twice as long each time it is found so again at once, up
// to kLongestRest: one that settles is kept again within four seconds at most.
constexpr int kRestlessFrames = 3;
constexpr int kRestFrames = 15;
constexpr int kLongestRest = 120;

// Whether the picture's texels land one on each device pixel, unturned.
bool laidTexelForPixel(const Image& image, const Affine& toDevice) {
  const std::shared_ptr<const Texture>& texture = image.texture();
  if (!texture || texture->pixelWidth() <= 0 || texture->pixelHeight() <= 0) return true;
  const double sx = toDevice.a * image.width() / texture->pixelWidth();
  const double sy = toDevice.d * image.height() / texture->pixelHeight();
  return toDevice.b == 0 && toDevice.c == 0 && std::abs(sx) == 1 && std::abs(sy) == 1;
}

bool sameMatrix(const Affine& p, const Affine& q) {
  return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

Bounds grown(const Bounds& b, double by) {
  return Bounds{b.xMin - by, b.yMin - by, b.xMax + by, b.yMax + by};
}

double largestCorner(const QuadCorners& q) {
  double m = 0;
  for (const Point& p : {q.topLeft, q.bottomLeft, q.bottomRight, q.topRight}) {
    m = std::max({m, std::abs(p.x), std::abs(p.y)});
  }
  return m;
}

// How far past its box, in its own units, a leaf may draw: strokes straddle their edge, text
// ink overhangs its logical box (and embossing moves it a unit), moved corners leave the box.
double ownReach(const DisplayObject& o) {
  double reach = std::max(o.strokeWidth, 0.0);
  const std::type_info& type = typeid(o);
  if (type == typeid(Text)) reach += static_cast<const Text&>(o).fontSize() + 1;
  if (type == typeid(Image)) reach += largestCorner(static_cast<const Image&>(o).corners);
  if (drawnAsRect(o) || type == typeid(RoundedRect)) {
    reach += largestCorner(static_cast<const Rect&>(o).corners);
  }
  return reach;
}

// The box a leaf's drawing starts from, in its own units: a text's lines run on past a box
// given shorter or narrower than they are, from its top-left corner.
Bounds leafBox(const DisplayObject& o) {
  const Bounds box = o.localBounds();
  if (typeid(o) != typeid(Text)) return box;
  const auto& text = static_cast<const Text&>(o);
  return Bounds{box.xMin, box.yMin, std::max(box.xMax, box.xMin + text.measuredWidth()),
                std::max(box.yMax, box.yMin + text.measuredHeight())};
}

}  // namespace

Bounds SubtreeFactsMemo::leafReach(const DisplayObject& leaf, const Affine& toDevice) {
  return grown(toDevice.apply(grown(leafBox(leaf), ownReach(leaf))), kEdgePixels);
}

const SubtreeFacts* SubtreeFactsMemo::known(const Group& group, const Affine& toDevice,
                                            double alpha) const {
  const auto it = memo_.find(&group);
  if (it == memo_.end()) return nullptr;
  const Entry& e = it->second;
  return e.alpha == alpha && sameMatrix(e.toDevice, toDevice) ? &e.facts : nullptr;
}

const SubtreeFacts& SubtreeFactsMemo::facts(const Group& group, const Affine& toDevice,
                                            double alpha, bool skipCovered) {
  if (const auto it = memo_.find(&group); it != memo_.end()) {
    const Entry& e = it->second;
    if (e.alpha == alpha && e.skipCovered == skipCovered && sameMatrix(e.toDevice, toDevice)) {
      return e.facts;
    }
  }
  // What the last frame digested of this group, when it was the same group in the same place;
  // a second digest of it in this frame (another way down) is not compared. Each child's entry
  // is compared, then overwritten with this frame's.
  DrawHistory::Record* last = history_ ? &history_->of(group) : nullptr;
  if (last && last->restUntil > history_->frame()) {
    return rested(group, toDevice, alpha, skipCovered, *last);
  }
  SubtreeFacts f;
  Digest d;
  d.matrix(toDevice);
  d.number(alpha);
  d.word(static_cast<std::uint64_t>(width_));
  d.word(static_cast<std::uint64_t>(height_));
  d.word(group.clips());
  if (group.clips()) d.box(group.clipBox());
  // As the painter: children under one that covers the target are not drawn.
  const bool skip = skipCovered && !group.clips();
  std::size_t first = 0;
  if (skip) {
    for (std::size_t i = group.numChildren(); i-- > 0;) {
      if (coversTarget(group.child(i), toDevice, alpha, width_, height_)) {
        first = i;
        break;
      }
    }
  }
  d.word(skip);
  d.word(group.numChildren() - first);
  f.shape = d.value();
  const bool fresh = last && last->frame != history_->frame();
  const std::size_t drawn = group.numChildren() - first;
  const bool comparable = fresh && last->frame + 1 == history_->frame() &&
                          last->shape == f.shape && last->children.size() == drawn;
  if (fresh) {
    last->frame = history_->frame();
    last->shape = f.shape;
    last->children.resize(drawn);
  }
  f.digestible = true;
  double stillCost = 0;  // the drawing work of the children that stood still
  for (std::size_t i = first; i < group.numChildren(); ++i) {
    // Past a child no digest vouches for, the others are still told apart for the painter,
    // which keeps runs of them that stand still.
    if (!f.digestible && !fresh) break;
    const double costBefore = f.cost;
    const Child c = child(group.child(i), toDevice, alpha, skip, f);
    if (fresh) {
      DrawHistory::Child& entry = last->children[i - first];
      const bool moved = !comparable || !c.digestible || entry.digest != c.digest;
      entry = DrawHistory::Child{c.digest, c.reach, moved, f.cost - costBefore};
      if (!moved) stillCost += entry.cost;
    }
    if (!c.digestible) {
      f.digestible = false;
      continue;
    }
    d.word(c.digest);
    f.reach.include(c.reach);
  }
  if (group.clips()) f.reach = f.reach.intersect(grown(toDevice.apply(group.clipBox()), 1));
  f.digest = d.value();
  if (fresh) watchRest(*last, comparable, stillCost, f.cost);
  Entry& e = memo_[&group];  // references into the map outlive rehashing
  e = Entry{toDevice, alpha, skipCovered, f};
  return e.facts;
}

const SubtreeFacts& SubtreeFactsMemo::rested(const Group& group, const Affine& toDevice,
                                             double alpha, bool skipCovered,
                                             DrawHistory::Record& record) {
  // Kept for this frame with no children: the painter finds no run of them standing still,
  // and the first frame digested again compares with nothing.
  record.frame = history_->frame();
  record.children.clear();
  history_->countRested();
  Entry& e = memo_[&group];
  e = Entry{toDevice, alpha, skipCovered, SubtreeFacts{}};
  return e.facts;
}

void SubtreeFactsMemo::watchRest(DrawHistory::Record& record, bool comparable, double stillCost,
                                 double cost) {
  const std::uint64_t frame = history_->frame();
  if (!comparable) {
    // The first frame after a rest compares with nothing: the next one tells.
    record.restless = 0;
    if (record.restUntil != frame) record.restFrames = 0;
    return;
  }
  if (stillCost > 0 || cost <= 0) {
    record.restless = 0;
    record.restFrames = 0;
    return;
  }
  if (++record.restless < kRestlessFrames && record.restFrames == 0) return;
  record.restFrames =
      record.restFrames == 0 ? kRestFrames : std::min(2 * record.restFrames, kLongestRest);
  record.restUntil = frame + 1 + static_cast<std::uint64_t>(record.restFrames);
  record.restless = 0;
}

SubtreeFactsMemo::Child SubtreeFactsMemo::child(const DisplayObject& o,
                                                const Affine& parentToDevice, double parentAlpha,
                                                bool skipCovered, SubtreeFacts& into) {
  Child c;
  if (!o.isVisible || o.alpha <= 0) return c;
  const Affine toDevice = parentToDevice * o.localTransform();
  if (!toDevice.invertible()) return c;
  const Bounds target{0, 0, double(width_), double(height_)};
  if (needsLayer(o)) {
    // Drawn through a layer of its own: digested whole, as the layer's own signature is.
    const std::optional<DrawSignature> layer = drawSignature(o, parentToDevice, width_, height_);
    if (!layer) {
      c.digestible = false;
      return c;
    }
    c.digest = layer->digest;
    const Filter* filter = activeFilter(o);
    const double spread = (filter ? filterReach(*filter, scale_) : 0) +
                          std::max(o.layerReach, 0.0) * scale_ + kEdgePixels;
    c.reach = grown(toDevice.apply(o.localBounds()), spread);
    const Bounds shown = c.reach.intersect(target);
    into.cost += kLayerWork + kLayerWorkPerPixel * shown.width() * shown.height();
    return c;
  }
  if (o.isGroup()) {
    const SubtreeFacts& f = facts(static_cast<const Group&>(o), toDevice,
                                  parentAlpha * std::min(o.alpha, 1.0), skipCovered);
    c.digestible = f.digestible;
    c.digest = f.digest;
    c.reach = f.reach;
    into.cost += f.cost;
    return c;
  }
  Digest d;
  digestObjectState(d, o, true);
  if (!digestLeafContent(d, o)) {
    c.digestible = false;
    return c;
  }
  c.digest = d.value();
  c.reach = leafReach(o, toDevice);
  const Bounds shown = c.reach.intersect(target);
  const double area = shown.width() * shown.height();
  const std::type_info& type = typeid(o);
  if (type == typeid(Text)) {
    into.cost += kTextWork + area;
  } else if (type == typeid(Image)) {
    const bool sampled = !laidTexelForPixel(static_cast<const Image&>(o), toDevice);
    into.cost += kLeafWork + (sampled ? kSampledWorkPerPixel : 1) * area;
  } else if (type == typeid(Sprite)) {
    into.cost += kLeafWork + area;
  } else {
    into.cost += kLeafWork + kShapeWorkPerPixel * area;
  }
  return c;
}

}  // namespace platform
