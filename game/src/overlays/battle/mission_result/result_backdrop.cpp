/*
 * Fills the view it is given with the result screen's unmoving parts: textured backdrop, title
 * band and cash row. Everything is appended to one shared group, so later objects lie over earlier
 * ones; the backdrop has to be built first or it would cover the verdict and the cash. The title
 * and the amount come back as references to objects in that view, so the caller can go on reading
 * or rewriting them.
 */
#include "overlays/battle/mission_result/result_backdrop.hpp"

#include <cstdint>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "ui/animations.hpp"
#include "ui/typer_text.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;

constexpr double kGrungeAlpha = 0.4;
constexpr double kLogoSize = 500;
constexpr double kLogoAlpha = 0.3;
constexpr double kVeilAlpha = 0.2;

constexpr const char* kBand = "hbarBlack";
constexpr double kTitleBelowTop = 20;
constexpr double kTitleBandHeight = 40;
constexpr double kBandAlpha = 0.8;
constexpr double kTitleSize = 40;

constexpr double kCashBelowTitle = 140;
constexpr double kCashBandHeight = 30;
constexpr double kCashLabelSize = 20;
constexpr double kCashAmountSize = 16;
constexpr double kCashIconSize = 20;
// The label ends left of the centre; the amount starts right of it, the icon follows.
constexpr double kCashGap = 4;
constexpr double kCashIconRightOfCentre = 90;
constexpr double kFailedAlpha = 0.5;

// Spans the whole screen width, so callers choose only the height and the vertical centre. It has
// to be called before the text that is meant to lie on it.
platform::Image& band(const ResultLookUses& uses, double y, double height) {
  auto& made =
      uses.assets.newImageRect(uses.view, AssetClass::Menu, kBand, uses.screen.width(), height);
  made.x = uses.screen.centre().x;
  made.y = y;
  made.alpha = kBandAlpha;
  return made;
}

}  // namespace

double titleBandY(const platform::Bounds& screen) { return screen.yMin + kTitleBelowTop; }
// Measured from the title band, so moving the title moves this row too: the centre ends up 20 +
// 140 = 160 below the top of the screen.
double cashRowY(const platform::Bounds& screen) { return titleBandY(screen) + kCashBelowTitle; }

void buildResultBackdrop(const ResultLookUses& uses) {
  const platform::Point centre = uses.screen.centre();
  auto& grunge = uses.assets.newImageRect(uses.view, AssetClass::Base, "grunge",
                                          uses.screen.width(), uses.screen.height());
  grunge.x = centre.x;
  grunge.y = centre.y;
  grunge.alpha = kGrungeAlpha;
  grunge.blendMode = platform::BlendMode::Multiply;
  auto& logo =
      uses.assets.newImageRect(uses.view, AssetClass::Logo, "logo-off-256", kLogoSize, kLogoSize);
  logo.x = centre.x;
  logo.y = centre.y;
  logo.alpha = kLogoAlpha;
  logo.blendMode = platform::BlendMode::Multiply;
  // Added after the grunge and the logo, so it darkens both; the title and cash row are added
  // later and keep their full brightness.
  auto& veil = uses.view.add<platform::Rect>(uses.screen.width(), uses.screen.height());
  veil.x = centre.x;
  veil.y = centre.y;
  veil.setFillColor(hexColor(colors::black, kVeilAlpha));
}

platform::Text& buildResultTitle(const ResultLookUses& uses, bool failure) {
  const double y = titleBandY(uses.screen);
  band(uses, y, kTitleBandHeight);
  ui::TyperText typing = ui::typer(
      uses.timers, uses.view,
      {.x = uses.screen.centre().x,
       .y = y,
       .font = std::string(fonts().calculator),
       .fontSize = kTitleSize,
       .align = platform::TextAlign::Center,
       .color = failure ? colors::red : colors::yellow},
      {.text = failure ? kMissionFailedTitle : kMissionCompleteTitle,
       .time = kResultTitleTypingMs});
  platform::Text& title = *typing.text();
  ui::makeNeon(uses.tweens, title, uses.random);
  return title;
}

platform::Text& buildCashRow(const ResultLookUses& uses, bool failure, const std::string& shown) {
  const double y = cashRowY(uses.screen);
  const double x = uses.screen.centre().x;
  band(uses, y, kCashBandHeight);
  const std::uint32_t colour = failure ? colors::grey : colors::yellow;
  // Styles label, amount and icon alike. A part gets either the fixed alpha of 0.5 or the neon
  // flicker, never both.
  const auto look = [&](platform::DisplayObject& part) {
    part.setFillColor(hexColor(colour));
    if (failure) {
      part.alpha = kFailedAlpha;
    } else {
      ui::makeNeon(uses.tweens, part, uses.random);
    }
  };
  auto& label = uses.view.add<platform::Text>(platform::TextOptions{
      .text = L("Cash:"), .font = std::string(fonts().text), .fontSize = kCashLabelSize});
  // The right edge is pinned 4 left of the centre and the amount's left edge 4 right of it, so a
  // growing number extends only towards the icon. The icon covers 80 to 100 right of the centre,
  // which leaves the digits 76 units.
  label.anchorX = 1;
  label.x = x - kCashGap;
  label.y = y;
  look(label);
  auto& amount = uses.view.add<platform::Text>(platform::TextOptions{
      .text = shown, .font = std::string(fonts().text), .fontSize = kCashAmountSize});
  amount.anchorX = 0;
  amount.x = x + kCashGap;
  amount.y = y;
  look(amount);
  auto& icon = uses.assets.newImageRect(uses.view, AssetClass::Icons, "cash", kCashIconSize,
                                        kCashIconSize);
  icon.x = x + kCashIconRightOfCentre;
  icon.y = y;
  look(icon);
  return amount;
}

}  // namespace vostrel::overlays
