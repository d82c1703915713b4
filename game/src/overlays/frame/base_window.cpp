// The frame's window: background, layers, borders, bars, title and close
// button, back to front, all in one group so that `empty` hides the lot.
#include <string>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/frame/base.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/easing.hpp"
#include "platform/runtime.hpp"
#include "platform/tween.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kAboveCentre = 5;  // the window sits this far above the screen's centre

constexpr double kPanelAlpha = 0.8;
constexpr double kGrungeAlpha = 0.5, kFilterAlpha = 0.5;

// The scroll area reaches 4 past the window's left edge and 10 past its right, and starts
// below the title bar; its mask is stretched wide and moved to match.
constexpr double kScrollOverhang = 4, kScrollExtraWidth = 14, kScrollBelowTop = 23;
constexpr double kMaskScaleX = 3, kMaskScaleY = 1.05, kMaskX = -5, kMaskY = -25;

constexpr double kBorderWidth = 2;
constexpr double kGlowAlpha = 0.7;
constexpr double kGlowLoopMs = 3000;

constexpr double kTitleBarHeight = 45;
constexpr double kBottomBarHeight = 40;
constexpr double kBarWidth = 448;
constexpr double kBarInset = 2;  // the bars' outer edges lie just inside the border

constexpr double kTitleSize = 28, kTitleBoxWidth = 430, kTitleBoxHeight = 32;
constexpr double kTitleBelowTop = 25;
constexpr double kTitleStartYScale = 0.1;  // a thin line that opens up
constexpr double kTitleDelayMs = 300;
constexpr double kTitleGrowMs = 100;

constexpr double kButtonSize = 45;
constexpr double kButtonAboveBottom = 20;
constexpr double kButtonAlpha = 0.7;

platform::Rect& outline(platform::Group& into, double width, double height, platform::Color c) {
  auto& rect = into.add<platform::Rect>(width, height);
  rect.setFillColor(hexColor(colors::black, 0.0));
  rect.strokeWidth = kBorderWidth;
  rect.setStrokeColor(c);
  return rect;
}

}  // namespace

void Overlay::buildWindow(const FrameOptions& options) {
  const platform::Bounds screen = runtime().screenBounds();
  originX = screen.width() / 2;
  originY = screen.height() / 2 - kAboveCentre;
  width = kWidth;
  height = kHeight;
  const double cx = originX, cy = originY;
  const double l = cx - kWidth / 2, t = cy - kHeight / 2, b = cy + kHeight / 2;
  assets::AssetManager& assets = context_.assets;

  window_ = &view().add<platform::Group>();
  window_->name = "overlayWindow";
  platform::Group& w = *window_;

  auto& background = w.add<platform::Rect>(kWidth, kHeight);
  background.setFillColor(hexColor(colors::purplePanel, kPanelAlpha));
  background.x = cx;
  background.y = cy;

  auto& grunge = assets.newImageRect(w, assets::AssetClass::Base, "grunge", kWidth, kHeight);
  grunge.x = cx;
  grunge.y = cy;
  grunge.xScale = -1;  // mirrored left to right
  grunge.alpha = kGrungeAlpha;

  auto& filter = assets.newImageRect(w, assets::AssetClass::Base, "filter", kWidth, kHeight);
  filter.x = cx;
  filter.y = cy;
  filter.alpha = kFilterAlpha;
  filter.blendMode = platform::BlendMode::Multiply;

  windowView = &w.add<platform::Group>();

  // The mask hides the rows that scroll past the window's bottom edge; without its picture the
  // scroll area itself stops at that edge.
  auto mask = assets.newMask(assets::AssetClass::Masks, "overlayMask");
  const double scrollHeight = mask ? kHeight : kHeight - kScrollBelowTop;
  static const platform::ScrollViewStyle kScrollStyle{};
  scrollView = &w.add<platform::ScrollView>(runtime(), kScrollStyle,
                                            platform::ScrollViewOptions{.width = kWidth + kScrollExtraWidth,
                                                                        .height = scrollHeight,
                                                                        .horizontal = false,
                                                                        .vertical = true,
                                                                        .bounces = true,
                                                                        .backgroundHidden = true});
  scrollView->x = l - kScrollOverhang;
  scrollView->y = t + kScrollBelowTop;
  if (mask) {
    scrollView->setMask(std::move(mask));
    scrollView->maskScaleX = kMaskScaleX;
    scrollView->maskScaleY = kMaskScaleY;
    scrollView->maskX = kMaskX;
    scrollView->maskY = kMaskY;
  }

  underFrame = &w.add<platform::Group>();

  auto& border = outline(w, kWidth, kHeight, hexColor(colors::purple));
  border.x = cx;
  border.y = cy;
  auto& glow = outline(w, kWidth, kHeight, hexColor(colors::yellow, kGlowAlpha));
  glow.x = cx;
  glow.y = cy;
  // Fades to nothing and back; the scene's end cancels it with the view.
  runtime().tweens().to(
      glow, {{platform::Property::Alpha, 0}},
      {.time = kGlowLoopMs, .easing = platform::easing::continuousLoop, .iterations = 0});

  if (!options.title.empty()) {
    auto& bar =
        assets.newImageRect(w, assets::AssetClass::Base, "grungeBar2", kBarWidth, kTitleBarHeight);
    bar.yScale = -1;  // flipped, so its bottom edge (the anchor) lies at the top
    bar.anchorY = 1;
    bar.x = cx;
    bar.y = t + kBarInset;
  }
  auto& bottomBar =
      assets.newImageRect(w, assets::AssetClass::Base, "grungeBar2", kBarWidth, kBottomBarHeight);
  bottomBar.anchorY = 1;
  bottomBar.x = cx;
  bottomBar.y = b - kBarInset;

  buildTitle(options.title);
  buildCloseButton();
  window_->isVisible = !options.empty;
}

void Overlay::buildTitle(const std::string& title) {
  titleText_ = title;
  const bool japanese = i18n::texts().getLanguage() == "ja";
  auto& text = window_->add<platform::Text>(
      platform::TextOptions{.text = title,
                            .font = std::string(japanese ? fonts().text : fonts().calculator),
                            .fontSize = kTitleSize,
                            .width = kTitleBoxWidth,
                            .height = kTitleBoxHeight,
                            .align = platform::TextAlign::Center});
  text.x = originX;
  text.y = originY - kHeight / 2 + kTitleBelowTop;
  // Switches on like a display once the window has faded in, then flickers.
  text.yScale = kTitleStartYScale;
  text.alpha = 0;
  platform::Tweens& tweens = runtime().tweens();
  tweens.to(text, {{platform::Property::YScale, 1}, {platform::Property::Alpha, 1}},
            {.time = kTitleGrowMs,
             .delay = kTitleDelayMs,
             .easing = platform::easing::inQuad,
             .onComplete = [&tweens, &draws = random()](platform::DisplayObject& shown) {
               ui::makeNeon(tweens, shown, draws);
             }});
}

void Overlay::buildCloseButton() {
  assets::AssetManager& assets = context_.assets;
  closeButton_ = &window_->add<platform::Group>();
  closeButton_->name = "closeButton";
  closeButton_->x = originX;
  closeButton_->y = originY + kHeight / 2 - kButtonAboveBottom;
  auto& glow = assets.newImageRect(*closeButton_, assets::AssetClass::Icons, "x-button",
                                   kButtonSize, kButtonSize);
  glow.setFilter(platform::Filter(platform::FilterKind::Blur));
  closeGlow_ = &glow;
  flickerCloseGlow(true);
  auto& icon = assets.newImageRect(*closeButton_, assets::AssetClass::Icons, "x-button",
                                   kButtonSize, kButtonSize);
  icon.setFillColor(hexColor(colors::yellow, kButtonAlpha));

  closeTouch_ = context_.ui.touchable(
      *closeButton_,
      {.onClick = [this](const platform::TouchEvent&) -> ui::TouchAnswer {
         onCloseTapped();
         return true;
       },
       .onFocus = [this](const platform::TouchEvent&, bool began) -> ui::TouchAnswer {
         // Lit and steady while pressed.
         flickerCloseGlow(!began);
         return std::nullopt;
       }});
}

void Overlay::flickerCloseGlow(bool on) {
  if (!closeGlow_) return;
  platform::Tweens& tweens = runtime().tweens();
  tweens.cancel(*closeGlow_);
  closeGlow_->alpha = on ? 0 : 1;
  if (on) ui::makeNeon(tweens, *closeGlow_, random());
}

void Overlay::onCloseTapped() {
  if (isOpening || closedByButton_) return;
  done();
  closedByButton_ = true;
}

}  // namespace vostrel::overlays
