#pragma once
// Filter: one image filter and its parameters, a small value (no allocation) that a display
// object can hold and a tween can drive parameter by parameter through set() and get().
//
// Parameters by kind, with their ranges (set() holds a value to its range) and defaults.
// Lengths are in content units and scaled to pixels when the filter is applied; centres and
// the other positions are fractions of the image (0..1 across, 0..1 down).
//
//   blur            radius 0..256 (4): reach of the gaussian-like kernel
//   zoomBlur        intensity 0..100 (0.5): streaks reach 1 - e^-intensity of the way in
//                   centerX, centerY (0.5): the point streaks point to
//                   grain 0.5..64 (2): spacing of the samples along a streak
//   colorPolynomial r0..r3, g0..g3, b0..b3, a0..a3 -64..64 (0, 1, 0, 0 each): a channel x in
//                   0..1 becomes k0 + k1 x + k2 x^2 + k3 x^3 (on straight colour)
//   desaturate      intensity 0..1 (1): 1 is grey
//   greyscale       -
//   duotone         darkR, darkG, darkB 0..1 (0), lightR, lightG, lightB 0..1 (1): luminance
//                   maps from the dark colour to the light one
//   sepia           intensity 0..1 (1)
//   invert          -
//   contrast        contrast 0..8 (1): around mid grey
//   brightness      intensity -1..1 (0): added to each channel
//   vignette        radius 0..2 (0.5), softness 0..2 (0.5): distance from the centre, 1 at
//                   the corners, where darkening starts and how far it takes to reach black
//   channelOffset   xOffset, yOffset -256..256 (1, 1): red moves by (x, y), blue by (-x, -y)
//   median          - (3 x 3)
//   iris            centerX, centerY (0.5), aperture 0..10 (0.25), smoothness 0..10 (0.1),
//                   aspectRatio 0.01..100 (1): a clear hole of radius aperture (in image
//                   heights, on an image aspectRatio heights wide) fading to opaque over
//                   smoothness; aperture 0 closes it
//   swirl           intensity -50..50 (1): radians of twist at the centre, clockwise
//                   radius 0..10 (1): in half the smaller side; centerX, centerY (0.5)
//   woodCut         intensity 0..1 (0.5): weight of carved edges; threshold 0..1 (0.5)
//   wobble          amplitude 0..256 (4), wavelength 1..4096 (32), phase (0, radians): rows
//                   shift sideways along a sine wave
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

enum class FilterKind : std::uint8_t {
  Blur, ZoomBlur, ColorPolynomial, Desaturate, Greyscale, Duotone, Sepia, Invert, Contrast,
  Brightness, Vignette, ChannelOffset, Median, Iris, Swirl, WoodCut, Wobble,
};

std::string_view filterKindName(FilterKind kind);  // "blur", "zoomBlur", ...
std::optional<FilterKind> filterKindNamed(std::string_view name);

struct FilterParameter {
  std::string_view name;
  double defaultValue, min, max;
};

class Filter {
 public:
  static constexpr std::size_t kMaxParameters = 16;

  // Every parameter at its default.
  explicit Filter(FilterKind kind);
  static Filter colorPolynomial(const std::array<double, 16>& coefficients);

  FilterKind kind() const { return kind_; }
  std::span<const FilterParameter> parameters() const;
  bool has(std::string_view name) const { return indexOf(name).has_value(); }
  std::optional<std::size_t> indexOf(std::string_view name) const;

  // An unknown name or a value that is not a number is logged and changes nothing (false).
  bool set(std::string_view name, double value);
  // For building: Filter(FilterKind::ZoomBlur).with("intensity", 0.1).
  Filter& with(std::string_view name, double value) {
    set(name, value);
    return *this;
  }
  std::optional<double> get(std::string_view name) const;
  // The value, or 0 when this kind has no such parameter.
  double at(std::string_view name) const;

  // By position in parameters(); setValue() holds the value to its range like set().
  double value(std::size_t index) const { return values_.at(index); }
  void setValue(std::size_t index, double value);

  friend bool operator==(const Filter&, const Filter&) = default;

 private:
  FilterKind kind_;
  std::array<double, kMaxParameters> values_{};
};

}  // namespace platform
