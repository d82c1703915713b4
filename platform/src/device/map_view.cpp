/*
 * Draws a simple map from a coloured background, a grid of degree lines, markers and a dot for the
 * user, and lets the user drag it. projection_ holds the centre and zoom, and after a change to it
 * relayout must run to redraw the grid and move markers and dot. The frame listener drives
 * animated moves. Child objects are held by Ref and checked before use, because they can vanish
 * from the display on their own.
 */
#include "platform/device/map_view.hpp"

#include <cmath>

#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/easing.hpp"
#include "platform/runtime.hpp"

namespace platform::device {
namespace {

constexpr double kGlideMs = 300;
constexpr double kMarkerSize = 24;

Color landColour(MapType type) {
  switch (type) {
    case MapType::Standard: return Color::hex(0xe8eadf);
    case MapType::Satellite: return Color::hex(0x3b4a35);
    case MapType::Hybrid: return Color::hex(0x55634c);
  }
  return Color::hex(0xe8eadf);
}

// A step of degrees that puts grid lines at least `minUnits` apart.
double gridStep(double unitsPerDegree, double minUnits) {
  // Tries 1, 2 and 5 times each power of ten, smallest first. At 1 unit per degree and a minimum
  // of 48, steps of 10 and 20 are too tight and 50 is taken.
  for (double decade = 1e-5; decade < 100; decade *= 10) {
    for (double m : {1.0, 2.0, 5.0}) {
      if (m * decade * unitsPerDegree >= minUnits) return m * decade;
    }
  }
  return 90;
}

}  // namespace

DesktopMapView::DesktopMapView(Runtime& runtime, const LocationService* location, double width,
                               double height, MapViewOptions options, std::optional<MapAddress> address)
    : runtime_(runtime),
      location_(location),
      width_(width),
      height_(height),
      options_(options),
      address_(std::move(address)),
      projection_{options.centre, options.zoom} {
  name = "map view";
  Container& box = add<Container>(width, height);
  Rect& back = box.add<Rect>(width, height);
  back.setFillColor(landColour(options.type));
  back.touch.add([this](const TouchEvent& e) { return onDrag(e); });
  back.tap.add([](const TapEvent&) { return true; });
  background_ = Ref<DisplayObject>(back);
  grid_ = box.add<Group>();
  Circle& dot = box.add<Circle>(5);
  dot.setFillColor(Color::hex(0x2f7cf6));
  dot.setStrokeColor(Color::white());
  dot.strokeWidth = 2;
  dot.isVisible = false;
  userDot_ = Ref<DisplayObject>(dot);
  markerLayer_ = box.add<Group>();
  // The listener captures this, so it is tied to the view's lifetime.
  runtime_.events().frame.add([this](const FrameEvent&) { onFrame(); }, lifetime().watch());
  // Comes last because it draws through the references set above.
  relayout();
}

// An animated move only records its two ends and start time; onFrame does the moving. A new call
// in mid-glide starts from wherever the centre is by then.
void DesktopMapView::setCenter(GeoPoint centre, bool animated) {
  if (animated) {
    glide_ = std::pair{projection_.centre, centre};
    glideStart_ = runtime_.now();
    return;
  }
  // Without this, a glide still under way would pull the centre off again on the next frame.
  glide_.reset();
  projection_.centre = centre;
  relayout();
}

void DesktopMapView::setRegion(GeoPoint centre, double latSpan, double lngSpan, bool animated) {
  projection_.zoom = MapProjection::zoomToFit(centre, latSpan, lngSpan, width_, height_);
  setCenter(centre, animated);
  if (animated) relayout();  // the zoom changes at once, the centre glides
}

void DesktopMapView::setMapType(MapType type) {
  options_.type = type;
  if (DisplayObject* b = background_.get()) b->setFillColor(landColour(type));
  // The line colour depends on the map type too.
  drawGrid();
}

// Returns 0 if the marker layer is gone; otherwise ids count up and are not reused after a
// removal.
int DesktopMapView::addMarker(GeoPoint at, MapMarker marker) {
  Group* layer = markerLayer_.get();
  if (!layer) return 0;
  DisplayObject* shape = nullptr;
  if (marker.image) {
    Image& image = layer->add<Image>(marker.image, kMarkerSize, kMarkerSize);
    image.anchorY = 1;  // the pin's point is its bottom centre
    shape = &image;
  } else {
    Circle& pin = layer->add<Circle>(6);
    pin.setFillColor(Color::hex(0xd6332f));
    pin.setStrokeColor(Color::white());
    pin.strokeWidth = 1.5;
    shape = &pin;
  }
  shape->name = marker.title;
  // The listener owns the callback, which may be empty. The tap is reported as handled either way.
  shape->tap.add([onTap = std::move(marker.onTap)](const TapEvent&) {
    if (onTap) onTap();
    return true;
  });
  const Point p = toLocal(at);
  shape->x = p.x;
  shape->y = p.y;
  // The geographic position is kept so that relayout can place the shape again after a move or
  // zoom.
  markers_.push_back(Marker{++lastMarkerId_, at, Ref<DisplayObject>(*shape)});
  return lastMarkerId_;
}

bool DesktopMapView::removeMarker(int id) {
  for (auto it = markers_.begin(); it != markers_.end(); ++it) {
    if (it->id != id) continue;
    // The shape may already be gone; the entry is still erased and counts as removed.
    if (DisplayObject* s = it->shape.get()) s->removeSelf();
    // Erasing invalidates the iterator, so the loop must not go on after it.
    markers_.erase(it);
    return true;
  }
  return false;
}

void DesktopMapView::removeAllMarkers() {
  for (Marker& m : markers_) {
    if (DisplayObject* s = m.shape.get()) s->removeSelf();
  }
  markers_.clear();
}

// Gives the middle of the drawn shape in content coordinates. For an image marker that is the
// middle of the picture, not the point at its foot. A marker whose shape is gone gives nothing.
std::optional<Point> DesktopMapView::markerCentre(int id) const {
  for (const Marker& m : markers_) {
    const DisplayObject* s = m.shape.get();
    if (m.id == id && s) {
      const Bounds b = s->contentBounds();
      return Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
  }
  return std::nullopt;
}

LocationFix DesktopMapView::userLocation() const {
  if (location_) return location_->readNow();
  LocationFix none;
  none.errorCode = location_error::kUnknown;
  none.errorMessage = "no location service";
  return none;
}

// The answer, or the error, comes from a timer that fires once, so the callback does not run
// inside this call. The timer is tied to the view's lifetime. The point is ignored: the configured
// address serves for any place.
void DesktopMapView::nearestAddress(GeoPoint, std::function<void(const AddressResult&)> callback) {
  AddressResult result;
  if (address_) {
    result.address = *address_;
  } else {
    result.errorCode = 1;
    result.errorMessage = "no address lookup on the desktop";
  }
  runtime_.timers().start(
      0,
      [callback = std::move(callback), result = std::move(result)](const TimerEvent&) {
        if (callback) callback(result);
      },
      1, lifetime().watch());
}

void DesktopMapView::relayout() {
  drawGrid();
  for (Marker& m : markers_) {
    if (DisplayObject* s = m.shape.get()) {
      const Point p = toLocal(m.at);
      s->x = p.x;
      s->y = p.y;
    }
  }
  placeUserDot();
}

void DesktopMapView::placeUserDot() {
  DisplayObject* dot = userDot_.get();
  if (!dot) return;
  // With the option off, an empty fix stands for "no position" and the dot is hidden.
  const LocationFix here = options_.showUserLocation ? userLocation() : LocationFix{};
  dot->isVisible = here.ok();
  if (!here.ok()) return;
  const Point p = toLocal(here.position());
  dot->x = p.x;
  dot->y = p.y;
}

void DesktopMapView::drawGrid() {
  Group* grid = grid_.get();
  if (!grid) return;
  // Old lines must go first, or they would pile up with each relayout.
  grid->removeAll();
  // The local origin is the middle of the view, so the corners lie half a size away.
  const GeoPoint nw = toGeo(Point{-width_ / 2, -height_ / 2});
  const GeoPoint se = toGeo(Point{width_ / 2, height_ / 2});
  // This is the scale along a parallel. Mercator only stretches latitudes further apart than that,
  // so the same step keeps both sets of lines at least 48 units apart.
  const double unitsPerDegree = MapProjection::kTileSize * std::exp2(projection_.zoom) / 360;
  const double step = gridStep(unitsPerDegree, 48);
  const Color ink = options_.type == MapType::Standard ? Color::hex(0xc3c7b8) : Color::hex(0x6f7d66);
  auto line = [&](Point a, Point b) {
    Line& l = grid->add<Line>(a, b);
    l.setStrokeColor(ink);
    l.strokeWidth = 1;
  };
  // Starts at the first multiple of step inside the left edge, which ties the lines to the ground
  // as the map moves: an edge at 13 with a step of 5 starts at 15.
  for (double lng = std::ceil(nw.lng / step) * step; lng <= se.lng; lng += step) {
    const double lx = toLocal(GeoPoint{projection_.centre.lat, lng}).x;
    line(Point{lx, -height_ / 2}, Point{lx, height_ / 2});
  }
  for (double lat = std::ceil(se.lat / step) * step; lat <= nw.lat; lat += step) {
    const double ly = toLocal(GeoPoint{lat, projection_.centre.lng}).y;
    line(Point{-width_ / 2, ly}, Point{width_ / 2, ly});
  }
}

void DesktopMapView::onFrame() {
  if (glide_) {
    // After 75 of the 300 ms, t is 0.25 and k about 0.15; at the end both are 1, so the last step
    // lands on the target before the glide is cleared.
    const double t = std::min(1.0, (runtime_.now() - glideStart_) / kGlideMs);
    const double k = 0.5 - 0.5 * std::cos(t * 3.14159265358979);  // in-out sine
    const auto [from, to] = *glide_;
    projection_.centre = GeoPoint{from.lat + (to.lat - from.lat) * k, from.lng + (to.lng - from.lng) * k};
    if (t >= 1) glide_.reset();
    relayout();
  } else {
    placeUserDot();  // the device may have moved
  }
}

bool DesktopMapView::onDrag(const TouchEvent& e) {
  // Touches are reported as handled even when scrolling is off.
  if (!options_.scrollEnabled) return true;
  switch (e.phase) {
    case TouchPhase::Began:
      runtime_.touches().setFocus(background_.get(), e.id);
      dragFrom_ = Point{e.x, e.y};
      break;
    case TouchPhase::Moved:
      // A move without a beginning is ignored.
      if (dragFrom_) {
        // Content units to local units: undo the view's own scale.
        const double sx = xScale != 0 ? xScale : 1, sy = yScale != 0 ? yScale : 1;
        const Point shift{(e.x - dragFrom_->x) / sx, (e.y - dragFrom_->y) / sy};
        // The centre has moved by the time of the next event, so each shift must cover only the
        // step since the last one; measuring from the start would count it twice.
        dragFrom_ = Point{e.x, e.y};
        // A drag takes over from a glide, which would otherwise overwrite the centre on the next
        // frame.
        glide_.reset();
        // When the finger goes 10 units right, the point 10 units left of the middle becomes the
        // centre, so the ground follows the finger.
        projection_.centre = toGeo(Point{-shift.x, -shift.y});
        relayout();
      }
      break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      dragFrom_.reset();
      break;
  }
  return true;
}

DesktopMapView& DesktopMapViews::create(Group& parent, double x, double y, double width, double height,
                                        MapViewOptions options) {
  // Views made here share the factory's location_ pointer and get its address_ for lookups.
  DesktopMapView& view = parent.add<DesktopMapView>(runtime_, location_, width, height, options, address_);
  view.x = x;
  view.y = y;
  return view;
}

}  // namespace platform::device
