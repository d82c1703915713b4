/*
 * Draws one row for each boost, keeps the rows in step with the time left, and carries a tap
 * through to a purchase. onCreate builds the frame, the backdrop, the rank-up part and the rows,
 * then renews the rows; onSecond repeats that renewal. A tap passes through tapRow, buy and
 * bought, and the dialog and the purchase call back only while lifetime_ still stands. rows_ is
 * what the steps share: buildRow fills it, and renewRows reads its references and updates its
 * marks.
 */
#include "overlays/agency/agency_lounge_overlay.hpp"

#include <string>
#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "fx/reward_popups.hpp"
#include "model/agency.hpp"
#include "overlays/agency/agency_alerts.hpp"
#include "overlays/agency/section_benefits.hpp"
#include "overlays/mission_lists/list_looks.hpp"
#include "platform/filters/filter.hpp"
#include "ui/layout.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

// Places in a row are measured from its centre, so its left end is at -225 and the label starts at
// 10 - 225 = -215.
constexpr double kRowHalfWidth = 225;
constexpr double kLabelLeft = 10;  // from the row's left end
constexpr double kLabelSize = 16;
constexpr double kIconX = 15;      // from the row's centre
constexpr double kIconSize = 40;
constexpr double kTextLeft = 45;   // from the row's centre
constexpr double kTextGap = 8;     // each text this far above or below the row's middle
constexpr double kRemainSize = 12;
constexpr double kPriceSize = 10;
constexpr double kBackdropSize = 250;

// The white variant is the picture for the shadow. The plain name serves the coloured icon and,
// after a purchase, the gain effect.
std::string iconName(const LoungeBoost& boost, bool white = false) {
  return "boost-" + std::string(boost.name) + (white ? "-white" : "");
}

platform::Text& rowText(platform::Group& into, const std::string& words, double size, double x,
                        double y) {
  auto& text = into.add<platform::Text>(
      platform::TextOptions{.text = words, .font = std::string(fonts().text), .fontSize = size});
  text.anchorX = 0;
  text.x = x;
  text.y = y;
  return text;
}

// Hidden, the shadow keeps its place but draws nothing.
void showShadow(platform::Image& dark, bool shown) {
  dark.setFillColor(hexColor(colors::black, shown ? 1.0 : 0.0));
  dark.blendMode = shown ? platform::BlendMode::Multiply : platform::BlendMode::Normal;
}

}  // namespace

// The base is initialised before the members, so it reads uses.context before uses is moved away.
AgencyLoungeOverlay::AgencyLoungeOverlay(AgencyLoungeUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

// Without a record this gives an empty object, so callers can look for a key without testing for
// null first.
Json AgencyLoungeOverlay::params() const {
  const OverlayParamsRef& record = overlayParams();
  return record ? record->data : Json::object();
}

void AgencyLoungeOverlay::onCreate(const platform::SceneParams&) {
  buildFrame({.title = L(kTitle)});
  // Without a record only the frame stands: rankUp_ stays null and the rows' references stay
  // empty, which renewRows allows for by testing each before use.
  if (!overlayParams()) return;
  const Json record = params();
  shadeBackdrop(*windowView, uses_.context.assets, "lounge", kBackdropSize, kBackdropSize, originX,
                originY);

  rankUp_ = std::make_unique<SectionRankUp>(
      *this, uses_.context.ui, sectionRankUpSpec(kSection, game().getAgencyRecord(), record));
  displayCash();

  // The array counts from 0 and the slots from 1, so kLoungeBoosts[0] lands in slot 1.
  for (std::size_t slot = 0; slot < rows_.size(); ++slot) {
    rows_[slot].boost = kLoungeBoosts[slot];
    buildRow(rows_[slot], slot + 1);
  }
  // buildRow leaves each row dark with the text for 0 left, so this first renewal shows the true
  // state without waiting for the next second.
  renewRows();
  if (SectionRankUp::askedAtCreation(record)) rankUp_->start();
}

void AgencyLoungeOverlay::buildRow(Row& row, std::size_t slot) {
  assets::AssetManager& assets = uses_.context.assets;
  platform::Group& content = scrollView->content();
  auto& left = content.add<platform::Group>();
  listLabel(left, boostRowLabel(row.boost), kLabelSize, colors::white).x =
      kLabelLeft - kRowHalfWidth;

  auto& right = content.add<platform::Group>();
  auto& dark = assets.newImageRect(right, assets::AssetClass::Icons, iconName(row.boost, true),
                                   kIconSize, kIconSize);
  dark.x = kIconX;
  dark.setFilter(platform::Filter(platform::FilterKind::Blur));
  showShadow(dark, true);
  auto& colour = assets.newImageRect(right, assets::AssetClass::Icons, iconName(row.boost),
                                     kIconSize, kIconSize);
  colour.x = kIconX;
  colour.alpha = kDarkAlpha;
  auto& remain = rowText(right, remainText(0), kRemainSize, kTextLeft, -kTextGap);
  rowText(right, priceText(), kPriceSize, kTextLeft, kTextGap)
      .setFillColor(hexColor(colors::white));

  // The tap handler keeps its own copy of the boost, so it does not depend on the Row it was built
  // from.
  const LoungeBoost boost = row.boost;
  row.row = makeScrollButton(std::nullopt, ui::getVerticleSlot(static_cast<double>(slot)), &left,
                             &right, [this, boost](const platform::TouchEvent&) { tapRow(boost); });
  row.dark = dark;
  row.colour = colour;
  row.remain = remain;
  // With renewed cleared, the next renewal sets the icons even for a boost that is not running,
  // which would otherwise look unchanged against running = false.
  row.running = false;
  row.renewed = false;
}

void AgencyLoungeOverlay::onSecond(const platform::TimerEvent&) { renewRows(); }

void AgencyLoungeOverlay::renewRows() {
  platform::Tweens& tweens = runtime().tweens();
  for (Row& row : rows_) {
    const std::int64_t left = game().getBoost(row.boost.kind);
    const bool running = left > 0;
    // A fade restarted every second would never arrive: the icons move only on a change.
    if (!row.renewed || running != row.running) {
      if (platform::Image* colour = row.colour.get()) {
        // A change can come while the last fade is still under way, so that one is cancelled
        // before the new one starts and the two do not both drive the alpha.
        tweens.cancel(*colour);
        tweens.to(*colour, {{platform::Property::Alpha, running ? kLitAlpha : kDarkAlpha}},
                  {.time = kIconFadeMs});
      }
      // The shadow switches at once, while the coloured icon takes kIconFadeMs to reach its new
      // alpha.
      if (platform::Image* dark = row.dark.get()) showShadow(*dark, !running);
    }
    row.running = running;
    row.renewed = true;
    if (platform::Text* remain = row.remain.get()) {
      // The text and its colour follow the time left, so they are set at every renewal and not
      // only on a change.
      const RemainLook look = remainLook(left);
      remain->setText(remainText(left));
      remain->setFillColor(hexColor(look.colour, look.alpha));
    }
  }
}

// Asks the game for each boost instead of reading the rows' running marks, which date from the
// last renewal, and stops at the first with no time left.
bool AgencyLoungeOverlay::isAllBoostUnlocked() const {
  for (const LoungeBoost& boost : kLoungeBoosts) {
    if (game().getBoost(boost.kind) <= 0) return false;
  }
  return true;
}

void AgencyLoungeOverlay::tapRow(const LoungeBoost& boost) {
  ui::Ui& ui = uses_.context.ui;
  const Json record = params();
  // A record without "exclude" passes an empty value on to loungeTap.
  const Json exclude = record.contains("exclude") ? record["exclude"] : Json();
  // The time left and the cash are read at the moment of the tap, so the choice does not rest on
  // what the row last showed.
  switch (loungeTap(boost.kind, exclude, game().getBoost(boost.kind), game().getCash())) {
    case LoungeTap::AlreadyBoosted:
      ui.alert(L(kAlreadyPepBoostedText));
      return;
    case LoungeTap::NotEnoughCash:
      ui.alert(L(kNotEnoughCashText));
      return;
    case LoungeTap::Ask:
      ui.confirm(buyQuestion(boost, game().getCash()),
                 [this, boost, alive = lifetime_.watch()](bool ok) {
                   if (ok && alive.alive()) buy(boost);
                 });
      return;
  }
}

// The answer's handler holds the boost by copy, since the reference passed in need not outlast
// this call.
void AgencyLoungeOverlay::buy(const LoungeBoost& boost) {
  game().buyBoost(boost.kind, kPepBoostPrice,
                  [this, boost, alive = lifetime_.watch()](const std::string& err, const Json& result) {
                    if (alive.alive()) bought(boost, err, result);
                  });
}

void AgencyLoungeOverlay::bought(const LoungeBoost& boost, const std::string& err,
                                 const Json& result) {
  ui::Ui& ui = uses_.context.ui;
  if (!err.empty()) {
    // Hero picks the fallback words: without a refusal key the player reads
    // kHeroRequestFailedText. The refresh waits for the alert to close and takes a watch of its
    // own, because the Lounge may go while the alert is up.
    alertFailure(ui, FailedRequest::Hero, result, [this, alive = lifetime_.watch()] {
      if (alive.alive()) refresh();
    });
    return;
  }
  // The row is not touched here; the next onSecond reads the boost's time and lights it.
  fx::gainIcon(uses_.context.effects, ui, {.icon = iconName(boost)});
  updateCash();
  game().challenge().unlockLoungBoostDailyChallenge(Json(boost.kind));
}

// The factory holds uses by copy, because the reference ends with this call while the registry
// keeps the factory for later showings.
void registerAgencyLounge(nav::ScreenRegistry& screens, const AgencyLoungeUses& uses) {
  screens.add(kAgencyLoungeName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<AgencyLoungeOverlay>(uses); });
}

}  // namespace vostrel::overlays
