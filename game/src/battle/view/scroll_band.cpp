/*
 * Builds the band from a half-clear back and two copies of one line, a shadow below and the
 * blinking text above, and starts all their motion in the constructor. Both copies scroll by their
 * horizontal anchor over the same range and time, which keeps the shadow with its text.
 */
#include "battle/view/scroll_band.hpp"

#include "battle/view/turn_presentation_texts.hpp"
#include "core/fonts.hpp"
#include "platform/easing.hpp"
#include "ui/animations.hpp"

namespace vostrel::battle {
namespace {

using platform::Property;

constexpr double kFontSize = 40;
constexpr double kBandAlpha = 0.5;
constexpr double kShadowTowardColour = 0.7;
constexpr double kShadowAlpha = 0.5;
constexpr double kBlinkMs = 300;
constexpr double kOpenFrom = 0.1;
// With x fixed, moving the anchor from 0.8 to 0.2 carries the text right by 0.6 of its own width
// in each 3500 ms run.
constexpr double kAnchorFrom = 0.8;
constexpr double kAnchorTo = 0.2;

platform::Text& bandText(platform::Group& band, const std::string& line) {
  platform::Text& text = band.add<platform::Text>(platform::TextOptions{
      .text = line, .font = std::string(fonts().calculator), .fontSize = kFontSize});
  text.anchorX = kAnchorFrom;
  return text;
}

void scrollForEver(platform::Tweens& tweens, platform::Text& text) {
  text.anchorX = kAnchorFrom;
  // Zero iterations means the run repeats without end, starting over at 0.8 each time.
  tweens.to(text, {{Property::AnchorX, kAnchorTo}}, {.time = kScrollRunMs, .iterations = 0});
}

}  // namespace

ScrollBand::ScrollBand(assets::AssetManager& assets, platform::Tweens& tweens,
                       const std::string& text, ColorValue color) {
  // Added first so that it lies under both texts; the shadow goes in before the line for the same
  // reason.
  platform::Image& back = assets.newImage(*this, assets::AssetClass::Base, "phaseBannerBack",
                                          kScrollBandWidth, kScrollBandHeight);
  back.setFillColor(platform::Color::black());
  back.alpha = kBandAlpha;

  const std::string line = scrollBandLine(text);
  shadow_ = &bandText(*this, line);
  shadow_->setFillColor(blendColors(colors::black, color, kShadowTowardColour));
  shadow_->alpha = kShadowAlpha;
  shadow_->blendMode = platform::BlendMode::Multiply;
  line_ = &bandText(*this, line);
  line_->setFillColor(hexColor(color));
  ui::blinker2(tweens, *line_, kBlinkMs);

  yScale = kOpenFrom;
  tweens.to(*this, {{Property::YScale, 1}}, {.time = kScrollOpenMs, .easing = platform::easing::outQuad});
  scrollForEver(tweens, *shadow_);
  scrollForEver(tweens, *line_);
}

ScrollBand& renderScrollText(platform::Group& parent, assets::AssetManager& assets,
                             platform::Tweens& tweens, const std::string& text, ColorValue color) {
  // The parent owns the band, so the reference is good only until the band is removed.
  return parent.add<ScrollBand>(assets, tweens, text, color);
}

}  // namespace vostrel::battle
