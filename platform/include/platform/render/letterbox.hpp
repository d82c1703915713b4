#pragma once
// Fitting the content area into a window of any size: scaled uniformly, centred, bars around.
#include "platform/geometry.hpp"

namespace platform {

struct Letterbox {
  double x = 0, y = 0;           // top-left of the content in window pixels
  double width = 0, height = 0;  // size of the content in window pixels
  double scale = 1;              // window pixels per content unit

  static Letterbox fit(double windowWidth, double windowHeight, double contentWidth,
                       double contentHeight) {
    Letterbox box;
    if (contentWidth <= 0 || contentHeight <= 0) return box;
    box.scale = std::min(windowWidth / contentWidth, windowHeight / contentHeight);
    box.width = contentWidth * box.scale;
    box.height = contentHeight * box.scale;
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
  }
  Point toContent(Point window) const {
    if (scale <= 0) return Point{};
    return Point{(window.x - x) / scale, (window.y - y) / scale};
  }
};

}  // namespace platform
