#include "platform/filters/color_transform.hpp"

#include <algorithm>
#include <cmath>

#include "platform/filters/sampling.hpp"

namespace platform::filters {
namespace {

// Rec. 601 luma weights.
constexpr std::array<double, 3> kLuma = {0.299, 0.587, 0.114};
constexpr std::array<std::array<double, 3>, 3> kSepia = {
    {{0.393, 0.769, 0.189}, {0.349, 0.686, 0.168}, {0.272, 0.534, 0.131}}};

ColorMatrix mix(const std::array<std::array<double, 3>, 3>& target, double amount) {
  ColorMatrix m;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) m.weights[r][c] = (r == c ? 1 - amount : 0) + amount * target[r][c];
  }
  return m;
}

// [a][c] for straight c under alpha a, and back.
struct AlphaTables {
  std::uint8_t toPremultiplied[256][256];
  std::uint8_t toStraight[256][256];
  AlphaTables() {
    for (std::uint32_t a = 0; a < 256; ++a) {
      for (std::uint32_t c = 0; c < 256; ++c) {
        toPremultiplied[a][c] = static_cast<std::uint8_t>((c * a + 127) / 255);
        toStraight[a][c] =
            a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (c * 255 + a / 2) / a));
      }
    }
  }
};

const AlphaTables& alphaTables() {
  static const AlphaTables tables;
  return tables;
}

}  // namespace

ColorMatrix desaturateMatrix(double amount) {
  return mix({{kLuma, kLuma, kLuma}}, std::clamp(amount, 0.0, 1.0));
}

ColorMatrix sepiaMatrix(double amount) { return mix(kSepia, std::clamp(amount, 0.0, 1.0)); }

ColorMatrix duotoneMatrix(Color dark, Color light) {
  const std::array<double, 3> from = {dark.r, dark.g, dark.b}, to = {light.r, light.g, light.b};
  ColorMatrix m;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) m.weights[r][c] = (to[r] - from[r]) * kLuma[c];
    m.offset[r] = from[r];
  }
  return m;
}

ColorMatrix contrastMatrix(double contrast) {
  ColorMatrix m;
  for (int r = 0; r < 3; ++r) {
    m.weights[r][r] = contrast;
    m.offset[r] = 0.5 * (1 - contrast);
  }
  return m;
}

ColorMatrix brightnessMatrix(double amount) {
  ColorMatrix m;
  m.offset = {amount, amount, amount};
  return m;
}

void applyColorMatrix(const PixelView& view, const ColorMatrix& matrix) {
  // Columns of the map in the pixel's own channel order (blue, green, red, alpha in the
  // lanes), the offset column taking alpha, so out = sum of column * channel. Alpha maps to
  // itself through the offset column.
  const auto& m = matrix.weights;
  const auto f = [](double v) { return static_cast<float>(v); };
  const float byRed[4] = {f(m[2][0]), f(m[1][0]), f(m[0][0]), 0};
  const float byGreen[4] = {f(m[2][1]), f(m[1][1]), f(m[0][1]), 0};
  const float byBlue[4] = {f(m[2][2]), f(m[1][2]), f(m[0][2]), 0};
  const float byAlpha[4] = {f(matrix.offset[2]), f(matrix.offset[1]), f(matrix.offset[0]), 1};
#if PLATFORM_FILTERS_SSE2
  const __m128 cr = _mm_loadu_ps(byRed), cg = _mm_loadu_ps(byGreen), cb = _mm_loadu_ps(byBlue);
  const __m128 ca = _mm_loadu_ps(byAlpha);
  const __m128i zero = _mm_setzero_si128();
  for (int y = 0; y < view.height; ++y) {
    std::uint32_t* row = view.row(y);
    for (int x = 0; x < view.width; ++x) {
      const __m128 c = _mm_cvtepi32_ps(_mm_unpacklo_epi16(
          _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(row[x])), zero), zero));
      const __m128 alpha = _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 3, 3));
      __m128 out = _mm_add_ps(
          _mm_add_ps(_mm_mul_ps(cr, _mm_shuffle_ps(c, c, _MM_SHUFFLE(2, 2, 2, 2))),
                     _mm_mul_ps(cg, _mm_shuffle_ps(c, c, _MM_SHUFFLE(1, 1, 1, 1)))),
          _mm_add_ps(_mm_mul_ps(cb, _mm_shuffle_ps(c, c, _MM_SHUFFLE(0, 0, 0, 0))),
                     _mm_mul_ps(ca, alpha)));
      // Premultiplied: every channel within 0..alpha, so transparent stays transparent.
      out = _mm_max_ps(_mm_min_ps(out, alpha), _mm_setzero_ps());
      __m128i packed = _mm_cvtps_epi32(out);
      packed = _mm_packs_epi32(packed, packed);
      row[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(packed, packed)));
    }
  }
#else
  for (int y = 0; y < view.height; ++y) {
    std::uint32_t* row = view.row(y);
    for (int x = 0; x < view.width; ++x) {
      const std::uint32_t p = row[x];
      const auto a = static_cast<float>(pixel::alpha(p));
      const auto r = static_cast<float>(pixel::red(p)), g = static_cast<float>(pixel::green(p));
      const auto b = static_cast<float>(pixel::blue(p));
      std::uint32_t out = 0;
      for (int lane = 0; lane < 4; ++lane) {
        const float v = byRed[lane] * r + byGreen[lane] * g + byBlue[lane] * b + byAlpha[lane] * a;
        out |= static_cast<std::uint32_t>(std::nearbyint(std::clamp(v, 0.0f, a))) << (8 * lane);
      }
      row[x] = out;
    }
  }
#endif
}

ChannelTables polynomialTables(const std::array<double, 16>& k) {
  ChannelTables t{};
  std::array<std::uint8_t, 256>* channels[4] = {&t.r, &t.g, &t.b, &t.a};
  for (int c = 0; c < 4; ++c) {
    const double* q = &k[static_cast<std::size_t>(4 * c)];
    for (int i = 0; i < 256; ++i) {
      const double x = i / 255.0;
      const double v = q[0] + x * (q[1] + x * (q[2] + x * q[3]));
      (*channels[c])[static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    }
  }
  return t;
}

void applyChannelTables(const PixelView& view, const ChannelTables& t) {
  const AlphaTables& alpha = alphaTables();
  for (int y = 0; y < view.height; ++y) {
    std::uint32_t* row = view.row(y);
    for (int x = 0; x < view.width; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t a = pixel::alpha(p);
      if (a == 0) continue;
      std::uint32_t r = pixel::red(p), g = pixel::green(p), b = pixel::blue(p);
      if (a != 255) {
        r = alpha.toStraight[a][r], g = alpha.toStraight[a][g], b = alpha.toStraight[a][b];
      }
      const std::uint32_t na = t.a[a];
      r = t.r[r], g = t.g[g], b = t.b[b];
      if (na != 255) {
        r = alpha.toPremultiplied[na][r], g = alpha.toPremultiplied[na][g],
        b = alpha.toPremultiplied[na][b];
      }
      row[x] = pixel::pack(na, r, g, b);
    }
  }
}

std::uint8_t premultiplied(std::uint32_t alpha, std::uint32_t straight) {
  return alphaTables().toPremultiplied[alpha & 0xff][straight & 0xff];
}

std::uint8_t straightened(std::uint32_t alpha, std::uint32_t premultipliedValue) {
  return alphaTables().toStraight[alpha & 0xff][premultipliedValue & 0xff];
}

}  // namespace platform::filters
