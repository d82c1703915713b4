/*
 * Lays out the title's fixed texts and the maker's logo in one group and keeps pointers to them
 * for the accessors. The constructor works from the screen's edges: down from the top right for
 * the support link, the version and the id, and up from the bottom for the disclaimer and then the
 * note, which needs the disclaimer's measured bounds. After that only the id label changes,
 * through setPlayerId, which builds its text with the same playerIdText as the constructor.
 */
#include "scenes/title/system_strip.hpp"

#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "platform/json.hpp"
#include "ui/animations.hpp"

namespace vostrel::scenes::title {
namespace {

constexpr double kLineSpacing = 1.2;  // a label's height for its font size

platform::Text& label(platform::Group& group, std::string text, std::string_view font, double size,
                      std::uint32_t colour, platform::TextAlign align, double width = 0) {
  auto& made = group.add<platform::Text>(platform::TextOptions{
      .text = std::move(text), .font = std::string(font), .fontSize = size, .width = width,
      .align = align});
  made.setFillColor(hexColor(colour));
  return made;
}

// Right-aligned, its right edge at x.
platform::Text& rightLabel(platform::Group& group, std::string text, double size,
                           std::uint32_t colour, double x, double y) {
  platform::Text& made =
      label(group, std::move(text), fonts().calculator, size, colour, platform::TextAlign::Right);
  // With the anchor on the right edge, a longer id put in later grows to the left and keeps its
  // distance from the screen's edge.
  made.anchorX = 1;
  made.x = x;
  made.y = y;
  return made;
}

}  // namespace

std::string playerIdText(std::int64_t playerId) {
  return L("TOP Agent Id: %(playerId)d", platform::Json{{"playerId", playerId}});
}

// A disclaimer whose top edge is at 290 puts the note at 280; more wrapped lines raise that edge
// and the note with it.
double internetNoteY(const platform::Bounds& disclaimer) {
  return disclaimer.yMin - SystemStrip::kNoteAboveDisclaimer;
}

SystemStrip::SystemStrip(ui::Ui& ui, platform::Group& parent, const platform::Bounds& screen,
                         const std::string& version, std::int64_t playerId, SystemStripTaps taps) {
  group_ = &parent.add<platform::Group>();
  group_->name = "systemStrip";

  makerLogo_ = &ui.services().assets.newImageRect(*group_, assets::AssetClass::Logo,
                                                  "dorvex-256-white", kMakerLogoSize, kMakerLogoSize);
  makerLogo_->x = screen.xMin + kMakerLogoSize / 2;
  makerLogo_->y = screen.yMin + kMakerLogoSize / 2;
  // The callback is moved into the handler, which outlives the taps argument. An unset one is
  // skipped, since calling an empty std::function throws.
  ui.touchable(*makerLogo_, {.onClick = [maker = std::move(taps.maker)](const platform::TouchEvent&) -> ui::TouchAnswer {
                 if (maker) maker();
                 return true;
               }});

  const double right = screen.xMax - kMargin;
  const double supportY = screen.yMin + kMargin + kSupportSize * kLineSpacing / 2;
  support_ = &rightLabel(*group_, L("TOP Info") + " >", kSupportSize, colors::yellow, right, supportY);
  ui.touchable(*support_, {.onClick = [support = std::move(taps.support)](const platform::TouchEvent&) -> ui::TouchAnswer {
                 if (support) support();
                 return true;
               }});
  // The centres lie half of each line's height apart, so the lines meet without overlap: with yMin
  // 0 the support link is centred at 18, the version at 37.2 and the id at 51.6.
  const double versionY = supportY + (kSupportSize + kLabelSize) * kLineSpacing / 2;
  version_ = &rightLabel(*group_, L("TOP Version : %(version)s", platform::Json{{"version", version}}),
                         kLabelSize, colors::white, right, versionY);
  playerId_ = &rightLabel(*group_, playerIdText(playerId), kLabelSize, colors::white, right,
                          versionY + kLabelSize * kLineSpacing);

  disclaimer_ = &label(*group_, kDisclaimer, fonts().text, kDisclaimerSize, colors::white,
                       platform::TextAlign::Center, kDisclaimerWidth);
  disclaimer_->x = screen.centre().x;
  disclaimer_->y = screen.yMax - kDisclaimerAboveBottom;
  note_ = &label(*group_, L(kInternetNote), fonts().calculator, kNoteSize, colors::white,
                 platform::TextAlign::Center);
  note_->x = screen.centre().x;
  note_->y = internetNoteY(disclaimer_->contentBounds());

  ui::makeNeon(ui.services().runtime.tweens(), *group_, ui.services().random);
}

void SystemStrip::setPlayerId(std::int64_t playerId) { playerId_->setText(playerIdText(playerId)); }

}  // namespace vostrel::scenes::title
