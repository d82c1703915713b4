#pragma once
// Map views: a map in a rectangle over the game, with a centre, a zoom, markers that answer
// taps, and the device's own position. A view is a display object: its scale and alpha are the
// object's; remove it to close it. Its local origin is the centre of its rectangle, and
// toLocal/toGeo convert between positions and those local coordinates.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/geo.hpp"
#include "platform/device/location.hpp"
#include "platform/display/group.hpp"
#include "platform/display/texture.hpp"

namespace platform {
class Runtime;
}

namespace platform::device {

enum class MapType { Standard, Satellite, Hybrid };

struct MapViewOptions {
  GeoPoint centre;
  double zoom = 15;
  MapType type = MapType::Standard;
  bool scrollEnabled = true;  // dragging moves the map
  bool showUserLocation = true;
};

struct MapMarker {
  std::string title, subtitle;
  std::shared_ptr<const Texture> image;  // none: a plain pin
  std::function<void()> onTap;
};

struct MapAddress {
  std::string street, city, cityDetail, region, regionDetail, country, countryCode, postalCode;
};

struct AddressResult {
  std::optional<MapAddress> address;  // nothing on failure
  int errorCode = 0;
  std::string errorMessage;
};

class MapView : public Group {
 public:
  virtual void setCenter(GeoPoint centre, bool animated) = 0;
  virtual GeoPoint center() const = 0;
  // Centres on `centre` and zooms so that the spans (degrees) fit the view.
  virtual void setRegion(GeoPoint centre, double latSpan, double lngSpan, bool animated) = 0;
  virtual double zoom() const = 0;
  virtual void setMapType(MapType type) = 0;

  // Ids count from 1.
  virtual int addMarker(GeoPoint at, MapMarker marker) = 0;
  virtual bool removeMarker(int id) = 0;
  virtual void removeAllMarkers() = 0;
  virtual std::size_t markerCount() const = 0;

  virtual Point toLocal(GeoPoint p) const = 0;
  virtual GeoPoint toGeo(Point local) const = 0;

  // Where the device is (timeMs 0 and an error when unknown).
  virtual LocationFix userLocation() const = 0;
  // The address nearest to a position; the answer comes from the loop.
  virtual void nearestAddress(GeoPoint at, std::function<void(const AddressResult&)> callback) = 0;
};

class MapViews {
 public:
  virtual ~MapViews() = default;
  // A view over the rectangle centred at (x, y) in the parent.
  virtual MapView& create(Group& parent, double x, double y, double width, double height,
                          MapViewOptions options) = 0;
};

// A flat drawing: a tinted panel with a grid of meridians and parallels on Web Mercator, the
// markers and the device's position. Addresses come from `address` when one is set.
class DesktopMapView final : public MapView {
 public:
  DesktopMapView(Runtime& runtime, const LocationService* location, double width, double height,
                 MapViewOptions options, std::optional<MapAddress> address = std::nullopt);

  void setCenter(GeoPoint centre, bool animated) override;
  GeoPoint center() const override { return projection_.centre; }
  void setRegion(GeoPoint centre, double latSpan, double lngSpan, bool animated) override;
  double zoom() const override { return projection_.zoom; }
  void setMapType(MapType type) override;

  int addMarker(GeoPoint at, MapMarker marker) override;
  bool removeMarker(int id) override;
  void removeAllMarkers() override;
  std::size_t markerCount() const override { return markers_.size(); }

  Point toLocal(GeoPoint p) const override { return projection_.toLocal(p); }
  GeoPoint toGeo(Point local) const override { return projection_.toGeo(local); }

  LocationFix userLocation() const override;
  void nearestAddress(GeoPoint at, std::function<void(const AddressResult&)> callback) override;

  // A marker's place on the screen (content units), for tests and tools.
  std::optional<Point> markerCentre(int id) const;

 private:
  struct Marker {
    int id;
    GeoPoint at;
    Ref<DisplayObject> shape;
  };
  void relayout();
  void drawGrid();
  void placeUserDot();
  void onFrame();
  bool onDrag(const TouchEvent& e);

  Runtime& runtime_;
  const LocationService* location_;
  double width_, height_;
  MapViewOptions options_;
  std::optional<MapAddress> address_;
  MapProjection projection_;
  std::vector<Marker> markers_;
  int lastMarkerId_ = 0;
  Ref<DisplayObject> background_;
  Ref<Group> grid_;
  Ref<Group> markerLayer_;
  Ref<DisplayObject> userDot_;
  // An animated move: from, to, start time.
  std::optional<std::pair<GeoPoint, GeoPoint>> glide_;
  double glideStart_ = 0;
  std::optional<Point> dragFrom_;
};

class DesktopMapViews final : public MapViews {
 public:
  DesktopMapViews(Runtime& runtime, const LocationService* location,
                  std::optional<MapAddress> address = std::nullopt)
      : runtime_(runtime), location_(location), address_(std::move(address)) {}
  DesktopMapView& create(Group& parent, double x, double y, double width, double height,
                         MapViewOptions options) override;

 private:
  Runtime& runtime_;
  const LocationService* location_;
  std::optional<MapAddress> address_;
};

}  // namespace platform::device
