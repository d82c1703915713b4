/*
 * Fills the section's screen once, at creation: frame, shaded backdrop, cash, rank-up, four rows
 * and sometimes a told story. Figures come from game(), while the overlay parameters decide
 * whether the rank-up starts at once. Each unlocked row is handed a closure that opens another
 * overlay with its own parameters; buildRow and rowText draw the rows and leave their texts in
 * rows_. Without overlay parameters only the frame is built, so rankUp_ stays null and the rows
 * stay unset.
 */
#include "overlays/workshop/intelligence_overlay.hpp"

#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "model/agency.hpp"
#include "overlays/agency/section_benefits.hpp"
#include "overlays/battle/story_telling.hpp"
#include "overlays/mission_lists/list_looks.hpp"
#include "overlays/roster/training_room_overlay.hpp"
#include "ui/layout.hpp"
#include "util/util_format.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr int kNarrator = 20;
constexpr const char* kIntroLine = "This is Intelligence faciltiy";
constexpr const char* kSecondLine =
    "we use the Intelligence collected to improve Radar search results and to increase local "
    "influence";
constexpr const char* kEarningsAction = "earnings";
constexpr double kBackdropSide = 250;
constexpr double kRowHalfWidth = 225;
constexpr double kTextLeft = 12;  // from the row's left end
constexpr double kTitleSize = 20;
constexpr double kTitleY = -7;
constexpr double kSubtitleSize = 10;
constexpr double kSubtitleY = 13;
constexpr double kIconX = 190;  // from the row's centre
constexpr double kIconSide = 48;
constexpr double kNarrowIconWidth = 32;  // the leaderboards icon
constexpr double kLockedAlpha = 0.5;

// Adds one line of text to a row's left group. The anchor at 0 makes x the text's left edge, and x
// is counted from the row's centre: 12 - 225 = -213, which is 12 inside the left end whatever the
// length of the words.
platform::Text& rowText(platform::Group& into, const std::string& words, std::string_view font,
                        double size, double y, double alpha) {
  auto& text = into.add<platform::Text>(
      platform::TextOptions{.text = words, .font = std::string(font), .fontSize = size});
  text.anchorX = 0;
  text.x = kTextLeft - kRowHalfWidth;
  text.y = y;
  text.setFillColor(hexColor(colors::white, alpha));
  return text;
}

}  // namespace

// The amount passes through double for the formatter, which keeps whole numbers exact up to 2^53.
std::string incomeSubtitle(std::int64_t dailyIncome) {
  return L(kIncomeSubtitle, Json{{"cash", util::formatCash(static_cast<double>(dailyIncome))}});
}

IntelligenceOverlay::IntelligenceOverlay(IntelligenceUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

// Gives an empty object when the parameters are absent or hold something other than an object, so
// callers can look up fields without testing first.
Json IntelligenceOverlay::params() const {
  const OverlayParamsRef& record = overlayParams();
  return record && record->data.is_object() ? record->data : Json::object();
}

void IntelligenceOverlay::onCreate(const platform::SceneParams&) {
  buildFrame({.title = L(kIntelligenceTitle)});
  if (!overlayParams()) return;
  const Json record = params();
  shadeBackdrop(*windowView, uses_.context.assets, kIntelligenceSection, kBackdropSide,
                kBackdropSide, originX, originY);
  displayCash();
  // Held in a member because it works on this overlay after onCreate has returned. It must exist
  // before the next line, which may start it straight away.
  rankUp_ = std::make_unique<SectionRankUp>(
      *this, uses_.context.ui,
      sectionRankUpSpec(kIntelligenceSection, game().getAgencyRecord(), record));
  if (SectionRankUp::askedAtCreation(record)) rankUp_->start();

  // Makes the touch action of a row. The data is moved into the action and stays there, so each
  // touch builds fresh parameters from it; the name is kept as a bare pointer and so has to be a
  // constant that outlives the row.
  const auto open = [this](const char* name, Json data) {
    return [this, name, data = std::move(data)] { changeOverlay(name, makeOverlayParams(data)); };
  };
  buildRow(rows_[0], 1,
           {L(kIncomeTitle), incomeSubtitle(game().calculateTotalEarnings()), "cash", false,
            open(kTrainingRoomName, Json{{"action", kEarningsAction}})});
  buildRow(rows_[1], 2,
           {L(kLocalRankingTitle), L(kLocalRankingSubtitle), "base", false,
            open(kAgencyRankingName, Json{{"action", "local"}})});
  buildRow(rows_[2], 3,
           {L(kDailyRankingTitle), L(kDailyRankingSubtitle), "leaderboards", false,
            open(kAgencyRankingName, Json{{"action", "global"}})});
  // The locked row gets an empty action, which buildRow's handler has to allow for.
  buildRow(rows_[3], 4, {L(kCustomisationTitle), L(kCustomisationSubtitle), "radar", true, {}});

  // Asked last, once all the rows stand, so the story is told over a finished screen.
  if (game().doOnceTutorial(kIntelligenceTutorial)) {
    const OverlayContext& context = uses_.context;
    tellStory({.game = &game(),
               .ui = &context.ui,
               .effects = &context.effects,
               .kit = context.kit,
               .visit = watch()},
              kNarrator, true, {kIntroLine, kSecondLine});
  }
}

// Builds one row from a left group with the two texts and a right group with the icon, then joins
// them into a button at the given slot. Slots are counted from 1 here, while rows_ is counted from
// 0. Locking only dims the texts to half alpha; the icon keeps its full strength, and what stops
// the touch is the empty action.
void IntelligenceOverlay::buildRow(Row& row, std::size_t slot, RowSpec spec) {
  platform::Group& content = scrollView->content();
  auto& left = content.add<platform::Group>();
  const double alpha = spec.locked ? kLockedAlpha : 1;
  row.title = rowText(left, spec.title, fonts().calculator, kTitleSize, kTitleY, alpha);
  row.subtitle = rowText(left, spec.subtitle, fonts().text, kSubtitleSize, kSubtitleY, alpha);
  auto& right = content.add<platform::Group>();
  // Compared as a string_view so that the characters count and not the pointers. The leaderboards
  // icon comes out 32 by 48, the others 48 by 48.
  const bool narrow = std::string_view(spec.icon) == "leaderboards";
  uses_.context.assets
      .newImageRect(right, assets::AssetClass::Icons, spec.icon,
                    narrow ? kNarrowIconWidth : kIconSide, kIconSide)
      .x = kIconX;
  row.row = makeScrollButton(std::nullopt, ui::getVerticleSlot(static_cast<double>(slot)), &left,
                             &right, [tap = std::move(spec.tap)](const platform::TouchEvent&) {
                               // Calling an empty std::function throws, so a touch on the locked
                               // row must end here.
                               if (tap) tap();
                             });
}

void registerIntelligence(nav::ScreenRegistry& screens, const IntelligenceUses& uses) {
  screens.add(kIntelligenceName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<IntelligenceOverlay>(uses); });
}

}  // namespace vostrel::overlays
