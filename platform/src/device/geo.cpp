/*
 * Measures distances on a spherical Earth and converts between degrees and a map's local units by
 * the Mercator projection. Both directions go through world coordinates, scaled by kTileSize times
 * two to the power of zoom, with the map's centre at the local origin.
 */
#include "platform/device/geo.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::device {
namespace {

constexpr double kEarthRadius = 6371000;

double radians(double degrees) { return degrees * std::numbers::pi / 180; }
double degrees(double radians) { return radians * 180 / std::numbers::pi; }

// World coordinates in units of the world's width: x in [0, 1) from the antimeridian
// eastwards, y in [0, 1] from the north edge southwards.
double worldX(double lng) { return (lng + 180) / 360; }
// Mercator runs to infinity at the poles, hence the clamp. The equator gives 0.5.
double worldY(double lat) {
  const double phi = radians(std::clamp(lat, -MapProjection::kMaxLatitude, MapProjection::kMaxLatitude));
  return (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / std::numbers::pi) / 2;
}
double latitudeOf(double y) { return degrees(std::atan(std::sinh(std::numbers::pi * (1 - 2 * y)))); }

}  // namespace

double distanceMetres(GeoPoint a, GeoPoint b) {
  const double dLat = radians(b.lat - a.lat);
  const double dLng = radians(b.lng - a.lng);
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(radians(a.lat)) * std::cos(radians(b.lat)) * std::sin(dLng / 2) *
                       std::sin(dLng / 2);
  // Rounding can push the root just above 1 for opposite points, and asin would then return NaN.
  return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

Point MapProjection::toLocal(GeoPoint p) const {
  const double world = kTileSize * std::exp2(zoom);
  // With the centre at 179 and a point at -179, dx is -358/360; adding 1 makes it 2/360, just to
  // the east.
  double dx = worldX(p.lng) - worldX(centre.lng);
  // Take the short way round across the antimeridian.
  if (dx > 0.5) dx -= 1;
  if (dx < -0.5) dx += 1;
  return Point{dx * world, (worldY(p.lat) - worldY(centre.lat)) * world};
}

GeoPoint MapProjection::toGeo(Point local) const {
  const double world = kTileSize * std::exp2(zoom);
  double lng = centre.lng + local.x / world * 360;
  lng = std::remainder(lng, 360.0);  // into [-180, 180]
  // Moving past the top or bottom of the world stops at its edge.
  const double y = std::clamp(worldY(centre.lat) + local.y / world, 0.0, 1.0);
  return GeoPoint{latitudeOf(y), lng};
}

double MapProjection::zoomToFit(GeoPoint centre, double latSpan, double lngSpan, double width,
                                double height) {
  const double dx = std::abs(lngSpan) / 360;
  const double dy = std::abs(worldY(centre.lat - latSpan / 2) - worldY(centre.lat + latSpan / 2));
  // The smaller zoom of the two axes wins, so both spans fit. A 90 degree span across a width of
  // kTileSize gives log2(1 / 0.25) = 2; a zero span sets no limit.
  double zoom = 20;
  if (dx > 0) zoom = std::min(zoom, std::log2(width / (kTileSize * dx)));
  if (dy > 0) zoom = std::min(zoom, std::log2(height / (kTileSize * dy)));
  return std::clamp(zoom, 0.0, 20.0);
}

}  // namespace platform::device
