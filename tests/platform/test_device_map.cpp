// The map projection and the desktop map view: round trips, markers that answer taps, centring.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/device/geo.hpp"
#include "platform/device/map_view.hpp"
#include "platform/runtime.hpp"

namespace platform::device {
namespace {

// Checks the projection as plain arithmetic first, then the map view through injected touches and
// loop time. toLocal() turns a place into an offset from the centre, with x growing east and y
// growing south, and toGeo() reverses it. The view tests rely on the same directions when they
// compare marker positions, which are stage coordinates. Their fixture connects a location service
// and a fixed address to the views, so positions and addresses have known values.
TEST(MapProjection, LatLngRoundTripsThroughLocalCoordinates) {
  // The last centre lies just west of the antimeridian. At zoom 3 the world is 256 * 8 = 2048
  // units wide, so the offset 120 crosses the line and must come back as 120, not as 120 - 2048 =
  // -1928.
  const GeoPoint centres[] = {{35.6661, 139.6548}, {0, 0}, {-33.86, 151.21}, {64.15, -21.94}, {0, 179.999}};
  const Point offsets[] = {{0, 0}, {120, -80}, {-150, 116}, {1, 1}, {300, 0}};
  for (double zoom : {3.0, 12.0, 15.0, 17.5}) {
    for (const GeoPoint c : centres) {
      const MapProjection p{c, zoom};
      const Point at = p.toLocal(c);
      EXPECT_NEAR(at.x, 0, 1e-9);
      EXPECT_NEAR(at.y, 0, 1e-9);
      for (const Point o : offsets) {
        const Point back = p.toLocal(p.toGeo(o));
        EXPECT_NEAR(back.x, o.x, 1e-6) << c.lat << "," << c.lng << " z" << zoom;
        EXPECT_NEAR(back.y, o.y, 1e-6) << c.lat << "," << c.lng << " z" << zoom;
      }
    }
  }
}

TEST(MapProjection, NorthIsUpEastIsRightAndZoomDoublesTheScale) {
  const MapProjection p{{35.0, 139.0}, 15};
  EXPECT_LT(p.toLocal({35.001, 139.0}).y, 0);
  EXPECT_GT(p.toLocal({35.0, 139.001}).x, 0);
  const MapProjection closer{{35.0, 139.0}, 16};
  // Each zoom level doubles the width of the world: 0.001 degrees of longitude is about 23.3 units
  // at zoom 15 and 46.6 at zoom 16.
  EXPECT_NEAR(closer.toLocal({35.0, 139.001}).x, 2 * p.toLocal({35.0, 139.001}).x, 1e-9);
  // At zoom 0 the world is 256 units wide.
  EXPECT_NEAR(MapProjection({0, 0}, 0).toLocal({0, 90}).x, 64, 1e-9);
  // Across the antimeridian the short way.
  EXPECT_NEAR(MapProjection({0, 179.9}, 10).toLocal({0, -179.9}).x,
              MapProjection({0, 0}, 10).toLocal({0, 0.2}).x, 1e-6);
}

TEST(MapProjection, ARegionZoomFitsTheBox) {
  const GeoPoint c{35.6661, 139.6548};
  const double z = MapProjection::zoomToFit(c, 0.006, 0.006, 300, 232);
  const MapProjection p{c, z};
  // The spans given to zoomToFit() are full widths, so each corner lies half of 0.006 from the
  // centre.
  const Point ne = p.toLocal({c.lat + 0.003, c.lng + 0.003});
  const Point sw = p.toLocal({c.lat - 0.003, c.lng - 0.003});
  const double w = ne.x - sw.x, h = sw.y - ne.y;
  EXPECT_LE(w, 300 + 1e-6);
  EXPECT_LE(h, 232 + 1e-6);
  // Too small a zoom would also pass the two checks above, so one side has to fill the box
  // exactly. Here it is the height: Mercator stretches latitude by 1 / cos(35.67°), about 1.23, so
  // h reaches 232 while w is only about 188.
  EXPECT_TRUE(std::abs(w - 300) < 1e-6 || std::abs(h - 232) < 1e-6) << w << " x " << h;
}

TEST(Geo, DistanceMetres) {
  EXPECT_DOUBLE_EQ(distanceMetres({35, 139}, {35, 139}), 0);
  // One degree along a great circle is 6371000 * pi / 180, about 111195 m.
  EXPECT_NEAR(distanceMetres({0, 0}, {1, 0}), 111195, 1);
  // Opposite points are the largest distance possible, half the circumference.
  EXPECT_NEAR(distanceMetres({0, 0}, {0, 180}), 6371000 * 3.14159265358979, 1);
}

class MapViewTest : public ::testing::Test {
 protected:
  static RuntimeOptions options() {
    RuntimeOptions o;
    o.render = false;
    return o;
  }
  void tapAt(Point p) {
    rt.injectTouch(1, TouchPhase::Began, p.x, p.y);
    rt.injectTouch(1, TouchPhase::Ended, p.x, p.y);
  }
  Runtime rt{options()};
  // Built after rt and before maps, which keeps a pointer to it; the order of these members must
  // stay.
  DesktopLocation gps{rt, LocationSettings{{35.6661, 139.6548}, 10, 1000, true}};
  DesktopMapViews maps{rt, &gps, MapAddress{"", "Setagaya", "Shimokitazawa", "Tokyo", "", "Japan", "jp", ""}};
};

TEST_F(MapViewTest, MarkersAnswerTapsAndFollowTheCentre) {
  MapViewOptions o;
  o.centre = {35.6661, 139.6548};
  // Markers have to answer taps even when the map itself cannot be dragged.
  o.scrollEnabled = false;
  DesktopMapView& map = maps.create(rt.stage(), 240, 160, 300, 232, o);
  std::vector<std::string> tapped;
  const int shop = map.addMarker({35.6671, 139.6558}, MapMarker{"Shop", "", nullptr, [&] { tapped.push_back("shop"); }});
  const int pvp = map.addMarker({35.6651, 139.6538}, MapMarker{"Rival", "", nullptr, [&] { tapped.push_back("pvp"); }});
  EXPECT_EQ(shop, 1);
  EXPECT_EQ(pvp, 2);
  const Point shopAt = *map.markerCentre(shop);
  // The shop lies 0.001 degrees north and east of the centre; stage y grows downwards, so north
  // means a smaller y.
  EXPECT_GT(shopAt.x, 240);  // east
  EXPECT_LT(shopAt.y, 160);  // north
  tapAt(shopAt);
  tapAt(*map.markerCentre(pvp));
  tapAt(Point{240, 160});  // the map itself: nothing
  EXPECT_EQ(tapped, (std::vector<std::string>{"shop", "pvp"}));

  // Without animation the markers have moved by the time the call returns, with no frame in
  // between.
  map.setCenter({35.6671, 139.6558}, false);
  const Point centred = *map.markerCentre(shop);
  EXPECT_NEAR(centred.x, 240, 1.0);
  EXPECT_NEAR(centred.y, 160, 1.0);

  EXPECT_TRUE(map.removeMarker(shop));
  EXPECT_FALSE(map.removeMarker(shop));
  EXPECT_FALSE(map.markerCentre(shop));
  map.removeAllMarkers();
  EXPECT_EQ(map.markerCount(), 0u);
  // The shop marker was last seen here; a tap on the empty spot must not reach its old callback.
  tapAt(centred);
  EXPECT_EQ(tapped.size(), 2u);
}

TEST_F(MapViewTest, AnAnimatedCentreGlidesThereOnTheLoop) {
  DesktopMapView& map = maps.create(rt.stage(), 240, 160, 300, 232, MapViewOptions{{35.0, 139.0}});
  map.setCenter({35.01, 139.01}, true);
  // The animated call itself moves nothing. After 150 ms the centre is on its way, and by 450 ms
  // it rests on the exact target.
  EXPECT_DOUBLE_EQ(map.center().lat, 35.0);
  rt.advance(150);
  EXPECT_GT(map.center().lat, 35.0);
  EXPECT_LT(map.center().lat, 35.01);
  rt.advance(300);
  EXPECT_DOUBLE_EQ(map.center().lat, 35.01);
  EXPECT_DOUBLE_EQ(map.center().lng, 139.01);
}

TEST_F(MapViewTest, DraggingScrollsTheMapWhenAllowed) {
  DesktopMapView& map = maps.create(rt.stage(), 240, 160, 300, 232, MapViewOptions{{35.0, 139.0}});
  rt.injectTouch(1, TouchPhase::Began, 240, 160);
  rt.injectTouch(1, TouchPhase::Moved, 200, 160);  // pull the map west: the view looks east
  rt.injectTouch(1, TouchPhase::Ended, 200, 160);
  EXPECT_GT(map.center().lng, 139.0);
  // The old centre follows the finger: 200 - 240 = -40 units from the new centre.
  EXPECT_NEAR(map.toLocal({35.0, 139.0}).x, -40, 1e-6);
}

TEST_F(MapViewTest, UserLocationAndAddressComeFromTheDevice) {
  DesktopMapView& map = maps.create(rt.stage(), 240, 160, 300, 232, MapViewOptions{{35.0, 139.0}});
  rt.stepFrames(1);
  EXPECT_TRUE(map.userLocation().ok());
  EXPECT_DOUBLE_EQ(map.userLocation().latitude, 35.6661);
  gps.setAvailable(false);
  // Turning the service off shows in the next reading, without waiting for a frame.
  EXPECT_EQ(map.userLocation().errorCode, location_error::kDisabled);
  std::vector<AddressResult> answers;
  map.nearestAddress({35.6661, 139.6548}, [&](const AddressResult& r) { answers.push_back(r); });
  // The answer comes from the loop, never inside the call, so a caller can finish its own setup
  // first.
  EXPECT_TRUE(answers.empty());
  rt.stepFrames(1);
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_TRUE(answers[0].address);
  EXPECT_EQ(answers[0].address->city, "Setagaya");
  // A removed view answers nothing.
  map.nearestAddress({0, 0}, [&](const AddressResult& r) { answers.push_back(r); });
  // Removed while the second request is still waiting; the count must stay at the one earlier
  // answer.
  map.removeSelf();
  rt.stepFrames(2);
  EXPECT_EQ(answers.size(), 1u);
}

}  // namespace
}  // namespace platform::device
