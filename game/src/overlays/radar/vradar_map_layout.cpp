// The V-Radar map's window: the map area with its shutters, the brief under it, the controls
// beside it.
#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/radar/vradar_map_overlay.hpp"
#include "platform/runtime.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kMapTop = 6;  // below the window's top edge
constexpr double kControlSize = 44;
constexpr double kColumnInset = 37;  // a control column's centre from the window's edge
constexpr double kRelocateY = 50, kNextY = 126, kRefreshY = 202;  // from the window's top
constexpr double kCameraY = 86, kGoY = 166;
constexpr double kLineGap = 11;  // from the map's bottom edge to the place line
constexpr double kCodeGap = 34;  // to the code label, on the bottom bar beside the close button
constexpr double kLineSize = 14;
constexpr double kCodeSize = 14;
constexpr double kClassSize = 18;
constexpr double kDimmedAlpha = 0.4;
constexpr double kBackingAlpha = 0.6;

// With anchorX at 0, `x` is the left edge, so lines of different lengths start at the same place.
platform::Text& briefText(platform::Group& into, const std::string& words, double size,
                          double x, double y) {
  auto& text = into.add<platform::Text>(platform::TextOptions{
      .text = words, .font = std::string(fonts().calculator), .fontSize = size});
  text.anchorX = 0;
  text.x = x;
  text.y = y;
  text.setFillColor(hexColor(colors::yellow));
  return text;
}

}  // namespace

platform::Point VRadarMapOverlay::mapCentre() const {
  // The window's origin is its centre, so half the height is taken off to reach the top edge. The
  // map's centre then lies 6 + 232 / 2 = 122 below that edge.
  return {originX, originY - height / 2 + kMapTop + kMapHeight / 2};
}

void VRadarMapOverlay::buildMapArea() {
  const platform::Point centre = mapCentre();
  auto& area = windowView->add<platform::Container>(kMapWidth, kMapHeight);
  area.x = centre.x;
  area.y = centre.y;
  // Kept because showMap() later reads the area's screen position to place the native map over it.
  mapArea_ = area;
  auto& backing = area.add<platform::Rect>(kMapWidth, kMapHeight);
  backing.setFillColor(hexColor(colors::black, kBackingAlpha));
  // Closed at first: each half covers its side of the map.
  for (const double side : {-1.0, 1.0}) {
    auto& half = area.add<platform::Rect>(kMapWidth / 2, kMapHeight);
    half.setFillColor(hexColor(colors::purple));
    // Children are placed from the area's centre: at -75 and 75, the two 150-wide halves cover
    // -150 to 0 and 0 to 150 and meet in the middle.
    half.x = side * kMapWidth / 4;
    (side < 0 ? leftShutter_ : rightShutter_) = half;
  }
}

void VRadarMapOverlay::buildBrief() {
  // Over the bottom bar, where the code label stands.
  auto& group = windowGroup()->add<platform::Group>();
  brief_.group = group;
  const double left = mapCentre().x - kMapWidth / 2;
  // The map ends 122 + 116 = 238 below the window's top, which puts the place line at 249 and the
  // code at 272.
  const double bottom = mapCentre().y + kMapHeight / 2;
  brief_.placeLine = briefText(group, kNoBrief, kLineSize, left, bottom + kLineGap);
  // Shares the place line's spot. Both start with the same placeholder, so they read as a single
  // line until a brief fills them.
  brief_.detailLine = briefText(group, kNoBrief, kLineSize, left, bottom + kLineGap);
  brief_.code = briefText(group, L(kNoCode), kCodeSize, left, bottom + kCodeGap);
  brief_.classLabel = briefText(group, "", kClassSize, left, bottom + kCodeGap);
  // The class label stands on the code's spot, so it is hidden to keep the two from overlapping.
  brief_.classLabel.get()->isVisible = false;
}

// Builds one yellow icon in the window and routes its click to the given member function. The
// icon's parent is `underFrame`, which must exist by now.
platform::Image& VRadarMapOverlay::addControl(const char* icon, platform::Point at,
                                              void (VRadarMapOverlay::*tap)(), bool flicker) {
  auto& image = uses_.context.assets.newImageRect(*underFrame, assets::AssetClass::Icons, icon,
                                                  kControlSize, kControlSize);
  image.x = at.x;
  image.y = at.y;
  image.setFillColor(hexColor(colors::yellow));
  if (flicker) ui::makeNeon(runtime().tweens(), image, uses_.context.random);
  // The touch handle is stored in the overlay, not dropped at the end of the call; buildControls()
  // empties that list before it builds a new set.
  touches_.push_back(ui().touchable(
      image, {.onClick = [this, tap](const platform::TouchEvent&) -> ui::TouchAnswer {
        (this->*tap)();
        return true;
      }}));
  return image;
}

void VRadarMapOverlay::buildControls() {
  // The `k...Y` offsets count down from the window's top edge, while the two columns stand 37 in
  // from its left and right edges.
  const double top = originY - height / 2;
  const double left = originX - width / 2 + kColumnInset;
  const double right = originX + width / 2 - kColumnInset;
  touches_.clear();
  // Cleared so that a control skipped below keeps an empty reference, which controlPoint() can
  // detect.
  controls_ = {};
  // When visiting, the position belongs to someone else, so there is no control to move the agency
  // there.
  if (!visit_) controls_.relocate = addControl("gps-star", {left, top + kRelocateY}, &VRadarMapOverlay::relocate);
  controls_.next = addControl("gps-target", {left, top + kNextY}, &VRadarMapOverlay::getNextEntry);
  controls_.refresh = addControl("retry", {left, top + kRefreshY}, &VRadarMapOverlay::refresh);
  if (!uses_.android) {
    controls_.camera = addControl("gps-eye", {right, top + kCameraY}, &VRadarMapOverlay::cameraTapped);
  }
  // Grey and dimmed until an encounter is briefed.
  platform::Image& go =
      addControl("arrowShort", {right, top + kGoY}, &VRadarMapOverlay::enterMission, false);
  // Overrides the yellow that addControl() has just set, so it has to follow that call.
  go.setFillColor(hexColor(colors::grey));
  go.alpha = kDimmedAlpha;
  controls_.go = go;
  goColour_.clear();
}

// Gives the point in the overlay view's coordinates, because the tour adds its arrows to that view
// and not to the window.
platform::Point VRadarMapOverlay::controlPoint(TourTarget target) const {
  const platform::Image* control = nullptr;
  double below = 0;
  switch (target) {
    case TourTarget::NextTarget: control = controls_.next.get(); break;
    case TourTarget::Refresh: control = controls_.refresh.get(); break;
    case TourTarget::BelowRefresh:
      control = controls_.refresh.get();
      below = kBelowRefreshPoints;
      break;
    case TourTarget::Relocate: control = controls_.relocate.get(); break;
    case TourTarget::Go: control = controls_.go.get(); break;
    case TourTarget::None: break;
  }
  // Covers the None target and a control that was not built, such as relocate when visiting: the
  // arrow then points at the origin.
  if (!control) return {originX, originY};
  // Goes through screen coordinates, since the control and the arrow have different parents. The
  // extra 50 for BelowRefresh is added afterwards, in the view's own units.
  const platform::Point at = view().contentToLocal(control->localToContent({0, 0}));
  return {at.x, at.y + below};
}

}  // namespace vostrel::overlays
