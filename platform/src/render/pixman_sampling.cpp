#include "render/pixman_sampling.hpp"

#include <pixman.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// Adding 1.5 * 2^(52 - bits) leaves the value rounded to `bits` of fraction in the low word
// of the double, as cairo converts.
std::int32_t magicFixed(double v, double magic) {
  const double sum = v + magic;
  std::uint64_t word;
  std::memcpy(&word, &sum, sizeof word);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(word));
}

// Cairo's tolerance for a scale of one: one 24.8 unit.
constexpr double kUnitScaleSlack = 1.0 / 256;
// The largest value pixman's fixed point holds.
constexpr double kPixmanMaxInt = 32767;
// Cairo's rounds of correcting the translation.
constexpr int kCorrections = 5;

bool hasUnitScale(const cairo_matrix_t& m) {
  const double det = m.xx * m.yy - m.yx * m.xy;
  if (std::fabs(det * det - 1.0) >= kUnitScaleSlack) return false;
  return (std::fabs(m.xy) < kUnitScaleSlack && std::fabs(m.yx) < kUnitScaleSlack) ||
         (std::fabs(m.xx) < kUnitScaleSlack && std::fabs(m.yy) < kUnitScaleSlack);
}

// Whole texels of the translation, chosen as cairo chooses them: the point nearest the origin
// that the matrix moves by whole texels on both axes, which keeps pixman's offsets small.
void moveWholeTexels(cairo_matrix_t& m, int& offsetX, int& offsetY) {
  offsetX = offsetY = 0;
  if (m.x0 == 0.0 && m.y0 == 0.0) return;
  double tx = m.x0, ty = m.y0;
  double norm = std::max(std::fabs(tx), std::fabs(ty));
  for (int i = -1; i < 2; i += 2) {
    for (int j = -1; j < 2; j += 2) {
      double den = (m.xx + i) * (m.yy + j) - m.xy * m.yx;
      if (std::fabs(den) < DBL_EPSILON) continue;
      double x = m.y0 * m.xy - m.x0 * (m.yy + j);
      double y = m.x0 * m.yx - m.y0 * (m.xx + i);
      den = 1 / den;
      x *= den;
      y *= den;
      const double candidate = std::max(std::fabs(x), std::fabs(y));
      if (norm > candidate) {
        norm = candidate;
        tx = x;
        ty = y;
      }
    }
  }
  tx = std::floor(tx);
  ty = std::floor(ty);
  offsetX = static_cast<int>(-tx);
  offsetY = static_cast<int>(-ty);
  cairo_matrix_translate(&m, tx, ty);
}

}  // namespace

std::int32_t cairoFixed16(double v) { return magicFixed(v, 103079215104.0); }     // 1.5 * 2^36
std::int32_t cairoFixed8(double v) { return magicFixed(v, 26388279066624.0); }     // 1.5 * 2^44

std::uint16_t cairoShort(double v) {
  return static_cast<std::uint16_t>(std::clamp(v, 0.0, 1.0) * 65535.0 + 0.5);
}

std::optional<PixmanSampling> cairoSampling(const cairo_matrix_t& deviceToPicture, double centreX,
                                            double centreY) {
  if (hasUnitScale(deviceToPicture)) return std::nullopt;
  cairo_matrix_t m = deviceToPicture;
  PixmanSampling sampling;
  moveWholeTexels(m, sampling.offsetX, sampling.offsetY);
  for (const double v : {m.xx, m.xy, m.x0, m.yx, m.yy, m.y0}) {
    if (!(std::fabs(v) <= kPixmanMaxInt)) return std::nullopt;
  }
  pixman_transform_t t;
  t.matrix[0][0] = cairoFixed16(m.xx);
  t.matrix[0][1] = cairoFixed16(m.xy);
  t.matrix[0][2] = cairoFixed16(m.x0);
  t.matrix[1][0] = cairoFixed16(m.yx);
  t.matrix[1][1] = cairoFixed16(m.yy);
  t.matrix[1][2] = cairoFixed16(m.y0);
  t.matrix[2][0] = t.matrix[2][1] = 0;
  t.matrix[2][2] = pixman_fixed_1;
  // Rounding the matrix to 16.16 moves far pixels; cairo moves them back at the box's middle.
  cairo_matrix_t inverse = m;
  if (cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS) {
    for (int round = 0; round < kCorrections; ++round) {
      pixman_vector_t v{{cairoFixed16(centreX), cairoFixed16(centreY), pixman_fixed_1}};
      if (!pixman_transform_point_3d(&t, &v)) break;
      double x = pixman_fixed_to_double(v.vector[0]), y = pixman_fixed_to_double(v.vector[1]);
      cairo_matrix_transform_point(&inverse, &x, &y);
      x -= centreX;
      y -= centreY;
      cairo_matrix_transform_distance(&m, &x, &y);
      const std::int32_t dx = cairoFixed16(x), dy = cairoFixed16(y);
      t.matrix[0][2] -= dx;
      t.matrix[1][2] -= dy;
      if (dx == 0 && dy == 0) break;
    }
  }
  std::memcpy(sampling.matrix, t.matrix, sizeof t.matrix);
  return sampling;
}

}  // namespace platform
