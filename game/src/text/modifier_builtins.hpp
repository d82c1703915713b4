#pragma once
// The eight built-in modifiers and the curve they share. Each sets only the record fields it
// names; the others keep their starting values. The registered ones are made with the
// defaults below.
#include <string>

#include "core/random.hpp"
#include "text/modifiers.hpp"

namespace vostrel::typeloom {

// A curve over the position range: angles in degrees, `curveCount` repeats across 0..99.
struct CurveDefinition {
  double startAngle = 0;
  double endAngle = 180;
  double curveCount = 1;
  std::string formula = "sin";  // "sin", "cos" or "tan", any case
};

struct Curve {
  // p = (round(position) × curveCount) mod 100, angle = start + (end − start) × p / 100, then
  // the formula of the angle. Another formula throws std::runtime_error
  // "Unknown formula <formula>" (lower-cased).
  static double curve(const CurveDefinition& definition, double position);
};

// Random offsets of −v..v font pixels, scales of 1 ± v/10, rotations of ±5v degrees, drawn
// from `random`, which must outlive the modifier.
class WobbleModifier : public Modifier {
 public:
  explicit WobbleModifier(Random& random, int violence = 1)
      : violence_(violence), random_(random) {}
  void modify(ModifierRecord& record, int position, const CharacterInfo& info) override;
  int violence() const { return violence_; }

 private:
  double draw();  // a whole number from −|v| to |v|
  int violence_;
  Random& random_;
};

// Lifts each character along the curve by up to 50 font pixels × scale.
class SimpleCurveModifier : public Modifier {
 public:
  explicit SimpleCurveModifier(double startAngle = 0, double endAngle = 180, double scaleBy = 1,
                               double curveCount = 1)
      : curveDesc{startAngle, endAngle, curveCount, "sin"}, scale(scaleBy) {}
  void modify(ModifierRecord& record, int position, const CharacterInfo& info) override;

  CurveDefinition curveDesc;
  double scale;

 protected:
  double curveAt(int position) const { return Curve::curve(curveDesc, position); }
};

// Lowers each character along the curve.
class SimpleInverseCurveModifier : public SimpleCurveModifier {
 public:
  using SimpleCurveModifier::SimpleCurveModifier;
  void modify(ModifierRecord& record, int position, const CharacterInfo& info) override;
};

// Stretches each character's height along the curve, up to 1 + scale times.
class SimpleCurveScaleModifier : public SimpleCurveModifier {
 public:
  using SimpleCurveModifier::SimpleCurveModifier;
  void modify(ModifierRecord& record, int position, const CharacterInfo& info) override;
};

// Squeezes each character's height along the curve, down to 1 − scale × 2/3.
class SimpleInverseCurveScaleModifier : public SimpleCurveScaleModifier {
 public:
  using SimpleCurveScaleModifier::SimpleCurveScaleModifier;
  void modify(ModifierRecord& record, int position, const CharacterInfo& info) override;
};

// Turns odd places of a line by 15 degrees, even ones by −15.
class JaggedModifier : public Modifier {
 public:
  void modify(ModifierRecord& record, int position, const CharacterInfo& info) override;
};

// Grows the characters from nothing to full size over `zoomTime` ms after the text was made.
class ZoomOutModifier : public Modifier {
 public:
  explicit ZoomOutModifier(double zoomMs = 3000) : zoomTime(zoomMs) {}
  void modify(ModifierRecord& record, int position, const CharacterInfo& info) override;
  double zoomTime;

 protected:
  double progress(const CharacterInfo& info) const;  // min(1, elapsed / zoomTime)
};

// Shrinks the characters from full size to nothing over `zoomTime` ms.
class ZoomInModifier : public ZoomOutModifier {
 public:
  using ZoomOutModifier::ZoomOutModifier;
  void modify(ModifierRecord& record, int position, const CharacterInfo& info) override;
};

}  // namespace vostrel::typeloom
