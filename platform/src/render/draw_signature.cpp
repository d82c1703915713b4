#include "render/draw_signature.hpp"

#include <algorithm>
#include <bit>
#include <typeinfo>
#include <variant>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "render/cover.hpp"

namespace platform {
namespace {

class Digest {
 public:
  explicit Digest(DrawSignature& out) : out_(out) {}

  void word(std::uint64_t v) {
    // splitmix64's finaliser over the running state: every bit of v reaches every bit.
    std::uint64_t z = (out_.digest ^ v) + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    out_.digest = z ^ (z >> 31);
  }
  void number(double v) { word(std::bit_cast<std::uint64_t>(v)); }
  void address(const void* p) { word(reinterpret_cast<std::uintptr_t>(p)); }
  void color(const Color& c) {
    for (double v : {c.r, c.g, c.b, c.a}) number(v);
  }
  void point(const Point& p) {
    number(p.x);
    number(p.y);
  }
  void box(const Bounds& b) {
    for (double v : {b.xMin, b.yMin, b.xMax, b.yMax}) number(v);
  }
  void matrix(const Affine& m) {
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) number(v);
  }
  void corners(const QuadCorners& q) {
    for (const Point& p : {q.topLeft, q.bottomLeft, q.bottomRight, q.topRight}) point(p);
  }
  void texture(const std::shared_ptr<const Texture>& t) {
    address(t.get());
    if (t) out_.textures.push_back(t);
  }
  void mask(const std::shared_ptr<const Mask>& m) {
    address(m.get());
    if (m) out_.masks.push_back(m);
  }

 private:
  DrawSignature& out_;
};

void objectState(Digest& d, const DisplayObject& o, bool withAlpha) {
  // Not the object's address: an object made anew in the same state (a post effect's still,
  // replaced every frame) draws the same pixels.
  d.word(typeid(o).hash_code());
  for (double v : {o.x, o.y, o.rotation, o.xScale, o.yScale, withAlpha ? o.alpha : 1.0, o.anchorX, o.anchorY,
                   o.strokeWidth, o.fill.x, o.fill.y, o.fill.scaleX, o.fill.scaleY}) {
    d.number(v);
  }
  d.word(static_cast<std::uint64_t>(o.blendMode));
  d.color(o.fillColor());
  d.color(o.strokeColor());
  if (const Filter* f = o.filter()) {
    d.word(1 + static_cast<std::uint64_t>(f->kind()));
    for (std::size_t i = 0; i < Filter::kMaxParameters; ++i) d.number(f->value(i));
  } else {
    d.word(0);
  }
  d.mask(o.sharedMask());
  if (o.mask()) {
    for (double v : {o.maskX, o.maskY, o.maskScaleX, o.maskScaleY}) d.number(v);
  }
}

void paintContent(Digest& d, const Paint& paint) {
  d.word(paint.index());
  if (const auto* c = std::get_if<Color>(&paint)) {
    d.color(*c);
  } else if (const auto* g = std::get_if<LinearGradient>(&paint)) {
    d.color(g->from);
    d.color(g->to);
    d.point(g->start);
    d.point(g->end);
  } else if (const auto* i = std::get_if<ImagePaint>(&paint)) {
    d.texture(i->texture);
    d.word(static_cast<std::uint64_t>(i->wrapX));
    d.word(static_cast<std::uint64_t>(i->wrapY));
  }
}

// The content of a leaf of a known kind; false for any other kind.
bool leafContent(Digest& d, const DisplayObject& o) {
  const std::type_info& type = typeid(o);
  if (type == typeid(Image)) {
    const auto& image = static_cast<const Image&>(o);
    d.texture(image.texture());
    d.number(image.width());
    d.number(image.height());
    d.corners(image.corners);
    return true;
  }
  if (type == typeid(Rect) || type == typeid(RoundedRect)) {
    const auto& rect = static_cast<const Rect&>(o);
    paintContent(d, rect.fillPaint());
    d.number(rect.width());
    d.number(rect.height());
    d.corners(rect.corners);
    if (type == typeid(RoundedRect)) d.number(static_cast<const RoundedRect&>(o).cornerRadius());
    return true;
  }
  if (type == typeid(Circle)) {
    const auto& circle = static_cast<const Circle&>(o);
    paintContent(d, circle.fillPaint());
    d.number(circle.radius());
    return true;
  }
  if (type == typeid(Line)) {
    const auto& line = static_cast<const Line&>(o);
    d.word(line.points().size());
    for (const Point& p : line.points()) d.point(p);
    return true;
  }
  return false;
}

struct Walk {
  Digest& d;
  int width, height;
  const DisplayObject* alphaApart = nullptr;  // drawn at full alpha: its own is left out

  // Mirrors TreePainter::paint(): what it skips, the digest skips. Below a clip or inside a
  // layer the painter skips no covered children (and measures covers against the layer), so
  // neither does the digest there: digesting more only makes fewer captures match.
  bool object(const DisplayObject& o, const Affine& parentToDevice, double parentAlpha,
              bool skipCovered) {
    if (!o.isVisible || o.alpha <= 0) return true;
    const Affine toDevice = parentToDevice * o.localTransform();
    if (!toDevice.invertible()) return true;
    objectState(d, o, &o != alphaApart);
    if (!o.isGroup()) return leafContent(d, o);
    const auto& group = static_cast<const Group&>(o);
    d.word(group.clips());
    if (group.clips()) d.box(group.clipBox());
    const bool skip = skipCovered && !needsLayer(o) && !group.clips();
    const double alpha = parentAlpha * std::min(o.alpha, 1.0);
    std::size_t first = 0;
    if (skip) {
      for (std::size_t i = group.numChildren(); i-- > 0;) {
        if (coversTarget(group.child(i), toDevice, alpha, width, height)) {
          first = i;
          break;
        }
      }
    }
    d.word(group.numChildren() - first);
    for (std::size_t i = first; i < group.numChildren(); ++i) {
      if (!object(group.child(i), toDevice, alpha, skip)) return false;
    }
    return true;
  }
};

}  // namespace

std::optional<DrawSignature> drawSignature(const DisplayObject& root, const Affine& parentToDevice,
                                           int width, int height, bool rootAlphaApart) {
  DrawSignature out;
  Digest d(out);
  d.matrix(parentToDevice);
  d.word(static_cast<std::uint64_t>(width));
  d.word(static_cast<std::uint64_t>(height));
  Walk walk{d, width, height, rootAlphaApart ? &root : nullptr};
  if (!walk.object(root, parentToDevice, 1, true)) return std::nullopt;
  return out;
}

}  // namespace platform
