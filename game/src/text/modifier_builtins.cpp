/*
 * Computes the built-in changes to a character's record. The four curve modifiers go through
 * curveAt to Curve::curve and differ only in the field and sign they apply; the two zooms share
 * progress, which depends on elapsed time instead of position. Wobble ignores both and advances
 * its generator on each call, so its results depend on the order of calls.
 */
#include "text/modifier_builtins.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace vostrel::typeloom {

double Curve::curve(const CurveDefinition& definition, double position) {
  // Rounding comes before the repeat count: position 30 with a count of 4 gives 120, which wraps
  // to 20, or 36 degrees on a 0 to 180 curve.
  const double steps = std::floor(position + 0.5) * definition.curveCount;
  double p = std::fmod(steps, 100.0);
  // fmod keeps the sign of its dividend, so −30 has to be moved up to 70.
  if (p < 0) p += 100;
  const double degrees =
      definition.startAngle + (definition.endAngle - definition.startAngle) * p / 100;
  const double radians = degrees * std::numbers::pi / 180;

  std::string formula = definition.formula;
  std::transform(formula.begin(), formula.end(), formula.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (formula == "sin") return std::sin(radians);
  if (formula == "cos") return std::cos(radians);
  if (formula == "tan") return std::tan(radians);
  throw std::runtime_error("Unknown formula " + formula);
}

double WobbleModifier::draw() {
  // The magnitude keeps the range's lower bound from exceeding its upper one when violence is
  // negative.
  const long v = std::abs(violence_);
  return static_cast<double>(random_.integer(-v, v));
}

void WobbleModifier::modify(ModifierRecord& record, int, const CharacterInfo&) {
  // One draw per field, always in this order, so a seeded generator replays the same wobble.
  record.xOffset = draw();
  record.yOffset = draw();
  record.xScale = draw() / 10 + 1;
  record.yScale = draw() / 10 + 1;
  record.rotation = draw() * 5;
}

void SimpleCurveModifier::modify(ModifierRecord& record, int position, const CharacterInfo&) {
  // With the defaults, position 50 is 90 degrees, the sine is 1 and the offset −50.
  record.yOffset = -curveAt(position) * 50 * scale;
}

void SimpleInverseCurveModifier::modify(ModifierRecord& record, int position,
                                        const CharacterInfo&) {
  record.yOffset = curveAt(position) * 50 * scale;
}

void SimpleCurveScaleModifier::modify(ModifierRecord& record, int position, const CharacterInfo&) {
  record.yScale = curveAt(position) * scale + 1;
}

void SimpleInverseCurveScaleModifier::modify(ModifierRecord& record, int position,
                                             const CharacterInfo&) {
  record.yScale = 1 - curveAt(position) * scale * 2 / 3;
}

void JaggedModifier::modify(ModifierRecord& record, int, const CharacterInfo& info) {
  // Places count from 1, so a line's first character turns by 15.
  record.rotation = info.index % 2 != 0 ? 15 : -15;
}

double ZoomOutModifier::progress(const CharacterInfo& info) const {
  // Written as a negation so that a NaN time also counts as finished, and zero is never divided
  // by.
  if (!(zoomTime > 0)) return 1;  // no zoom time: already there
  return std::min(1.0, info.elapsed / zoomTime);
}

void ZoomOutModifier::modify(ModifierRecord& record, int, const CharacterInfo& info) {
  // Both scales are 0 at the start; applyModifier raises them to its smallest scale afterwards.
  record.xScale = record.yScale = progress(info);
}

void ZoomInModifier::modify(ModifierRecord& record, int, const CharacterInfo& info) {
  record.xScale = record.yScale = 1 - progress(info);
}

}  // namespace vostrel::typeloom
