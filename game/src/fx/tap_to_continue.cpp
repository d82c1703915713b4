/*
 * Builds the marker from the bottom up: an inner group holds the two finger images, shadow first,
 * and the label goes into the outer group after it. The images and tweens come through effects,
 * and the outer group is returned so that the caller can place or remove the whole marker as one
 * object.
 */
#include "fx/tap_to_continue.hpp"

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "text/text_factory.hpp"
#include "ui/animations.hpp"

namespace vostrel::fx {
namespace {

constexpr double kFingerSize = 80;
constexpr double kFingerAlpha = 0.5;
constexpr double kLabelSize = 16;
constexpr double kLabelWidth = 100;

}  // namespace

platform::Group& tapToContinue(Effects& effects, typeloom::BitmapTextKit& kit,
                               platform::Group& parent, Random& random) {
  auto& group = parent.add<platform::Group>();
  group.name = kTapMarkerName;
  auto& finger = group.add<platform::Group>();

  platform::Image& shadow = effects.assets().newImage(finger, assets::AssetClass::Menu,
                                                      "fingerWait", kFingerSize, kFingerSize);
  shadow.blendMode = platform::BlendMode::Multiply;
  platform::Image& lit = effects.assets().newImage(finger, assets::AssetClass::Menu, "finger",
                                                   kFingerSize, kFingerSize);
  // At half alpha and with additive blending, the lit finger brightens what lies beneath instead
  // of covering it.
  lit.alpha = kFingerAlpha;
  lit.blendMode = platform::BlendMode::Add;
  ui::makeNeon(effects.runtime().tweens(), lit, random);

  typeloom::TextRequest label;
  label.text = "TAP TO\nCONTINUE";
  label.font = std::string(fonts().calculator);
  label.fontSize = kLabelSize;
  label.width = kLabelWidth;
  label.align = "center";
  label.bitmap = true;
  label.color = ColorValue(colors::yellow);
  typeloom::newText(kit, group, label);
  return group;
}

}  // namespace vostrel::fx
