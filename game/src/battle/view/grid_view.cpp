/*
 * Builds a group of display objects for each grid cell and turns the look the model hands to
 * restyle into tints and tweens. The constructor builds the parts in the model's order and then
 * registers itself as the model's look. From then on the model drives it through restyle and
 * cleared, while touches go the other way, from a ground's listener to the model. CellParts
 * remembers what was last started, and the helpers compare against it before starting a tween.
 * cleared cancels the tweens, removes the view and empties the parts, after which lookups find
 * nothing.
 */
#include "battle/view/grid_view.hpp"

#include <string>

#include "core/colors.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "core/patches_easing.hpp"
#include "ui/animations.hpp"

namespace vostrel::battle {
namespace {

using platform::Property;

constexpr double kGroundSize = 50;
constexpr double kMaskUnit = 220;  // the mask picture's side
constexpr double kCircleSize = 30;
constexpr double kRingShownSize = 60;
constexpr double kMarkerSize = 64;
constexpr double kMarkAlpha = 0.8;
// A whole turn ends on the picture it began with, so a repeated spin shows no jump.
constexpr double kFullTurn = -360;
constexpr double kCircleTurnMs = 18000;
constexpr double kRingTurnMs = 2000;
constexpr double kTargetTurnMs = 8000;
constexpr double kRingPulseMs = 1000;
constexpr double kRingPulseScale = 1.1;
constexpr double kRingMs = 150;
constexpr double kCircleMs = 300;
constexpr double kPulseDelayMs = 500;
constexpr double kPulseMs = 2000;
// The share of a style's alpha that the pulse goes to: a ground at 0.5 swings toward 0.4.
constexpr double kPulseDepth = 0.8;
constexpr double kDebugStroke = 1;
constexpr double kDebugFontSize = 20;

TouchPhase phaseOf(platform::TouchPhase phase) {
  switch (phase) {
    case platform::TouchPhase::Began: return TouchPhase::Began;
    case platform::TouchPhase::Moved: return TouchPhase::Moved;
    case platform::TouchPhase::Ended: return TouchPhase::Ended;
    case platform::TouchPhase::Cancelled: return TouchPhase::Cancelled;
  }
  // Reached only by a value outside the four names, which is passed on as a cancel.
  return TouchPhase::Cancelled;
}

void spin(platform::Tweens& tweens, platform::DisplayObject& object, double ms) {
  // A rotation left by an earlier spin would shorten the way to -360: from -90 only 270 degrees
  // would remain for the same time.
  object.rotation = 0;
  ui::makeRepeater(tweens, object, {{Property::Rotation, kFullTurn}}, {.time = ms});
}

void resize(platform::Tweens& tweens, platform::DisplayObject& object, double size, double alpha,
            double ms) {
  tweens.to(object, {{Property::Width, size}, {Property::Height, size}, {Property::Alpha, alpha}},
            {.time = ms});
}

}  // namespace

GridView::GridView(GridModel& model, assets::AssetManager& assets, platform::Tweens& tweens,
                   platform::Group& parent, GridViewOptions options)
    : model_(model), assets_(assets), tweens_(tweens), options_(options) {
  view_ = &parent.add<platform::Group>();
  // Added before any cell, which is what makes it the view's first child.
  overlay_ = &view_->add<platform::Group>();
  parts_.reserve(model.cells().size());
  for (const GridCell& cell : model.cells()) build(cell);
  // Registered last, so a restyle coming from the model finds all cells built.
  model_.setLook(this);
}

// Without this the model would keep a pointer to a destroyed view.
GridView::~GridView() { model_.setLook(nullptr); }

// Adds the parts from the ground up to the marker and stores plain pointers to them, which are
// good only as long as the display objects exist. The listeners hold `this`, so the view has to
// stay at its address.
void GridView::build(const GridCell& cell) {
  CellParts parts;
  auto& group = view_->add<platform::Group>();
  group.x = cell.x;
  group.y = cell.y;
  group.xScale = cell.xScale;
  group.yScale = cell.yScale;
  parts.cell = &group;

  platform::Image& ground = assets_.newImage(group, assets::AssetClass::Stage, "ground2", kGroundSize, kGroundSize);
  ground.setMask(assets_.newMask(assets::AssetClass::Masks, "groundMask"));
  // Fits the mask picture to the ground: 50 / 220 is about 0.227.
  ground.maskScaleX = ground.width() / kMaskUnit;
  ground.maskScaleY = ground.height() / kMaskUnit;
  ground.alpha = 0;
  ground.isHitTestable = true;  // the cell's touch target, also while it shows nothing
  const int i = cell.i, j = cell.j;
  // Keeps the indices and asks the model for the cell at each event, so no pointer into the
  // model's cells is held. Without a cell it returns false, otherwise the model's answer.
  ground.touch.add([this, i, j](const platform::TouchEvent& event) {
    GridCell* at = model_.getArea(i, j);
    return at && model_.touchCell(*at, phaseOf(event.phase));
  });
  ground.tap.add([this, i, j](const platform::TapEvent& event) {
    GridCell* at = model_.getArea(i, j);
    return at && model_.tapCell(*at, event.numTaps);
  });
  parts.ground = &ground;

  platform::Image& circle = assets_.newImage(group, assets::AssetClass::Icons, "attack-button", kCircleSize, kCircleSize);
  circle.setFillColor(platform::Color::hex(colors::red, kMarkAlpha));
  spin(tweens_, circle, kCircleTurnMs);
  parts.circle = &circle;

  platform::Image& ring = assets_.newImage(group, assets::AssetClass::Icons, "attack-button", kCircleSize, kCircleSize);
  ring.alpha = 0;
  // This quick turn and the pulse below last until showRing first cancels the ring's tweens.
  spin(tweens_, ring, kRingTurnMs);
  ui::makeRepeater(tweens_, ring, {{Property::XScale, kRingPulseScale}, {Property::YScale, kRingPulseScale}},
                   {.time = kRingPulseMs, .easing = cosSwing});
  parts.ring = &ring;

  platform::Image& marker = assets_.newImage(group, assets::AssetClass::Stage, "marker", kMarkerSize, kMarkerSize);
  marker.alpha = 0;
  parts.marker = &marker;
  if (options_.debugGrid) addDebugMarks(group, cell);
  parts_.push_back(parts);
}

void GridView::addDebugMarks(platform::Group& group, const GridCell& cell) {
  const auto outline = [](platform::FilledShape& shape) {
    shape.setFillColor(platform::Color::clear());
    shape.setStrokeColor(platform::Color::hex(colors::white));
    shape.strokeWidth = kDebugStroke;
  };
  outline(group.add<platform::Rect>(kGroundSize, kGroundSize));
  outline(group.add<platform::Circle>(kCircleSize / 2));  // the attack circle
  outline(group.add<platform::Circle>(kCircleSize / 2));  // the target ring
  group.add<platform::Circle>(kGroundSize / 2).setFillColor(platform::Color::clear());
  group.add<platform::Text>(platform::TextOptions{
      .text = std::to_string(cell.i) + "/" + std::to_string(cell.j), .fontSize = kDebugFontSize});
}

CellParts* GridView::partsAt(int i, int j) {
  // The check for empty parts covers the time after cleared, when the indices may still lie within
  // the model's size.
  if (i < 1 || j < 1 || i > model_.width() || j > model_.height() || parts_.empty()) return nullptr;
  // Cells lie with i as the outer and j as the inner index: at a height of 3, cell (2, 1) is at (2
  // - 1) * 3 + 0 = 3. The model's cell list must keep this order, since the constructor fills the
  // parts by walking it.
  return &parts_[static_cast<std::size_t>((i - 1) * model_.height() + (j - 1))];
}

const CellParts* GridView::parts(int i, int j) const {
  // The cast only reuses the lookup above: partsAt changes nothing, and the result is const again.
  return const_cast<GridView*>(this)->partsAt(i, j);
}

platform::Image* GridView::marker(int i, int j) const {
  const CellParts* p = parts(i, j);
  return p ? p->marker : nullptr;
}

std::optional<platform::Point> GridView::cellCentre(int i, int j) const {
  const CellParts* p = parts(i, j);
  if (!p || !p->cell) return std::nullopt;
  return p->cell->localToContent({0, 0});
}

void GridView::showRing(CellParts& parts, RingLook ring, GridUnit* unit) {
  if (parts.ringLook == ring) return;  // already shown
  parts.ringLook = ring;
  platform::Image& image = *parts.ring;
  const bool neutral = ring == RingLook::White;
  image.setFillColor(platform::Color::hex(neutral ? colors::white : colors::red, kMarkAlpha));
  // Drops the old spin, the pulse from build and a shrink still running from hideRing, which would
  // otherwise work against the new size and turn.
  tweens_.cancel(image);
  resize(tweens_, image, kRingShownSize, 1, kRingMs);
  spin(tweens_, image, kTargetTurnMs);
  if (unit) unit->setOutline(neutral ? OutlineTint::White : OutlineTint::Red);
}

void GridView::hideRing(CellParts& parts) {
  if (parts.ringLook == RingLook::Hidden) return;
  parts.ringLook = RingLook::Hidden;
  // The spin goes on while the ring shrinks; only showRing and cleared cancel it.
  resize(tweens_, *parts.ring, kCircleSize, 0, kRingMs);
}

void GridView::styleGround(CellParts& parts, CellStyle style) {
  const StyleLook& look = styleLook(style);
  platform::Image& ground = *parts.ground;
  ground.setFillColor(platform::Color::hex(look.color));
  // A pulsing ground counts as showing its style's alpha: only a change restarts the pulse.
  const double shown = parts.style ? styleLook(*parts.style).alpha : ground.alpha;
  parts.style = style;
  // At the same alpha only the colour changes and the pulse runs on undisturbed. A first style
  // with alpha 0 also ends here, as build leaves the ground at 0.
  if (shown == look.alpha) return;
  // The old pulse has to go first, or it would keep writing its own alpha over the new one.
  tweens_.cancel(ground);
  ground.alpha = look.alpha;
  if (look.alpha <= 0) return;  // nothing to pulse
  ui::makeRepeater(tweens_, ground, {{Property::Alpha, kPulseDepth * look.alpha}},
                   {.time = kPulseMs, .delay = kPulseDelayMs, .easing = cosSwing});
}

// Takes the look part by part and leaves alone what it marks as unchanged. A second call with the
// same look starts no tween.
void GridView::restyle(const GridCell& cell, const GridUnit*) {
  CellParts* found = partsAt(cell.i, cell.j);
  if (!found) return;
  CellParts& p = *found;
  const CellLook& look = cell.look;
  if (look.circleTint != CircleTint::Unchanged) {
    p.circle->setFillColor(platform::Color::hex(
        look.circleTint == CircleTint::Enemy ? colors::purple : colors::yellowDark, kMarkAlpha));
    p.circle->blendMode = platform::BlendMode::Screen;
  }
  if (look.ring == RingLook::Red || look.ring == RingLook::White) {
    showRing(p, look.ring, cell.character);
  } else if (look.ring == RingLook::Hidden) {
    // Stands outside hideRing because that returns early for a ring already hidden, while the
    // unit's outline may still need its default.
    if (look.unitStyled && cell.character) cell.character->setOutline(OutlineTint::Default);
    hideRing(p);
  }
  // circleShown starts empty, so the first restyle differs from it and sets the size; later ones
  // tween only on a change.
  if (p.circleShown != look.circleShown) {
    p.circleShown = look.circleShown;
    const double size = look.circleShown ? kCircleSize : 0;
    tweens_.to(*p.circle, {{Property::Width, size}, {Property::Height, size}}, {.time = kCircleMs});
  }
  styleGround(p, look.style);
}

void GridView::cleared() {
  for (CellParts& p : parts_) {
    tweens_.cancel(*p.ground);
    tweens_.cancel(*p.circle);
    tweens_.cancel(*p.ring);
  }
  view_->removeSelf();
  // The pointers are of no use once the view is removed; emptying the vector makes partsAt answer
  // null.
  parts_.clear();
}

}  // namespace vostrel::battle
