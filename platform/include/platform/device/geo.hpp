#pragma once
// Positions on the Earth and the flat projection the desktop map view draws with.
#include "platform/geometry.hpp"

namespace platform::device {

struct GeoPoint {
  double lat = 0;  // degrees, north positive
  double lng = 0;  // degrees, east positive
  bool operator==(const GeoPoint&) const = default;
};

// Great-circle distance in metres (haversine on a sphere of 6371 km). The game has its own
// rule for the distances it shows; this one decides when the device has moved.
double distanceMetres(GeoPoint a, GeoPoint b);

// Web Mercator at a zoom level: the whole world is 256 * 2^zoom content units wide. Local
// coordinates are content units from the view's centre, x to the east, y to the south.
// Latitudes are clamped to the projection's +-85.0511 degrees.
struct MapProjection {
  GeoPoint centre;
  double zoom = 15;

  static constexpr double kMaxLatitude = 85.0511287798;
  static constexpr double kTileSize = 256;

  Point toLocal(GeoPoint p) const;
  GeoPoint toGeo(Point local) const;
  // The zoom at which a span of degrees fits into a box of that many content units.
  static double zoomToFit(GeoPoint centre, double latSpan, double lngSpan, double width,
                          double height);
};

}  // namespace platform::device
