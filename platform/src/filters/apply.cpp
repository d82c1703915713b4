/*
 * Runs one filter over an image in place, by turning the filter's named values into arguments for
 * the kernel of its kind. Filters that treat each pixel alone go through bands of rows, while
 * kernels that depend on position or neighbours get the whole view and, where they need it,
 * scratch memory. Lengths are scaled from units to pixels on the way. Two queries go with this:
 * whether a filter would change anything, asked before any work, and how far past its own pixels
 * it reaches.
 */
#include "platform/filters/apply.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/filters/color_transform.hpp"
#include "platform/filters/kernels.hpp"

namespace platform {
namespace {

using K = FilterKind;

std::array<double, 16> coefficients(const Filter& filter) {
  std::array<double, 16> k{};
  for (std::size_t i = 0; i < k.size(); ++i) k[i] = filter.value(i);
  return k;
}

// Counting this as a no-op holds only for kinds whose default values leave the picture unchanged.
bool atDefaults(const Filter& filter) { return filter == Filter(filter.kind()); }

constexpr int kMinBandRows = 16;  // fewer rows a band are not worth a thread

// For the filters that change each pixel on its own: the image cut into bands of whole rows,
// one a part, each filtered by `fn` at once.
template <class Fn>
void inBands(const PixelView& view, const FilterParallel& parallel, Fn&& fn) {
  // 100 rows with 8 parts give 100 / 16 = 6 bands; fewer than 32 rows stay in one. The clamp needs
  // partCount() to be at least 1.
  const int parts = std::clamp(view.height / kMinBandRows, 1, parallel.partCount());
  if (parts == 1) {
    fn(view);
    return;
  }
  // A copy, so the caller's own part count stays as it was.
  FilterParallel split = parallel;
  split.parts = parts;
  split.forEachPart([&](int part) {
    if (part >= parts) return;
    // Multiplying before dividing makes each band end where the next begins: 100 rows in 6 bands
    // split at 16, 33, 50, 66 and 83, with no row lost or filtered twice.
    const int y0 = view.height * part / parts, y1 = view.height * (part + 1) / parts;
    // The band points into the same pixels and its rows count from 0, so `fn` can't tell where in
    // the image it is.
    fn(PixelView{view.row(y0), view.width, y1 - y0, view.strideBytes});
  });
}

void colorMatrix(const PixelView& view, const filters::ColorMatrix& m, const FilterParallel& parallel) {
  inBands(view, parallel, [&m](const PixelView& band) { filters::applyColorMatrix(band, m); });
}

}  // namespace

void applyFilter(const Filter& f, PixelView& view, FilterScratch& scratch, double pixelsPerUnit,
                 const FilterParallel& parallel) {
  if (view.empty() || filterIsNoOp(f)) return;
  // A zero, negative or NaN scale counts as 1.
  const double px = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
  switch (f.kind()) {
    case K::Blur:
      filters::blur(view, f.at("radius") * px, scratch, parallel);
      return;
    case K::ZoomBlur:
      filters::zoomBlur(view, f.at("centerX"), f.at("centerY"), f.at("intensity"),
                        f.at("grain") * px, scratch, parallel);
      return;
    case K::ColorPolynomial:
      // The tables are built once, before the split, and every band reads the same ones.
      inBands(view, parallel, [tables = filters::polynomialTables(coefficients(f))](
                                  const PixelView& band) { filters::applyChannelTables(band, tables); });
      return;
    case K::Desaturate:
      colorMatrix(view, filters::desaturateMatrix(f.at("intensity")), parallel);
      return;
    case K::Greyscale:
      colorMatrix(view, filters::desaturateMatrix(1), parallel);
      return;
    case K::Duotone:
      colorMatrix(view,
                  filters::duotoneMatrix(Color{f.at("darkR"), f.at("darkG"), f.at("darkB"), 1},
                                         Color{f.at("lightR"), f.at("lightG"), f.at("lightB"), 1}),
                  parallel);
      return;
    case K::Sepia:
      colorMatrix(view, filters::sepiaMatrix(f.at("intensity")), parallel);
      return;
    case K::Invert:
      inBands(view, parallel, [](const PixelView& band) { filters::invert(band); });
      return;
    case K::Contrast:
      colorMatrix(view, filters::contrastMatrix(f.at("contrast")), parallel);
      return;
    case K::Brightness:
      colorMatrix(view, filters::brightnessMatrix(f.at("intensity")), parallel);
      return;
    case K::Vignette:
      filters::vignette(view, f.at("radius"), f.at("softness"), parallel);
      return;
    case K::ChannelOffset:
      filters::channelOffset(view, f.at("xOffset") * px, f.at("yOffset") * px, scratch, parallel);
      return;
    case K::Median:
      filters::median3x3(view, scratch, parallel);
      return;
    case K::Iris:
      filters::iris(view, f.at("centerX"), f.at("centerY"), f.at("aperture"), f.at("smoothness"),
                    f.at("aspectRatio"), parallel);
      return;
    case K::Swirl:
      filters::swirl(view, f.at("intensity"), f.at("radius"), f.at("centerX"), f.at("centerY"),
                     scratch, parallel);
      return;
    case K::WoodCut:
      filters::woodCut(view, f.at("intensity"), f.at("threshold"), scratch, parallel);
      return;
    case K::Wobble:
      filters::wobble(view, f.at("amplitude") * px, f.at("wavelength") * px, f.at("phase"),
                      scratch);
      return;
  }
}

int filterReach(const Filter& f, double pixelsPerUnit) {
  const auto pixels = [&](double units) {
    return static_cast<int>(std::ceil(std::abs(units) * pixelsPerUnit));
  };
  switch (f.kind()) {
    case K::Blur:  // three passes of whole half-widths
      // Rounded up per pass, as each box reaches its own whole pixel: radius 8 at scale 1 gives 3
      // * ceil(2.67) = 9, not 8.
      return 3 * pixels(f.at("radius") / 3);
    case K::ChannelOffset:
      // One reach serves both axes, so the larger offset decides; the extra pixel is for blending
      // between two neighbours. Offsets -2.5 and 1 at scale 1 give 3 + 1 = 4.
      return pixels(std::max(std::abs(f.at("xOffset")), std::abs(f.at("yOffset")))) + 1;
    case K::Wobble:
      return pixels(f.at("amplitude")) + 1;
    case K::Median:
      return 1;
    default:
      return 0;  // the rest keep to the pixels they are given
  }
}

bool filterIsNoOp(const Filter& f) {
  switch (f.kind()) {
    case K::Blur:
      // The same limit at which blurWith() gives up, a third of the radius under 1/256: 0.01 * 256
      // = 2.56 is skipped, 0.012 * 256 = 3.07 is not. Negative radii are skipped too.
      return f.at("radius") * 256 < 3;  // below what the blur resolves
    case K::ZoomBlur:
    case K::Desaturate:
    case K::Sepia:
    case K::Swirl:
      return f.at("intensity") == 0;
    case K::ColorPolynomial:
    case K::Contrast:
    case K::Brightness:
      return atDefaults(f);
    case K::ChannelOffset:
      return f.at("xOffset") == 0 && f.at("yOffset") == 0;
    case K::Iris:
      return f.at("aperture") == 0;
    case K::Wobble:
      return f.at("amplitude") == 0;
    case K::Vignette:
      return f.at("radius") >= 1;  // the corners are at 1
    case K::Duotone:
    case K::Greyscale:
    case K::Invert:
    case K::Median:
    case K::WoodCut:
      return false;
  }
  // Reached just for a kind outside the cases above; with no default label, compilers can warn
  // when a new kind is not listed.
  return false;
}

}  // namespace platform
