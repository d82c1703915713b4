#pragma once
// Golden images: a drawn canvas compared with a PNG under tests/golden/. Set
// VOSTREL_UPDATE_GOLDEN=1 to rewrite the images after a deliberate change, then look at them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/canvas.hpp"

namespace platform::testing {

struct GoldenDifference {
  double meanPerChannel = 0;  // 0..255
  double worstPixel = 0;      // largest channel difference, 0..255
};

inline GoldenDifference compareCanvases(const Canvas& a, const Canvas& b) {
  GoldenDifference d;
  double total = 0;
  for (int y = 0; y < a.pixelHeight(); ++y) {
    for (int x = 0; x < a.pixelWidth(); ++x) {
      const Color p = a.pixel(x, y), q = b.pixel(x, y);
      // Premultiplied, so fully transparent pixels of any colour agree.
      const double diffs[] = {std::abs(p.r * p.a - q.r * q.a), std::abs(p.g * p.a - q.g * q.a),
                              std::abs(p.b * p.a - q.b * q.a), std::abs(p.a - q.a)};
      for (double c : diffs) {
        total += c * 255;
        d.worstPixel = std::max(d.worstPixel, c * 255);
      }
    }
  }
  d.meanPerChannel = total / (4.0 * a.pixelWidth() * a.pixelHeight());
  return d;
}

// Anti-aliased edges may move a little between cairo versions, hence a worst pixel allowance.
inline ::testing::AssertionResult matchesGolden(const Canvas& canvas, const std::string& name,
                                                double maxMean = 1.0, double maxWorst = 64.0) {
  const auto file = std::filesystem::path(VOSTREL_GOLDEN_DIR) / name;
  if (std::getenv("VOSTREL_UPDATE_GOLDEN") && !canvas.writePng(file)) {
    return ::testing::AssertionFailure() << "cannot write " << file;
  }
  const auto expected = Canvas::readPng(file);
  if (!expected) return ::testing::AssertionFailure() << "missing golden image " << file;
  if (expected->pixelWidth() != canvas.pixelWidth() ||
      expected->pixelHeight() != canvas.pixelHeight()) {
    return ::testing::AssertionFailure()
           << name << " is " << expected->pixelWidth() << "x" << expected->pixelHeight()
           << ", the canvas " << canvas.pixelWidth() << "x" << canvas.pixelHeight();
  }
  const GoldenDifference d = compareCanvases(canvas, *expected);
  if (d.meanPerChannel >= maxMean || d.worstPixel >= maxWorst) {
    return ::testing::AssertionFailure() << name << " differs: mean " << d.meanPerChannel
                                         << ", worst pixel " << d.worstPixel;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace platform::testing
