// The frame's backdrop, rays, banner and help strip, and what its other pictures share.
#include "overlays/battle/command_menus/frame_look.hpp"

#include "core/fonts.hpp"
#include "overlays/battle/boost_icon_name.hpp"
#include "overlays/battle/command_menus/command_menu_frame.hpp"
#include "platform/display/shapes.hpp"
#include "text/text_factory.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;

// Places the frame's large pictures by the menu's layout and supplies the calculator text and
// boost icons that the other pictures share. The backdrop has to come first, because it makes the
// result layer into which the banner and the help strip go; the rays go into the view itself. The
// bottom ray also needs the support strip's centre, so that strip must be built before it. At the
// exit the layer references are dropped and any open tips are closed.
constexpr double kGrungeAlpha = 0.4;
constexpr double kDarkAlpha = 0.2;
constexpr const char* kRay = "phaseBannerRay";
constexpr const char* kBannerBack = "phaseBannerBack";
constexpr double kBottomRayHeight = 50;
constexpr double kBottomRayBelowStrip = 22;
constexpr double kTopRayHeight = 100;
constexpr double kTopRayAboveBanner = 100;
constexpr double kBannerBackHeight = 120;
constexpr double kBannerBackAboveOrigin = 60;
constexpr double kHelpAboveBottom = 10;
constexpr double kHelpHeight = 30;
constexpr double kHelpSize = 12;

}  // namespace

// The plain text comes first, then the bitmap string; null when neither is set or both have gone.
platform::DisplayObject* CalculatorText::object() const {
  if (platform::Text* shown = text.get()) return shown;
  return bitmap.get();
}

std::string CalculatorText::shown() const {
  if (platform::Text* shownText = text.get()) return shownText->text();
  if (typeloom::BitmapString* shownBitmap = bitmap.get()) return shownBitmap->getText();
  return {};
}

// Const because only the displayed object changes, not the references. Does nothing once the text
// has gone.
void CalculatorText::set(const std::string& value) const {
  if (platform::Text* shownText = text.get()) shownText->setText(value);
  if (typeloom::BitmapString* shownBitmap = bitmap.get()) shownBitmap->setText(value);
}

// Before the backdrop is built and after clear() there is no result layer, and pieces then go
// straight into the view.
platform::Group& FrameLook::layer() const {
  platform::Group* shown = resultLayer_.get();
  return shown ? *shown : menu_.view();
}

// Measured in the layout's units; the backdrop takes its size from the runtime's screen bounds
// instead.
double FrameLook::screenWidth() const { return menu_.layout().right - menu_.layout().left; }

CalculatorText FrameLook::calculatorText(platform::Group& parent, const std::string& text,
                                         double size, double width) const {
  const std::string font(fonts().calculator);
  if (typeloom::BitmapTextKit* kit = menu_.uses().kit) {
    typeloom::TextRequest request;
    request.text = text;
    request.font = font;
    request.fontSize = size;
    request.width = width;
    request.align = "center";
    request.bitmap = true;
    const typeloom::MadeText made = typeloom::newText(*kit, parent, request);
    // Both references are carried over, so the readers above work with whichever one the kit has
    // filled.
    return {.text = made.text, .bitmap = made.bitmap};
  }
  auto& plain = parent.add<platform::Text>(platform::TextOptions{
      .text = text, .font = font, .fontSize = size, .width = width,
      .align = platform::TextAlign::Center});
  return {.text = plain, .bitmap = {}};
}

platform::Image& FrameLook::boostIconOf(platform::Group& parent, int kind, double size) const {
  return menu_.assets().newImageRect(parent, AssetClass::Icons,
                                     boostIconName(kind), size, size);
}

void FrameLook::buildBackdrop() {
  const platform::Bounds screen = menu_.runtime().screenBounds();
  platform::Group& view = menu_.view();
  auto& grunge = menu_.assets().newImageRect(view, AssetClass::Base, "grunge", screen.width(),
                                             screen.height());
  grunge.x = screen.centre().x;
  grunge.y = screen.centre().y;
  grunge.alpha = kGrungeAlpha;
  grunge.blendMode = platform::BlendMode::Multiply;

  auto& background = view.add<platform::Group>();
  auto& dark = background.add<platform::Rect>(screen.width(), screen.height());
  dark.x = screen.centre().x;
  dark.y = screen.centre().y;
  dark.setFillColor(platform::Color::black());
  dark.alpha = kDarkAlpha;
  dark.blendMode = platform::BlendMode::Multiply;
  // Only the dark layer belongs to `background`; the grunge is a direct child of the view, so
  // changes to this group leave it alone.
  background_ = background;
  // Fixes the layer's depth now: what is later added to the view itself, such as the rays, lies
  // over everything in this layer, even over pieces added to it afterwards.
  resultLayer_ = view.add<platform::Group>();
}

void FrameLook::buildBottomRay() {
  const MenuLayout& at = menu_.layout();
  auto& ray = menu_.assets().newImageRect(menu_.view(), AssetClass::Base, kRay, screenWidth(),
                                          kBottomRayHeight);
  ray.x = at.centre;
  // Uses the centre set by buildSupportStrip; without that call it would still be 0 and the ray
  // would sit at y 22. With the layout's top at 40 the strip's centre is 147 and the ray's 169.
  ray.y = supportCentre_ + kBottomRayBelowStrip;
  ray.blendMode = platform::BlendMode::Add;
  if (menu_.variant().neon) ui::makeNeon(menu_.runtime().tweens(), ray, menu_.random());
}

void FrameLook::buildBanner() {
  const MenuLayout& at = menu_.layout();
  auto& banner = layer().add<platform::Group>();
  banner.x = at.centre;
  banner.y = at.bannerY;
  auto& back = menu_.assets().newImageRect(banner, AssetClass::Base, kBannerBack, screenWidth(),
                                           kBannerBackHeight);
  // The back is 120 high and centred 60 above the origin, so the group's origin lies on the
  // banner's bottom edge and contents are placed upwards with negative y.
  back.y = -kBannerBackAboveOrigin;
  banner_ = banner;
}

void FrameLook::buildTopRay() {
  const MenuLayout& at = menu_.layout();
  auto& ray = menu_.assets().newImageRect(menu_.view(), AssetClass::Base, kRay, screenWidth(),
                                          kTopRayHeight);
  ray.x = at.centre;
  // At 100 high the ray reaches from 150 to 50 above bannerY, and so crosses the banner's top edge
  // at 120.
  ray.y = at.bannerY - kTopRayAboveBanner;
  ray.blendMode = platform::BlendMode::Add;
  if (menu_.variant().neon) ui::makeNeon(menu_.runtime().tweens(), ray, menu_.random());
}

void FrameLook::buildHelpStrip(const std::string& text) {
  const MenuLayout& at = menu_.layout();
  auto& strip = layer().add<platform::Group>();
  strip.x = at.centre;
  // Centred 10 above the bottom and 30 high, the back runs 5 units past the layout's bottom edge.
  strip.y = at.bottom - kHelpAboveBottom;
  menu_.assets().newImageRect(strip, AssetClass::Base, kBannerBack, screenWidth(), kHelpHeight);
  helpLine_ = strip.add<platform::Text>(platform::TextOptions{
      .text = text, .font = std::string(fonts().text), .fontSize = kHelpSize,
      .align = platform::TextAlign::Center});
}

void FrameLook::keepTip(ui::ToolTipWindow& window) {
  // Drops references to windows already gone, so the list does not grow with every tip opened
  // while the menu is up.
  std::erase_if(tips_, [](const platform::Ref<ui::ToolTipWindow>& tip) { return !tip; });
  tips_.emplace_back(window);
}

void FrameLook::clear() {
  // The tips lie on the stage, above the menu: one whose finger never lifted would stay.
  for (const platform::Ref<ui::ToolTipWindow>& tip : tips_) {
    // A window can still exist after it was taken off the stage, so removed() is asked as well as
    // the reference.
    if (ui::ToolTipWindow* window = tip.get(); window && !window->removed()) window->removeSelf();
  }
  tips_.clear();
  // Only the references go; the groups are not removed here. From now on background() and
  // resultLayer() answer null.
  background_.reset();
  resultLayer_.reset();
}

}  // namespace vostrel::overlays
