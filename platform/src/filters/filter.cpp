/*
 * Describes every filter kind in constant tables and keeps a filter's parameter values within
 * them. kKinds ties each kind to its name and parameter list, and info() finds that row by the
 * enum's value. A Filter stores its kind and an array of values whose positions follow the list,
 * so names are turned into indices by indexOf() before a value is read or written. Writes end in
 * setValue(), which holds them to the parameter's range.
 */
#include "platform/filters/filter.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log.hpp"

namespace platform {
namespace {

using P = FilterParameter;

constexpr double kPosition = 10;  // centres may lie off the image

// Entries read name, default, lowest, highest. An entry's place in its list is its index in
// values_, so reordering a list changes what an index means to setValue().
constexpr P kBlur[] = {{"radius", 4, 0, 256}};
constexpr P kZoomBlur[] = {{"intensity", 0.5, 0, 100},
                           {"centerX", 0.5, -kPosition, kPosition},
                           {"centerY", 0.5, -kPosition, kPosition},
                           {"grain", 2, 0.5, 64}};
// The defaults map each channel to itself. The order, four coefficients a channel with the
// constant first, is the one polynomialTables() reads.
constexpr P kColorPolynomial[] = {
    {"r0", 0, -64, 64}, {"r1", 1, -64, 64}, {"r2", 0, -64, 64}, {"r3", 0, -64, 64},
    {"g0", 0, -64, 64}, {"g1", 1, -64, 64}, {"g2", 0, -64, 64}, {"g3", 0, -64, 64},
    {"b0", 0, -64, 64}, {"b1", 1, -64, 64}, {"b2", 0, -64, 64}, {"b3", 0, -64, 64},
    {"a0", 0, -64, 64}, {"a1", 1, -64, 64}, {"a2", 0, -64, 64}, {"a3", 0, -64, 64}};
// Shared by desaturate and sepia.
constexpr P kAmount[] = {{"intensity", 1, 0, 1}};
constexpr P kDuotone[] = {{"darkR", 0, 0, 1},  {"darkG", 0, 0, 1},  {"darkB", 0, 0, 1},
                          {"lightR", 1, 0, 1}, {"lightG", 1, 0, 1}, {"lightB", 1, 0, 1}};
constexpr P kContrast[] = {{"contrast", 1, 0, 8}};
constexpr P kBrightness[] = {{"intensity", 0, -1, 1}};
constexpr P kVignette[] = {{"radius", 0.5, 0, 2}, {"softness", 0.5, 0, 2}};
constexpr P kChannelOffset[] = {{"xOffset", 1, -256, 256}, {"yOffset", 1, -256, 256}};
constexpr P kIris[] = {{"centerX", 0.5, -kPosition, kPosition},
                       {"centerY", 0.5, -kPosition, kPosition},
                       {"aperture", 0.25, 0, 10},
                       {"smoothness", 0.1, 0, 10},
                       {"aspectRatio", 1, 0.01, 100}};
constexpr P kSwirl[] = {{"intensity", 1, -50, 50},
                        {"radius", 1, 0, 10},
                        {"centerX", 0.5, -kPosition, kPosition},
                        {"centerY", 0.5, -kPosition, kPosition}};
constexpr P kWoodCut[] = {{"intensity", 0.5, 0, 1}, {"threshold", 0.5, 0, 1}};
constexpr P kWobble[] = {{"amplitude", 4, 0, 256}, {"wavelength", 32, 1, 4096},
                         {"phase", 0, -1e9, 1e9}};

struct KindInfo {
  FilterKind kind;
  std::string_view name;
  std::span<const P> parameters;
};

// Rows must stand in the order of FilterKind's values, since info() indexes by them; a row out of
// place would give a kind another's name and parameters.
constexpr KindInfo kKinds[] = {
    {FilterKind::Blur, "blur", kBlur},
    {FilterKind::ZoomBlur, "zoomBlur", kZoomBlur},
    {FilterKind::ColorPolynomial, "colorPolynomial", kColorPolynomial},
    {FilterKind::Desaturate, "desaturate", kAmount},
    {FilterKind::Greyscale, "greyscale", {}},
    {FilterKind::Duotone, "duotone", kDuotone},
    {FilterKind::Sepia, "sepia", kAmount},
    {FilterKind::Invert, "invert", {}},
    {FilterKind::Contrast, "contrast", kContrast},
    {FilterKind::Brightness, "brightness", kBrightness},
    {FilterKind::Vignette, "vignette", kVignette},
    {FilterKind::ChannelOffset, "channelOffset", kChannelOffset},
    {FilterKind::Median, "median", {}},
    {FilterKind::Iris, "iris", kIris},
    {FilterKind::Swirl, "swirl", kSwirl},
    {FilterKind::WoodCut, "woodCut", kWoodCut},
    {FilterKind::Wobble, "wobble", kWobble},
};

// No range check: kind must be one of the values listed in kKinds.
const KindInfo& info(FilterKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

}  // namespace

std::string_view filterKindName(FilterKind kind) { return info(kind).name; }

// Exact, case-sensitive match; an unknown name gives nullopt and logs nothing.
std::optional<FilterKind> filterKindNamed(std::string_view name) {
  for (const KindInfo& k : kKinds) {
    if (k.name == name) return k.kind;
  }
  return std::nullopt;
}

// kind_ has to be set before the body runs, because parameters() looks the list up by it.
Filter::Filter(FilterKind kind) : kind_(kind) {
  const auto params = parameters();
  for (std::size_t i = 0; i < params.size(); ++i) values_[i] = params[i].defaultValue;
}

// Goes through setValue(), so a coefficient of 100 is stored as 64 and one that is not finite
// leaves the default in place.
Filter Filter::colorPolynomial(const std::array<double, 16>& coefficients) {
  Filter filter(FilterKind::ColorPolynomial);
  for (std::size_t i = 0; i < coefficients.size(); ++i) filter.setValue(i, coefficients[i]);
  return filter;
}

std::span<const FilterParameter> Filter::parameters() const { return info(kind_).parameters; }

std::optional<std::size_t> Filter::indexOf(std::string_view name) const {
  const auto params = parameters();
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (params[i].name == name) return i;
  }
  return std::nullopt;
}

// Returns false, with the old value kept, for an unknown name or a value that is not finite. A
// value out of range is no failure: radius 300 on a blur stores 256 and returns true.
bool Filter::set(std::string_view name, double value) {
  const auto index = indexOf(name);
  if (!index) {
    log("ERROR", std::string("filter ") + std::string(filterKindName(kind_)) +
                     " has no parameter \"" + std::string(name) + "\"");
    return false;
  }
  if (!std::isfinite(value)) {
    log("ERROR", std::string("filter parameter ") + std::string(name) + " set to a non-number");
    return false;
  }
  setValue(*index, value);
  return true;
}

std::optional<double> Filter::get(std::string_view name) const {
  const auto index = indexOf(name);
  if (!index) return std::nullopt;
  return values_[*index];
}

// An unknown name reads as 0, which a caller can't tell from a stored 0; get() keeps the two
// apart.
double Filter::at(std::string_view name) const {
  const auto index = indexOf(name);
  return index ? values_[*index] : 0.0;
}

void Filter::setValue(std::size_t index, double value) {
  const auto params = parameters();
  if (index >= params.size()) {
    log("ERROR", std::string("filter ") + std::string(filterKindName(kind_)) + " has no parameter " +
                     std::to_string(index));
    return;
  }
  // Must come before the clamp, which would let a NaN through because every comparison with it is
  // false. Unlike set(), this refusal is silent.
  if (!std::isfinite(value)) return;
  values_[index] = std::clamp(value, params[index].min, params[index].max);
}

}  // namespace platform
