/*
 * Feeds the state of display objects into a running hash, one 64-bit word at a time. Every word is
 * mixed into the state left by the one before, so the order of the calls is part of the result.
 * Parts that may be absent or vary in length are preceded by a flag, a kind or a count, which
 * keeps different states from giving the same run of words. When the digest was given a
 * HeldResources, texture() and mask() also store a shared pointer there for each address they
 * hash.
 */
#include "render/draw_digest.hpp"

#include <bit>
#include <string>
#include <typeinfo>
#include <variant>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/text.hpp"

namespace platform {

// Compares bits, not values: 0.0 and -0.0 digest differently, which can only cost a match, never
// make a false one.
void Digest::number(double v) { word(std::bit_cast<std::uint64_t>(v)); }

// The length goes first, so that "ab" then "c" differs from "a" then "bc". Bytes are packed eight
// to a word, the earliest highest: "AB" gives the words 2 and 0x4142. The length also tells apart
// strings that differ only by leading zero bytes.
void Digest::text(const std::string& s) {
  word(s.size());
  std::uint64_t chunk = 0;
  std::size_t filled = 0;
  for (unsigned char c : s) {
    chunk = (chunk << 8) | c;
    if (++filled == sizeof chunk) {
      word(chunk);
      chunk = 0;
      filled = 0;
    }
  }
  if (filled > 0) word(chunk);
}

void Digest::color(const Color& c) {
  for (double v : {c.r, c.g, c.b, c.a}) number(v);
}

void Digest::point(const Point& p) {
  number(p.x);
  number(p.y);
}

void Digest::box(const Bounds& b) {
  for (double v : {b.xMin, b.yMin, b.xMax, b.yMax}) number(v);
}

void Digest::matrix(const Affine& m) {
  for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) number(v);
}

// A null texture digests as address zero and is not held. One named several times is held several
// times, which does no harm.
void Digest::texture(const std::shared_ptr<const Texture>& t) {
  address(t.get());
  if (t && holding_) holding_->textures.push_back(t);
}

void Digest::mask(const std::shared_ptr<const Mask>& m) {
  address(m.get());
  if (m && holding_) holding_->masks.push_back(m);
}

void digestObjectState(Digest& d, const DisplayObject& o, bool withAlpha) {
  // Not the object's address: an object made anew in the same state (a post effect's still,
  // replaced every frame) draws the same pixels.
  d.word(typeid(o).hash_code());
  // Without its alpha the object digests as if it were 1, so the number of words stays the same.
  for (double v : {o.x, o.y, o.rotation, o.xScale, o.yScale, withAlpha ? o.alpha : 1.0, o.anchorX,
                   o.anchorY, o.strokeWidth, o.fill.x, o.fill.y, o.fill.scaleX, o.fill.scaleY}) {
    d.number(v);
  }
  d.word(static_cast<std::uint64_t>(o.blendMode));
  d.color(o.fillColor());
  d.color(o.strokeColor());
  if (const Filter* f = o.filter()) {
    // Shifted by one so that 0 is left to mean no filter.
    d.word(1 + static_cast<std::uint64_t>(f->kind()));
    for (std::size_t i = 0; i < Filter::kMaxParameters; ++i) d.number(f->value(i));
  } else {
    d.word(0);
  }
  d.mask(o.sharedMask());
  // Where the mask sits matters only if there is one; the address just digested already tells the
  // two cases apart.
  if (o.mask()) {
    for (double v : {o.maskX, o.maskY, o.maskScaleX, o.maskScaleY}) d.number(v);
  }
  d.word(o.drawsAsLayer);
  if (o.drawsAsLayer) d.number(o.layerReach);
}

namespace {

void corners(Digest& d, const QuadCorners& q) {
  for (const Point& p : {q.topLeft, q.bottomLeft, q.bottomRight, q.topRight}) d.point(p);
}

void paintContent(Digest& d, const Paint& paint) {
  // Which alternative it is comes first, so a plain colour can't pass for the start of a gradient.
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

void textContent(Digest& d, const Text& text) {
  // The layout follows from these; its measured size stands for the fonts it found.
  d.text(text.text());
  d.text(text.font());
  for (double v : {text.fontSize(), text.wrapWidth(), text.width(), text.height(),
                   text.measuredWidth(), text.measuredHeight()}) {
    d.number(v);
  }
  d.word(static_cast<std::uint64_t>(text.align()));
  d.word(static_cast<std::uint64_t>(text.lineCount()));
  d.word(text.embossed());
  if (text.embossed()) {
    d.color(text.embossHighlight());
    d.color(text.embossShadow());
  }
}

void spriteContent(Digest& d, const Sprite& sprite) {
  // The frame shown is digested by its texture and measures, not by its number: two sprites
  // showing the same picture match whatever led them to it.
  const int shown = sprite.sheetFrame();
  d.texture(sprite.sheet().frameTexture(shown));
  const SheetFrame& f = sprite.sheet().frame(shown);
  for (int v : {f.width, f.height, f.trimmed ? 1 : 0, f.sourceX, f.sourceY, f.sourceWidth,
                f.sourceHeight}) {
    // A negative offset wraps to a large word of its own, so it stays distinct.
    d.word(static_cast<std::uint64_t>(v));
  }
}

}  // namespace

// Types are compared exactly instead of by dynamic_cast: a class derived from Image or Text may
// draw something else, and must fall through to false.
bool digestLeafContent(Digest& d, const DisplayObject& o) {
  const std::type_info& type = typeid(o);
  if (type == typeid(Image)) {
    const auto& image = static_cast<const Image&>(o);
    d.texture(image.texture());
    d.number(image.width());
    d.number(image.height());
    corners(d, image.corners);
    return true;
  }
  if (drawnAsRect(o) || type == typeid(RoundedRect)) {
    const auto& rect = static_cast<const Rect&>(o);
    paintContent(d, rect.fillPaint());
    d.number(rect.width());
    d.number(rect.height());
    corners(d, rect.corners);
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
  if (type == typeid(Text)) {
    textContent(d, static_cast<const Text&>(o));
    return true;
  }
  if (type == typeid(Sprite)) {
    spriteContent(d, static_cast<const Sprite&>(o));
    return true;
  }
  return false;
}

// Runs the digest only for what it holds on the way; the hash is thrown away. Visibility isn't
// looked at, so hidden children are included.
void holdResources(const DisplayObject& o, HeldResources& held) {
  Digest d(0, &held);
  digestObjectState(d, o, true);
  if (o.isGroup()) {
    const auto& group = static_cast<const Group&>(o);
    for (std::size_t i = 0; i < group.numChildren(); ++i) holdResources(group.child(i), held);
  } else {
    // The result doesn't matter here: a leaf of an unknown kind has already had its mask held by
    // digestObjectState.
    digestLeafContent(d, o);
  }
}

}  // namespace platform
