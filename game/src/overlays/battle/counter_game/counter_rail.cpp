/*
 * Draws the counter game's rail once, then moves, grows, fades or strips it on request. build
 * makes one group and fills it in order with rays, fail area, block strip and icons, keeping
 * references to the parts that are touched later. The other methods work through those references
 * and skip a part that is not there, so they do nothing harmful before build. The mode, defence or
 * attack, is read from the overlay and selects positions, colours and the sign given by mirror.
 * The wedge takes a longer path: its picture is resampled on the CPU into a slanted quad, and the
 * result is shown as an ordinary image.
 */
#include "overlays/battle/counter_game/counter_rail.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "core/patches_easing.hpp"
#include "overlays/battle/boost_icon_name.hpp"
#include "overlays/battle/counter_game/counter_game_overlay.hpp"
#include "platform/display/paint.hpp"
#include "platform/runtime.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;
using platform::Property;

// Centre of the rays. The limit lines at 34 and 446 both lie 206 units from it, so the two modes
// mirror each other about this x.
constexpr double kRailX = 240;

// The wedge: 200 tall as drawn, its corners pulled to 400 at one end and 150 at the other.
constexpr const char* kRay = "phaseBannerRay";
constexpr double kWedgeHeight = 200;
constexpr double kWedgeTallEnd = 400;
constexpr double kWedgeShortEnd = 150;
constexpr double kWedgeAlpha = 0.5;
constexpr double kEdgeRayHeight = 50;
constexpr double kEdgeRayYs[] = {250, 300};

// The limit line and the fail area beyond it, by mode: defence left of the icon, attack right.
constexpr double kLimitWidth = 2, kRowHeight = 50;
constexpr double kDefenceLimitX = 34, kAttackLimitX = 446;
constexpr double kFailWidth = 100;
// The area runs outwards from here, -65..35 in defence and 445..545 in attack, so it also lies
// under the limit line, which is 2 units wide and covers 33..35 or 445..447.
constexpr double kDefenceFailNearX = 35, kAttackFailNearX = 445;  // the edge at the limit line
constexpr double kFailAlpha = 0.5;

// The block strip clips the images to 300 units from the limit line's side.
constexpr double kStripWidth = 300;
// The strip covers 35..335 in defence and 145..445 in attack. The first defence block, centred on
// 63 and 75 wide, would start at 25.5 and is cut at 35, so no block shows beyond the limit line.
constexpr double kDefenceStripX = 185, kAttackStripX = 295;  // its centre
constexpr double kBlockWidth = 75, kBlockHeight = 50;
// Centres in content x, one per lit step from the icon outwards.
constexpr std::array<double, 8> kDefenceBlockXs{63, 108, 138, 168, 198, 228, 258, 288};
constexpr std::array<double, 8> kAttackBlockXs{421, 385, 353, 321, 289, 257, 225, 193};
constexpr double kBlockStartAlpha = 0.8, kBlockPulseAlpha = 1;  // the swing runs 0.6..1
constexpr double kBlockPulseMs = 500;
constexpr int kBlockCopies = 2;  // drawn twice on one spot for brightness

constexpr const char* kMark = "attackMark";
constexpr double kMarkerSide = 50;
constexpr double kDefenceIconSide = 75, kAttackIconSide = 40;
constexpr double kIconAlpha = 0.8;
constexpr double kBlinkMs = 500;
constexpr double kRestScale = 0.7, kGrownScale = 1.2;
constexpr double kGrowMs = 100;

constexpr int kSweepSheet = 35;
constexpr double kSweepFromEdge = 240;
constexpr double kSweepScale = 1.55;

// The frame (p0; p1 - p0, p2 - p0) of a triangle.
platform::Affine frameOf(platform::Point p0, platform::Point p1, platform::Point p2) {
  // Carries (0, 0) to p0, (1, 0) to p1 and (0, 1) to p2. Multiplying one frame by the inverse of
  // another therefore maps triangle to triangle, which needs the inverted one to have an area.
  return platform::Affine{p1.x - p0.x, p1.y - p0.y, p2.x - p0.x, p2.y - p0.y, p0.x, p0.y};
}

// The premultiplied pixels of a picture, to sample from.
struct Pixels {
  // Declared before the pixel vector because members are initialised in declaration order and its
  // size is computed from these two.
  int w = 0, h = 0;
  std::vector<platform::Color> at;

  explicit Pixels(const platform::Texture& picture)
      : w(picture.pixelWidth()), h(picture.pixelHeight()),
        at(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
    for (int py = 0; py < h; ++py) {
      for (int px = 0; px < w; ++px) {
        const platform::Color c = picture.pixel(px, py);
        // Multiplied by alpha before any blending of neighbours, so that the colour stored in a
        // fully transparent pixel cannot bleed into the picture's edge.
        at[index(px, py)] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
      }
    }
  }
  std::size_t index(int px, int py) const {
    // Row by row, with both coordinates clamped: sample may ask for one pixel outside the picture
    // on any side and gets the nearest edge pixel.
    return static_cast<std::size_t>(std::clamp(py, 0, h - 1)) * static_cast<std::size_t>(w) +
           static_cast<std::size_t>(std::clamp(px, 0, w - 1));
  }
  // Bilinear at texel coordinates, the edge pixels extended.
  platform::Color sample(platform::Point texel) const {
    // Pixel centres lie at half units. At texel x 3.25, u is 2.75, so the result takes a quarter
    // of pixel 2 and three quarters of pixel 3.
    const double u = texel.x - 0.5, v = texel.y - 0.5;
    // floor, not a plain cast, which rounds towards zero: u = -0.25 must give pixel -1 with weight
    // 0.75 for pixel 0, or the weights would turn negative at the edge.
    const double fu = std::floor(u), fv = std::floor(v);
    const int x0 = static_cast<int>(fu), y0 = static_cast<int>(fv);
    const double wx = u - fu, wy = v - fv;
    platform::Color out{0, 0, 0, 0};
    // The four weights add up to 1, so an area of one colour keeps that colour and alpha.
    for (const auto& [dx, dy, weight] :
         {std::array{0.0, 0.0, (1 - wx) * (1 - wy)}, std::array{1.0, 0.0, wx * (1 - wy)},
          std::array{0.0, 1.0, (1 - wx) * wy}, std::array{1.0, 1.0, wx * wy}}) {
      const platform::Color& c = at[index(x0 + static_cast<int>(dx), y0 + static_cast<int>(dy))];
      out = {out.r + c.r * weight, out.g + c.g * weight, out.b + c.b * weight, out.a + c.a * weight};
    }
    return out;
  }
};

std::uint32_t packed(platform::Color premultiplied) {
  const auto byte = [](double v) {
    // The clamp keeps a rounding excess from spilling into the neighbouring byte; 0.5 becomes 128.
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  };
  // Alpha goes in the top byte, then red, green and blue. Opaque half red packs to 0xFF800000.
  return byte(premultiplied.a) << 24 | byte(premultiplied.r) << 16 | byte(premultiplied.g) << 8 |
         byte(premultiplied.b);
}

// The picture laid into the quad `corners` makes of `box`, as two triangles split along the
// top-left to bottom-right diagonal, baked once into a texture of the quad's bounding box at
// the screen's `pixelsPerUnit`. Shown as a plain image it draws on the fast path.
std::shared_ptr<const platform::Texture> bakedQuad(const platform::Texture& picture,
                                                   const platform::Bounds& box,
                                                   const platform::QuadCorners& corners,
                                                   double pixelsPerUnit) {
  const std::array<platform::Point, 4> quad = platform::cornerPoints(box, corners);
  // Starts from the box itself, so the bounds never shrink below it even where the corners are
  // pulled inwards. For the wedge the box is 200 tall and the far corners reach 200 above and
  // below the centre, which gives 400.
  platform::Bounds out = box;
  for (const platform::Point& p : quad) out.include(p);
  const Pixels pixels(picture);
  const int w = static_cast<int>(std::lround(out.width() * pixelsPerUnit));
  const int h = static_cast<int>(std::lround(out.height() * pixelsPerUnit));
  // A quad too small for one pixel yields no texture; buildRays then leaves the image with its own
  // picture.
  if (w <= 0 || h <= 0) return nullptr;
  const double pw = pixels.w, ph = pixels.h;
  // Same corner order as the quad: top-left, bottom-left, bottom-right, top-right. The triangles
  // below pair the two arrays by index, so the orders must stay equal.
  const std::array<platform::Point, 4> texels{platform::Point{0, 0}, platform::Point{0, ph},
                                              platform::Point{pw, ph}, platform::Point{pw, 0}};
  // Quad to texels, for the triangle (top-left, bottom-left, bottom-right) and the other.
  const auto toTexels = [&](int second, int third) {
    // Read from right to left: a point goes into its triangle's own coordinates, then out to the
    // texels of the matching picture triangle.
    return frameOf(texels[0], texels[second], texels[third]) *
           frameOf(quad[0], quad[second], quad[third]).inverse();
  };
  const platform::Affine lower = toTexels(1, 2), upper = toTexels(2, 3);
  const auto side = [&](platform::Point p) {
    // Cross product with the diagonal; its sign tells on which side of it the point lies.
    return (quad[2].x - quad[0].x) * (p.y - quad[0].y) - (quad[2].y - quad[0].y) * (p.x - quad[0].x);
  };
  // The sign that means "lower" is taken from the bottom-left corner rather than assumed, so it
  // holds whichever way the corners wind.
  const bool lowerPositive = side(quad[1]) > 0;
  // The quad's top and bottom edges at x, for each pixel's share of the quad.
  const auto edgeAt = [](platform::Point a, platform::Point b, double x) {
    // An edge with both ends at one x has no slope, and dividing by its width would fail; its
    // first end's y is used.
    return b.x == a.x ? a.y : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
  };

  std::vector<std::uint32_t> baked(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  // Taken from the rounded pixel counts, so that the w by h pixels cover the bounds exactly.
  const double dx = out.width() / w, dy = out.height() / h;
  for (int px = 0; px < w; ++px) {
    const double x = out.xMin + (px + 0.5) * dx;
    const double top = edgeAt(quad[0], quad[3], x), bottom = edgeAt(quad[1], quad[2], x);
    for (int py = 0; py < h; ++py) {
      const double y = out.yMin + (py + 0.5) * dy;
      // How much of the pixel's height lies between the edges, which smooths the slanted edges.
      // With dy 1, a pixel centred on y 10 covers 9.5..10.5; a top edge at 9.75 gives 0.75. Only
      // height is measured, which suits the wedge, whose corners move vertically and whose sides
      // stay upright.
      const double share =
          std::clamp((std::min(bottom, y + dy / 2) - std::max(top, y - dy / 2)) / dy, 0.0, 1.0);
      // Pixels outside the quad stay at the vector's zero, which is fully transparent.
      if (share <= 0) continue;
      const platform::Point p{x, y};
      // A point exactly on the diagonal may use either map: both agree there because the triangles
      // share its two ends.
      const platform::Affine& toTexel = (side(p) > 0) == lowerPositive ? lower : upper;
      const platform::Color c = pixels.sample(toTexel.apply(p));
      // All four channels are scaled by the share, as premultiplied colour must fade together with
      // its alpha.
      baked[static_cast<std::size_t>(py) * static_cast<std::size_t>(w) +
            static_cast<std::size_t>(px)] =
          packed({c.r * share, c.g * share, c.b * share, c.a * share});
    }
  }
  return platform::Texture::fromPixels(w, h, baked.data());
}

}  // namespace

void CounterRail::build() {
  CounterGameOverlay& o = overlay_;
  // Without a play nothing is built and the references stay empty. The builders below rely on this
  // check, since they use the play's factor and combat state directly.
  if (!o.play()) return;
  platform::Group& group = o.playLayer().add<platform::Group>();
  group_ = group;
  buildRays(group);
  buildFailArea(group);
  buildBlockStrip(group);
  buildIcons(group);
}

// Serves as a horizontal scale for the pictures and as the direction from the limit line into the
// fail area.
double CounterRail::mirror() const { return overlay_.defence() ? -1 : 1; }

void CounterRail::buildRays(platform::Group& group) {
  CounterGameOverlay& o = overlay_;
  const double width = o.effects().screen().width();
  const auto ray = [&](double height, double y) -> platform::Image& {
    platform::Image& made = o.assets().newImageRect(group, AssetClass::Base, kRay, width, height);
    made.x = kRailX;
    made.y = y;
    made.blendMode = platform::BlendMode::Add;
    return made;
  };

  // Tall towards where the marker comes from: the right in defence, the left in attack.
  const double tall = (kWedgeTallEnd - kWedgeHeight) / 2;
  const double narrow = (kWedgeHeight - kWedgeShortEnd) / 2;
  const bool tallRight = o.defence();
  // Each end becomes 200 plus twice its value: 100 gives the tall 400, -25 the short 150. In
  // defence right is 100 and left -25; attack swaps them.
  const double right = tallRight ? tall : -narrow, left = tallRight ? -narrow : tall;
  const platform::QuadCorners corners{.topLeft = {0, -left}, .bottomLeft = {0, left},
                                      .bottomRight = {0, right}, .topRight = {0, -right}};
  // The ray pulled into the wedge once, shown in the wedge's bounding box.
  platform::Image& wedge = ray(kWedgeTallEnd, kRailY);
  if (const std::shared_ptr<const platform::Texture>& picture = wedge.texture()) {
    // The picture's undistorted place, centred on the origin: the corner offsets apply to this box
    // of 200, not to the image's 400.
    const platform::Bounds drawn{-width / 2, -kWedgeHeight / 2, width / 2, kWedgeHeight / 2};
    const double pixelsPerUnit = o.runtime().options().scale;
    if (auto baked = bakedQuad(*picture, drawn, corners, pixelsPerUnit)) {
      wedge.setTexture(std::move(baked));
    }
  }
  wedge.setFillColor(hexColor(colors::white, kWedgeAlpha));
  ui::makeNeon(o.runtime().tweens(), wedge, o.random());
  wedge_ = wedge;

  for (const double y : kEdgeRayYs) {
    platform::Image& edge = ray(kEdgeRayHeight, y);
    if (!o.attackerIsEnemy()) edge.setFillColor(hexColor(colors::cyan));
    ui::makeNeon(o.runtime().tweens(), edge, o.random());
  }
}

void CounterRail::buildFailArea(platform::Group& group) {
  const bool defence = overlay_.defence();
  // The tint and the gradient's colour multiply to the same colour: red, or yellowDark.
  const platform::Color colour = hexColor(defence ? colors::red : colors::yellowDark, kFailAlpha);
  const double nearX = defence ? kDefenceFailNearX : kAttackFailNearX;
  platform::Rect& area = group.add<platform::Rect>(kFailWidth, kRowHeight);
  area.x = nearX + mirror() * kFailWidth / 2;
  area.y = kRailY;
  area.blendMode = platform::BlendMode::Add;
  // The gradient starts at the side touching the limit line, the area's right edge in defence and
  // its left in attack. It ends in black, which adds no light under additive blending, so the tint
  // fades away outwards.
  const double nearUnit = defence ? 1 : 0;
  area.setFill(platform::LinearGradient{.from = colour,
                                        .to = hexColor(colors::black, kFailAlpha),
                                        .start = {nearUnit, 0.5},
                                        .end = {1 - nearUnit, 0.5}});
  failArea_ = area;

  platform::Rect& limit = group.add<platform::Rect>(kLimitWidth, kRowHeight);
  limit.x = defence ? kDefenceLimitX : kAttackLimitX;
  limit.y = kRailY;
  limit.setFillColor(hexColor(defence ? colors::red : colors::yellowDark));
  limit_ = limit;
}

void CounterRail::buildBlockStrip(platform::Group& group) {
  CounterGameOverlay& o = overlay_;
  const bool defence = o.defence();
  platform::Container& strip = group.add<platform::Container>(kStripWidth, kRowHeight);
  strip.x = defence ? kDefenceStripX : kAttackStripX;
  strip.y = kRailY;
  strip_ = strip;

  // Drops references from an earlier build, so that the list matches the strip just made.
  blocks_.clear();
  const std::array<double, 8>& xs = defence ? kDefenceBlockXs : kAttackBlockXs;
  const std::size_t count = static_cast<std::size_t>(blockImageCount(o.play()->factor()));
  // The position table ends the row: a factor asking for more than eight steps still lights eight.
  for (std::size_t i = 0; i < count && i < xs.size(); ++i) {
    const char* name = defence ? (i == 0 ? "defenseFirst" : "defense")
                               : (i == 0 ? "attackLast" : "attack");
    // Neighbours pulse half a beat apart.
    const double delay = i % 2 == 0 ? 0 : kBlockPulseMs;
    for (int copy = 0; copy < kBlockCopies; ++copy) {
      platform::Image& block =
          o.assets().newImageRect(strip, AssetClass::Base, name, kBlockWidth, kBlockHeight);
      // The tables hold content x while the strip's children count from its centre: the first
      // defence block lands at 63 - 185 = -122.
      block.x = xs[i] - strip.x;
      block.blendMode = platform::BlendMode::Add;
      block.alpha = kBlockStartAlpha;
      if (!defence && i == 0) block.setFillColor(hexColor(colors::cyan));
      // Both copies get the same delay and so pulse as one; different delays would flatten the
      // swing.
      ui::makeRepeater(o.runtime().tweens(), block, {{Property::Alpha, kBlockPulseAlpha}},
                       {.time = kBlockPulseMs, .delay = delay, .easing = cosSwing});
      // One entry per step, so the list's size is the number of lit steps and not of images.
      if (copy == 0) blocks_.emplace_back(block);
    }
  }
}

void CounterRail::buildIcons(platform::Group& group) {
  CounterGameOverlay& o = overlay_;
  const bool defence = o.defence();
  const bool outOfCombat = defence && o.play()->outOfCombat();

  platform::Image& marker =
      o.assets().newImageRect(group, AssetClass::Icons, kMark, kMarkerSide, kMarkerSide);
  // Starts under the portrait it will follow; later positions come through placeMarker.
  marker.x = o.cutin().portraitOnScreen().x;
  marker.y = kRailY;
  marker.xScale = mirror();
  marker.setFillColor(hexColor(defence ? colors::red : colors::cyan));
  marker_ = marker;

  const std::string name =
      !defence ? std::string(kMark)
               : boostIconName(outOfCombat ? C::BOOSTS::KINDS::BAD : C::BOOSTS::KINDS::DEFENSE, true);
  const double side = defence ? kDefenceIconSide : kAttackIconSide;
  const auto icon = [&]() -> platform::Image& {
    platform::Image& made = o.assets().newImageRect(group, AssetClass::Icons, name, side, side);
    made.x = defence ? kDefenceIconX : kAttackIconX;
    made.y = kRailY;
    made.xScale = mirror();
    return made;
  };
  platform::Image& target = icon();
  const std::uint32_t tint = !defence ? colors::yellow : outOfCombat ? colors::purple : colors::blue;
  target.setFillColor(hexColor(tint, kIconAlpha));
  icon_ = target;

  platform::Image& copy = icon();
  copy.setFillColor(hexColor(!defence ? colors::yellow : outOfCombat ? colors::grey : colors::cyan));
  // Multiply lets the grey copy darken the purple icon as it blinks, where the other cases add
  // light.
  copy.blendMode = outOfCombat ? platform::BlendMode::Multiply : platform::BlendMode::Add;
  ui::blinker(o.runtime().tweens(), copy, kBlinkMs);
  blinker_ = copy;
}

void CounterRail::resetIcons() {
  // The order sets the stacking: the icon first, its copy over it, and the marker last, above
  // both.
  for (platform::Image* shown : {icon_.get(), blinker_.get()}) {
    if (!shown) continue;
    // Only x carries the mirror, -0.7 in defence; a negative y scale would turn the icon upside
    // down.
    shown->xScale = mirror() * kRestScale;
    shown->yScale = kRestScale;
    shown->toFront();
  }
  if (marker_) marker_->toFront();
}

void CounterRail::sweep() {
  if (!group_) return;
  CounterGameOverlay& o = overlay_;
  const bool defence = o.defence();
  const platform::Bounds screen = o.effects().screen();
  platform::Sprite& sheet =
      o.effects().spriteSheet(*group_, kSweepSheet, {.loop = 1, .cleanUp = true});
  sheet.setFillColor(hexColor(defence ? colors::red : colors::cyan));
  // Measured from the screen's edge, not from the rail's centre. On a screen spanning -40..520 it
  // stands at 280 in defence and 200 in attack; on one of 0..480 both give 240.
  sheet.x = defence ? screen.xMax - kSweepFromEdge : screen.xMin + kSweepFromEdge;
  sheet.y = kRailY;
  sheet.xScale = mirror() * kSweepScale;
  sheet.play();
}

void CounterRail::growIcons(std::function<void()> grown) {
  platform::Image* target = icon_.get();
  if (!target) {
    // With no icon to grow, a timer of the same length still runs the callback, so whatever the
    // caller chained to it goes on at the usual time. The callback is called unchecked and must
    // not be empty.
    overlay_.startTimer(kGrowMs, [grown = std::move(grown)](const platform::TimerEvent&) { grown(); });
    return;
  }
  // The mirrored sign is kept in the target value; growing from -0.7 to +1.2 would flip the icon
  // through zero width.
  const platform::TweenValues values{{Property::XScale, mirror() * kGrownScale},
                                     {Property::YScale, kGrownScale}};
  if (platform::Image* copy = blinker_.get()) overlay_.tweenTo(*copy, values, {.time = kGrowMs});
  // Only this tween carries the callback, so it runs once although two images grow.
  overlay_.tweenTo(*target, values,
                   {.time = kGrowMs,
                    .onComplete = [grown = std::move(grown)](platform::DisplayObject&) { grown(); }});
}

void CounterRail::placeMarker(double x) {
  platform::Image* marker = marker_.get();
  // The parent is needed for the conversion below, so a marker taken off the display is left
  // alone.
  if (!marker || !marker->parent()) return;
  // Converts through the parent, so the position holds if the group is moved or scaled. Only x is
  // written; the y passed in just completes the point.
  marker->x = marker->parent()->contentToLocal({x, kRailY}).x;
}

void CounterRail::fadeOut(double ms) {
  // Fades the group as a whole and removes nothing, so its parts keep their own alpha.
  if (group_) overlay_.tweenTo(*group_, {{Property::Alpha, 0}}, {.time = ms});
}

void CounterRail::removeTapParts() {
  const platform::Ref<platform::DisplayObject> parts[] = {strip_, failArea_, limit_,
                                                          icon_,  blinker_,  marker_};
  for (const platform::Ref<platform::DisplayObject>& part : parts) {
    if (part) part->removeSelf();
  }
  // The blocks are children of the strip and left with it, so their references are dropped too.
  blocks_.clear();
}

platform::Point CounterRail::iconOnScreen() const {
  // Goes through the icon's parents to content units; without an icon the result is a default
  // point, which callers cannot tell from a real position.
  return icon_ ? icon_->localToContent({0, 0}) : platform::Point{};
}

}  // namespace vostrel::overlays
