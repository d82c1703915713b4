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

bool atDefaults(const Filter& filter) { return filter == Filter(filter.kind()); }

}  // namespace

void applyFilter(const Filter& f, PixelView& view, FilterScratch& scratch, double pixelsPerUnit,
                 const FilterParallel& parallel) {
  if (view.empty() || filterIsNoOp(f)) return;
  const double px = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
  switch (f.kind()) {
    case K::Blur:
      filters::blur(view, f.at("radius") * px, scratch, parallel);
      return;
    case K::ZoomBlur:
      filters::zoomBlur(view, f.at("centerX"), f.at("centerY"), f.at("intensity"),
                        f.at("grain") * px, scratch);
      return;
    case K::ColorPolynomial:
      filters::applyChannelTables(view, filters::polynomialTables(coefficients(f)));
      return;
    case K::Desaturate:
      filters::applyColorMatrix(view, filters::desaturateMatrix(f.at("intensity")));
      return;
    case K::Greyscale:
      filters::applyColorMatrix(view, filters::desaturateMatrix(1));
      return;
    case K::Duotone:
      filters::applyColorMatrix(
          view, filters::duotoneMatrix(Color{f.at("darkR"), f.at("darkG"), f.at("darkB"), 1},
                                       Color{f.at("lightR"), f.at("lightG"), f.at("lightB"), 1}));
      return;
    case K::Sepia:
      filters::applyColorMatrix(view, filters::sepiaMatrix(f.at("intensity")));
      return;
    case K::Invert:
      filters::invert(view);
      return;
    case K::Contrast:
      filters::applyColorMatrix(view, filters::contrastMatrix(f.at("contrast")));
      return;
    case K::Brightness:
      filters::applyColorMatrix(view, filters::brightnessMatrix(f.at("intensity")));
      return;
    case K::Vignette:
      filters::vignette(view, f.at("radius"), f.at("softness"));
      return;
    case K::ChannelOffset:
      filters::channelOffset(view, f.at("xOffset") * px, f.at("yOffset") * px, scratch);
      return;
    case K::Median:
      filters::median3x3(view, scratch);
      return;
    case K::Iris:
      filters::iris(view, f.at("centerX"), f.at("centerY"), f.at("aperture"), f.at("smoothness"),
                    f.at("aspectRatio"));
      return;
    case K::Swirl:
      filters::swirl(view, f.at("intensity"), f.at("radius"), f.at("centerX"), f.at("centerY"),
                     scratch);
      return;
    case K::WoodCut:
      filters::woodCut(view, f.at("intensity"), f.at("threshold"), scratch);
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
      return 3 * pixels(f.at("radius") / 3);
    case K::ChannelOffset:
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
  return false;
}

}  // namespace platform
