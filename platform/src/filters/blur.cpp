// Box passes with running sums: each output pixel adds the pixel entering the window and drops
// the one leaving it, so a pass costs the same for any radius. Three passes approach a Gaussian.
// Between passes channels keep 7 bits below the 8 of a pixel, so faint tails and dark gradients
// neither band nor lose their total.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "filters/blur_passes.hpp"
#include "platform/filters/kernels.hpp"
#include "platform/filters/sampling.hpp"

namespace platform::filters {
namespace {

using blur_passes::Box;
using blur_passes::kFractionBits;
using blur_passes::kPasses;
using blur_passes::Wide;

using blur_passes::kStripColumns;

constexpr int kMinPartPixels = 32;  // rows or columns a part gets at least, else fewer parts
constexpr int kBandRows = 16;       // rows an item of the horizontal passes takes, an even count

Box boxFor(double halfWidth) {
  const int n = static_cast<int>(halfWidth);
  const auto fraction = static_cast<float>(halfWidth - n);
  const double total = static_cast<double>(2 * n + 1) + 2.0 * fraction;
  constexpr double kOne = 1 << blur_passes::kWeightBits;
  return Box{n, fraction, static_cast<std::uint32_t>(std::lround(kOne / total)),
             static_cast<std::uint32_t>(std::lround(kOne * fraction / total))};
}

constexpr std::uint32_t kHalfWeight = 1u << (blur_passes::kWeightBits - 1);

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
// The low 32 bits of each lane times w (SSE2 multiplies only the even lanes at once).
inline __m128i timesWeight(__m128i v, __m128i w) {
  const __m128i even = _mm_mul_epu32(v, w);
  const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(v, 32), w);
  return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, 0x08), _mm_shuffle_epi32(odd, 0x08));
}
// (sum * whole + outer * part) >> kWeightBits, rounded.
inline Channels mean(Channels sum, Channels outer, const Box& box) {
  __m128i v = _mm_add_epi32(timesWeight(sum.v, _mm_set1_epi32(static_cast<int>(box.whole))),
                            _mm_set1_epi32(static_cast<int>(kHalfWeight)));
  if (box.part > 0) {
    v = _mm_add_epi32(v, timesWeight(outer.v, _mm_set1_epi32(static_cast<int>(box.part))));
  }
  return {_mm_srli_epi32(v, blur_passes::kWeightBits)};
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
    const std::uint32_t v = static_cast<std::uint32_t>(sum.c[i]) * box.whole +
                            static_cast<std::uint32_t>(outer.c[i]) * box.part + kHalfWeight;
    out.c[i] = static_cast<std::int32_t>(v >> blur_passes::kWeightBits);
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

// Rows y0 .. y1 - 1, each through the three horizontal passes, with two lines of its own.
void blurRows(const PixelView& view, const Box& box, const Wide& out, std::int32_t* lines, int y0,
              int y1, bool wide) {
  const int w = view.width, pad = box.n + 1;
  if (wide) {
    for (; y0 + 2 <= y1; y0 += 2) {
      blur_passes::blurRowPairWide(view.row(y0), view.row(y0 + 1), box, lines, out, y0);
    }
  }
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
    for (int x = 0; x < w; ++x) store(out.at(x, y), load(a.at(x)));
  }
}

// One vertical pass over `count` columns of a strip at once, a row of running sums at a time:
// column i of row y lies at in + y * Wide::kRowShorts + 4 * i. `Store` takes (i, y, channels).
template <class Store>
void boxColumns(const std::int16_t* in, int h, int count, const Box& box, std::int32_t* sums,
                Store&& storeAt) {
  const int n = box.n;
  const auto rowAt = [&](int y) { return in + std::clamp(y, 0, h - 1) * Wide::kRowShorts; };
  for (int i = 0; i < count; ++i) store(sums + 4 * i, none());
  for (int k = -n; k <= n; ++k) {
    const std::int16_t* row = rowAt(k);
    for (int i = 0; i < count; ++i) store(sums + 4 * i, load(sums + 4 * i) + load(row + 4 * i));
  }
  for (int y = 0; y < h; ++y) {
    const std::int16_t* above = rowAt(y - n - 1);
    const std::int16_t* leaving = rowAt(y - n);
    const std::int16_t* entering = rowAt(y + n + 1);
    for (int i = 0; i < count; ++i) {
      const Channels sum = load(sums + 4 * i);
      const Channels next = load(entering + 4 * i);
      storeAt(i, y, mean(sum, load(above + 4 * i) + next, box));
      store(sums + 4 * i, sum + (next - load(leaving + 4 * i)));
    }
  }
}

}  // namespace

void blur(const PixelView& view, double radius, FilterScratch& scratch,
          const FilterParallel& parallel) {
  blurWith(view, radius, scratch, parallel, BlurVectors::Widest);
}

void blurWith(const PixelView& view, double radius, FilterScratch& scratch,
              const FilterParallel& parallel, BlurVectors vectors) {
  const bool wide = vectors == BlurVectors::Widest && blur_passes::widePassesAvailable();
  if (view.empty() || !(radius > 0)) return;
  const Box box = boxFor(radius / kPasses);
  if (box.n == 0 && box.fraction < 1.0f / 256) return;
  const int w = view.width, h = view.height;
  const Wide first{scratch.shorts(0, Wide::shortsFor(w, h)).data(), w, h};
  // Each part has two padded lines for its rows, and for its strips of columns the sums and
  // a strip of its own between the first and the second vertical pass, which stays in cache.
  const int parts = std::min(parallel.partCount(), std::max(1, std::min(w, h) / kMinPartPixels));
  const std::size_t lineInts = blur_passes::pairLineInts(w, box);  // room for a pair of rows
  const std::size_t partInts = 2 * lineInts + kStripColumns * 4;
  std::int32_t* ints = scratch.ints(partInts * static_cast<std::size_t>(parts)).data();
  const std::size_t stripShorts = Wide::shortsFor(kStripColumns, h);
  std::int16_t* strips = scratch.shorts(1, stripShorts * static_cast<std::size_t>(parts)).data();
  FilterParallel split = parallel;
  split.parts = parts;
  // Items smaller than a part's share: a slow thread leaves its rest to the others.
  const int bands = parts == 1 ? 1 : (h + kBandRows - 1) / kBandRows;
  split.forEachItem(bands, [&](int part, int band) {
    blurRows(view, box, first, ints + partInts * static_cast<std::size_t>(part),
             parts == 1 ? 0 : band * kBandRows, parts == 1 ? h : std::min(h, (band + 1) * kBandRows),
             wide);
  });
  // One vertical pass over `count` columns of a strip, into the strip at `out`, or into the
  // view's pixels from column x0 when out is null.
  const auto pass = [&](const std::int16_t* in, std::int16_t* out, std::int32_t* sums, int x0,
                        int count) {
    const int done = wide ? blur_passes::boxColumnsWide(in, h, count, box, sums, out, view, x0) : 0;
    in += 4 * done;
    sums += 4 * done;
    if (out) {
      out += 4 * done;
      boxColumns(in, h, count - done, box, sums, [out](int i, int y, Channels c) {
        store(out + y * Wide::kRowShorts + 4 * i, c);
      });
    } else {
      boxColumns(in, h, count - done, box, sums, [&view, x = x0 + done](int i, int y, Channels c) {
        view.row(y)[x + i] = toPixel(c);
      });
    }
  };
  split.forEachItem(Wide::strips(w), [&](int part, int s) {
    std::int32_t* sums = ints + partInts * static_cast<std::size_t>(part) + 2 * lineInts;
    std::int16_t* own = strips + stripShorts * static_cast<std::size_t>(part);
    const int x0 = s * kStripColumns, count = std::min(kStripColumns, w - x0);
    std::int16_t* strip = first.at(x0, 0);
    pass(strip, own, sums, x0, count);
    pass(own, strip, sums, x0, count);
    pass(strip, nullptr, sums, x0, count);
  });
}

}  // namespace platform::filters
