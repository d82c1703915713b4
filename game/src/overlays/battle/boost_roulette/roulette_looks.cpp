/*
 * Builds the roulette's unchanging scenery in one pass, each helper adding its pieces straight to
 * the view. The order of the calls is the drawing order. Nothing is kept or returned: once built,
 * the flickers and the blink run on the tweens alone, so the tweens and the random source passed
 * in must stay alive as long as the pieces do.
 */
#include "overlays/battle/boost_roulette/roulette_looks.hpp"

#include <cstdint>
#include <string>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/easing.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;
using platform::Property;

constexpr double kGrungeAlpha = 0.4;

// The banner, its band and rays as wide as this many screens so the turned ends stay off it.
constexpr double kTurnDegrees = -15;
// On a screen 480 wide this gives 720, which still spans about 695 across when turned by 15
// degrees.
constexpr double kBannerWidthScreens = 1.5;
constexpr double kBandHeight = 205;
constexpr double kRayHeight = 100;
// Two rays 100 high, centred 50 above and 50 below the middle, meet there and reach 100 each way,
// just inside the band's 102.5.
constexpr double kRayOffCentre = 50;
constexpr const char* kBand = "phaseBannerBack";
constexpr const char* kRay = "phaseBannerRay";

constexpr double kHelpHeight = 45;
// With a height of 45 the strip reaches 37.5 above the bottom edge and 7.5 below it, so no gap
// shows under it.
constexpr double kHelpAboveBottom = 15;  // its centre
// Leaves 15 free on each side of the centred text.
constexpr double kHelpMargins = 30;      // the text is this much narrower than the screen
constexpr double kHelpFontSize = 10;
// Shown as written: the help strip's wording is not looked up.
constexpr const char* kHelpText =
    "* Bad Boosts don't give any bonuses.\n* Bad Boosts increase with mission danger ranking.";

constexpr const char* kPrompt = "Tap the Extra Bonus you want";
constexpr double kPromptFontSize = 16;
constexpr double kPromptRightOfCentre = 130;
constexpr double kPromptBelowCentre = 22;
constexpr double kPromptBlinkMs = 500;  // the orange copy to nothing and back

// Stretched to the whole screen and multiplied, so it darkens the battle beneath instead of
// covering it.
void buildBackdrop(const RouletteLookUses& uses) {
  auto& grunge = uses.assets.newImageRect(uses.view, AssetClass::Base, "grunge",
                                          uses.screen.width(), uses.screen.height());
  grunge.x = uses.screen.centre().x;
  grunge.y = uses.screen.centre().y;
  grunge.alpha = kGrungeAlpha;
  grunge.blendMode = platform::BlendMode::Multiply;
}

void buildBanner(const RouletteLookUses& uses) {
  // Band and rays are children of one turned group, so they tilt together and their offsets are
  // measured across the tilted band.
  auto& banner = uses.view.add<platform::Group>();
  banner.x = uses.screen.centre().x;
  banner.y = uses.screen.centre().y;
  banner.rotation = kTurnDegrees;
  const double width = kBannerWidthScreens * uses.screen.width();
  auto& band = uses.assets.newImageRect(banner, AssetClass::Base, kBand, width, kBandHeight);
  band.blendMode = platform::BlendMode::Multiply;
  for (const double y : {-kRayOffCentre, kRayOffCentre}) {
    auto& ray = uses.assets.newImageRect(banner, AssetClass::Base, kRay, width, kRayHeight);
    ray.y = y;
    ray.blendMode = platform::BlendMode::Add;
    // Called for each ray separately, so each makes its own draws from the random source.
    ui::makeNeon(uses.tweens, ray, uses.random);
  }
}

void buildHelp(const RouletteLookUses& uses) {
  const double y = uses.screen.yMax - kHelpAboveBottom;
  auto& band = uses.assets.newImageRect(uses.view, AssetClass::Base, kBand, uses.screen.width(),
                                        kHelpHeight);
  band.x = uses.screen.centre().x;
  band.y = y;
  auto& help = uses.view.add<platform::Text>(
      platform::TextOptions{.text = kHelpText,
                            .font = std::string(fonts().text),
                            .fontSize = kHelpFontSize,
                            .width = uses.screen.width() - kHelpMargins,
                            .align = platform::TextAlign::Left});
  help.x = uses.screen.centre().x;
  help.y = y;
}

void buildPrompt(const RouletteLookUses& uses) {
  // Turned like the banner but added to the view, so its offset from the centre is along the
  // screen's axes, not the banner's.
  auto& prompt = uses.view.add<platform::Group>();
  prompt.x = uses.screen.centre().x + kPromptRightOfCentre;
  prompt.y = uses.screen.centre().y + kPromptBelowCentre;
  prompt.rotation = kTurnDegrees;
  // Looked up once for both copies, which must match exactly to cover each other.
  const std::string words = L(kPrompt);
  const auto text = [&](std::uint32_t colour) -> platform::Text& {
    auto& made = prompt.add<platform::Text>(platform::TextOptions{
        .text = words, .font = std::string(fonts().text), .fontSize = kPromptFontSize});
    made.setFillColor(hexColor(colour));
    return made;
  };
  // The yellow copy lies underneath and stays still. As the orange one above fades out, the words
  // seem to change colour rather than vanish.
  text(colors::yellow);
  // The looping easing ends where it began, so each repeat starts without a jump.
  ui::makeRepeater(uses.tweens, text(colors::orange), {{Property::Alpha, 0}},
                   {.time = kPromptBlinkMs, .easing = platform::easing::continuousLoop});
}

}  // namespace

// Keep this order: the banner must lie over the backdrop, and the prompt over the banner.
void buildRouletteLooks(const RouletteLookUses& uses) {
  buildBackdrop(uses);
  buildBanner(uses);
  buildHelp(uses);
  buildPrompt(uses);
}

}  // namespace vostrel::overlays
