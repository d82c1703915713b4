// Box passes with running sums: each output pixel adds the pixel entering the window and drops
// the one leaving it, so a pass costs the same for any radius. Three passes approach a Gaussian.
// Between passes channels keep 7 bits below the 8 of a pixel, so faint tails and dark gradients
// neither band nor lose their total.
#include <algorithm>
#include <cstring>

#include "platform/filters/kernels.hpp"
#include "platform/filters/sampling.hpp"

namespace platform::filters {
namespace {

constexpr int kPasses = 3;
constexpr int kFractionBits = 7;  // a channel at most 255 << 7, within an int16
constexpr int kMinPartPixels = 32;  // rows or columns a part gets at least, else fewer parts

// Half-width n at full weight, the pixel past each end at weight `fraction`.
struct Box {
  int n;
  float fraction;
  float scale;  // 1 / total weight
};

Box boxFor(double halfWidth) {
  const int n = static_cast<int>(halfWidth);
  const auto fraction = static_cast<float>(halfWidth - n);
  return Box{n, fraction, 1.0f / (static_cast<float>(2 * n + 1) + 2 * fraction)};
}

// The four channels of one pixel as int32: in lines and sums as 4 ints, in the images between
// vertical passes as 4 int16.
#if PLATFORM_FILTERS_SSE2
struct Channels {
  __m128i v;
};
inline Channels operator+(Channels a, Channels b) { return {_mm_add_epi32(a.v, b.v)}; }
inline Channels operator-(Channels a, Channels b) { return {_mm_sub_epi32(a.v, b.v)}; }
inline Channels none() { return {_mm_setzero_si128()}; }
inline Channels fromPixel(std::uint32_t p) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i c = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), zero), zero);
  return {_mm_slli_epi32(c, kFractionBits)};
}
inline std::uint32_t toPixel(Channels c) {
  __m128i v = _mm_srai_epi32(_mm_add_epi32(c.v, _mm_set1_epi32(1 << (kFractionBits - 1))), kFractionBits);
  v = _mm_packs_epi32(v, v);
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
}
inline Channels load(const std::int32_t* p) { return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))}; }
inline void store(std::int32_t* p, Channels c) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), c.v); }
inline Channels load(const std::int16_t* p) {
  return {_mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128())};
}
inline void store(std::int16_t* p, Channels c) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packs_epi32(c.v, c.v));
}
// (sum + fraction * outer) * scale, rounded.
inline Channels mean(Channels sum, Channels outer, const Box& box) {
  __m128 v = _mm_cvtepi32_ps(sum.v);
  if (box.fraction > 0) v = _mm_add_ps(v, _mm_mul_ps(_mm_cvtepi32_ps(outer.v), _mm_set1_ps(box.fraction)));
  return {_mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(box.scale)), _mm_set1_ps(0.5f)))};
}
#else
struct Channels {
  std::int32_t c[4];
};
inline Channels operator+(Channels a, Channels b) {
  for (int i = 0; i < 4; ++i) a.c[i] += b.c[i];
  return a;
}
inline Channels operator-(Channels a, Channels b) {
  for (int i = 0; i < 4; ++i) a.c[i] -= b.c[i];
  return a;
}
inline Channels none() { return Channels{{0, 0, 0, 0}}; }
inline Channels fromPixel(std::uint32_t p) {
  Channels out;
  for (int i = 0; i < 4; ++i) out.c[i] = static_cast<std::int32_t>((p >> (8 * i)) & 0xff) << kFractionBits;
  return out;
}
inline std::uint32_t toPixel(Channels c) {
  std::uint32_t out = 0;
  for (int i = 0; i < 4; ++i) {
    const std::int32_t v = (c.c[i] + (1 << (kFractionBits - 1))) >> kFractionBits;
    out |= static_cast<std::uint32_t>(std::clamp(v, 0, 255)) << (8 * i);
  }
  return out;
}
template <class T>
inline Channels load(const T* p) {
  return Channels{{p[0], p[1], p[2], p[3]}};
}
template <class T>
inline void store(T* p, Channels c) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<T>(c.c[i]);
}
inline Channels mean(Channels sum, Channels outer, const Box& box) {
  Channels out;
  for (int i = 0; i < 4; ++i) {
    const float v = static_cast<float>(sum.c[i]) + box.fraction * static_cast<float>(outer.c[i]);
    out.c[i] = static_cast<std::int32_t>(v * box.scale + 0.5f);
  }
  return out;
}
#endif

// A row of pixels as 4 ints each, with n + 1 copies of the edge pixels beyond both ends.
struct Line {
  std::int32_t* first;  // pixel 0
  std::int32_t* at(int x) const { return first + 4 * x; }
  void padEdges(int width, int pad) const {
    for (int k = 1; k <= pad; ++k) {
      std::memcpy(at(-k), at(0), 4 * sizeof(std::int32_t));
      std::memcpy(at(width - 1 + k), at(width - 1), 4 * sizeof(std::int32_t));
    }
  }
};

void boxLine(const Line& in, int width, const Box& box, const Line& out) {
  const int n = box.n;
  Channels sum = none();
  for (int k = -n; k <= n; ++k) sum = sum + load(in.at(k));
  for (int x = 0; x < width; ++x) {
    const Channels entering = load(in.at(x + n + 1));
    store(out.at(x), mean(sum, load(in.at(x - n - 1)) + entering, box));
    sum = sum + (entering - load(in.at(x - n)));
  }
}

// Pixels between the vertical passes, 4 int16 each.
struct Wide {
  std::int16_t* data;
  int width, height;
  std::int16_t* row(int y) const { return data + static_cast<std::ptrdiff_t>(y) * width * 4; }
};

// Rows y0 .. y1 - 1, each through the three horizontal passes, with two lines of its own.
void blurRows(const PixelView& view, const Box& box, const Wide& out, std::int32_t* lines, int y0,
              int y1) {
  const int w = view.width, pad = box.n + 1;
  const std::size_t lineInts = static_cast<std::size_t>(w + 2 * pad) * 4;
  Line a{lines + 4 * pad}, b{lines + lineInts + 4 * pad};
  for (int y = y0; y < y1; ++y) {
    const std::uint32_t* row = view.row(y);
    for (int x = 0; x < w; ++x) store(a.at(x), fromPixel(row[x]));
    for (int pass = 0; pass < kPasses; ++pass) {
      a.padEdges(w, pad);
      boxLine(a, w, box, b);
      std::swap(a, b);
    }
    std::int16_t* target = out.row(y);
    for (int x = 0; x < w; ++x) store(target + 4 * x, load(a.at(x)));
  }
}

// One vertical pass over columns x0 .. x1 - 1 at once, a row of running sums at a time.
// `Store` takes (x, y, channels).
template <class Store>
void boxColumns(const Wide& in, const Box& box, std::int32_t* sums, int x0, int x1, Store&& storeAt) {
  const int n = box.n, h = in.height;
  const auto rowAt = [&](int y) { return in.row(std::clamp(y, 0, h - 1)); };
  for (int x = x0; x < x1; ++x) store(sums + 4 * x, none());
  for (int k = -n; k <= n; ++k) {
    const std::int16_t* row = rowAt(k);
    for (int x = x0; x < x1; ++x) store(sums + 4 * x, load(sums + 4 * x) + load(row + 4 * x));
  }
  for (int y = 0; y < h; ++y) {
    const std::int16_t* above = rowAt(y - n - 1);
    const std::int16_t* leaving = rowAt(y - n);
    const std::int16_t* entering = rowAt(y + n + 1);
    for (int x = x0; x < x1; ++x) {
      const Channels sum = load(sums + 4 * x);
      const Channels next = load(entering + 4 * x);
      storeAt(x, y, mean(sum, load(above + 4 * x) + next, box));
      store(sums + 4 * x, sum + (next - load(leaving + 4 * x)));
    }
  }
}

}  // namespace

void blur(const PixelView& view, double radius, FilterScratch& scratch,
          const FilterParallel& parallel) {
  if (view.empty() || !(radius > 0)) return;
  const Box box = boxFor(radius / kPasses);
  if (box.n == 0 && box.fraction < 1.0f / 256) return;
  const int w = view.width, h = view.height;
  const std::size_t wideCount = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  const Wide first{scratch.shorts(0, wideCount).data(), w, h};
  const Wide second{scratch.shorts(1, wideCount).data(), w, h};
  // Each part has two padded lines for its rows; the column sums are shared, each part
  // keeping to its own columns.
  const int parts = std::min(parallel.partCount(), std::max(1, std::min(w, h) / kMinPartPixels));
  const std::size_t lineInts = static_cast<std::size_t>(w + 2 * (box.n + 1)) * 4;
  const std::size_t sumInts = static_cast<std::size_t>(w) * 4;
  std::int32_t* ints = scratch.ints(sumInts + 2 * lineInts * static_cast<std::size_t>(parts)).data();
  std::int32_t* sums = ints;
  FilterParallel split = parallel;
  split.parts = parts;
  split.forEachPart([&](int part) {
    if (part >= parts) return;
    blurRows(view, box, first, ints + sumInts + 2 * lineInts * static_cast<std::size_t>(part),
             h * part / parts, h * (part + 1) / parts);
  });
  const auto into = [](const Wide& wide) {
    return [&wide](int x, int y, Channels c) { store(wide.row(y) + 4 * x, c); };
  };
  split.forEachPart([&](int part) {
    if (part >= parts) return;
    const int x0 = w * part / parts, x1 = w * (part + 1) / parts;
    boxColumns(first, box, sums, x0, x1, into(second));
    boxColumns(second, box, sums, x0, x1, into(first));
    boxColumns(first, box, sums, x0, x1,
               [&view](int x, int y, Channels c) { view.row(y)[x] = toPixel(c); });
  });
}

}  // namespace platform::filters
