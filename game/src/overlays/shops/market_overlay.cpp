/*
 * Shows a shop's listing row by row and leads on to the cash shop, the shed and the purchase of an
 * item. onCreate uses the listing kept in the parameters or fetches one through requestListing;
 * both ways meet in showListing, which fills items_ and starts the timer that calls revealRow. Row
 * numbers run from 0 over the whole list, so item n of items_ stands in row n + 1. isOpening is
 * set from the first row to the last.
 */
#include "overlays/shops/market_overlay.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/i18n.hpp"
#include "fx/arrow.hpp"
#include "overlays/battle/story_telling.hpp"
#include "overlays/shed/shed_mode.hpp"
#include "overlays/shed/shed_units.hpp"
#include "overlays/shops/cash_shop_overlay.hpp"
#include "overlays/shops/market_rows.hpp"
#include "ui/layout.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr const char* kShopIdKey = "shopId";
constexpr const char* kShopNameKey = "shopName";
constexpr std::size_t kRowsAroundItems = 2;  // the V-Change Center and "Sell Surplus"

}  // namespace

ItemMarketOverlay::ItemMarketOverlay(ItemMarketUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

// Needs overlayParams() to be non-null. Data that is not an object is replaced in place by an
// empty one, so that a listing written through the returned reference stays in the overlay's
// parameters.
Json& ItemMarketOverlay::params() const {
  Json& data = overlayParams()->data;
  if (!data.is_object()) data = Json::object();
  return data;
}

std::string ItemMarketOverlay::title() const {
  // Reads the parameters without params(), because onCreate asks for the title before it has
  // checked that there are any.
  const OverlayParamsRef shown = overlayParamsOf(*this);
  if (shown && shown->data.is_object()) {
    const auto name = shown->data.find(kShopNameKey);
    if (name != shown->data.end() && name->is_string() && !name->get<std::string>().empty())
      return L(name->get<std::string>());
  }
  return L(kDefaultTitle);
}

void ItemMarketOverlay::onCreate(const platform::SceneParams&) {
  // showListing appends to items_, so a rebuild has to start from an empty list.
  items_.clear();
  isOpening = false;
  buildFrame({.title = title()});
  if (!overlayParams()) return;
  displayCash();
  metric_ = shedMetric(game());
  if (isMarketListing(params().value(kListingKey, Json()))) {
    showListing();
  } else {
    requestListing();
  }
}

void ItemMarketOverlay::onEnter(const platform::SceneParams&) {
  // The parameters are checked first, so that without them the once-only tutorial flag is not even
  // asked.
  if (overlayParams() && game().doOnceTutorial(kTutorialFlag)) startTutorial();
}

void ItemMarketOverlay::requestListing() {
  const Json shopId = params().value(kShopIdKey, Json());
  game().marketView(shopId, [this, alive = watch()](const std::string& err, const Json& result) {
    // The order matters: overlayParams() belongs to the overlay and may be called only once the
    // watch has shown that it is alive.
    if (!alive.alive() || !overlayParams()) return;
    if (!err.empty() || !isMarketListing(result)) {
      // A failed request and an answer that is no listing end alike: the market closes once the
      // alert is answered.
      uses_.context.ui.alert(ui::Message(L(kListingFailedText)), [this, alive](bool) {
        if (alive.alive()) done();
      });
      return;
    }
    // Stored first, because showListing reads the listing from the parameters and a later build
    // finds it there.
    params()[kListingKey] = result;
    showListing();
  });
}

void ItemMarketOverlay::showListing() {
  for (ItemRecord& item : marketItems(game(), params()[kListingKey])) {
    ItemRow row;
    row.item = std::move(item);
    items_.push_back(std::move(row));
  }
  // The first row at once, the others on one repeating timer, which keeps the 50 ms rhythm
  // whatever the frame times.
  isOpening = true;
  revealRow(0);
  const std::size_t rows = items_.size() + kRowsAroundItems;
  // With 3 items there are 5 rows: row 0 is already shown, and the timer fires 4 times with counts
  // 1 to 4, the last of which clears isOpening. An empty listing still has 2 rows, so the timer
  // always fires at least once.
  runtime().timers().start(
      kRowGapMs,
      [this, rows](const platform::TimerEvent& event) {
        const auto index = static_cast<std::size_t>(event.count);
        revealRow(index);
        if (index + 1 >= rows) isOpening = false;
      },
      static_cast<int>(rows - 1), watch());
}

platform::Group& ItemMarketOverlay::revealRow(std::size_t index) {
  platform::Group& content = scrollView->content();
  const double slot = ui::getVerticleSlot(static_cast<double>(index + 1));
  if (index == 0) {
    platform::Group& part = vChangeRowPart(content, uses_.context.assets, runtime().tweens());
    vChangeRow_ = makeScrollButton(std::nullopt, slot, &part, nullptr,
                                   [this](const platform::TouchEvent&) {
                                     changeOverlay(kShopCashName);
                                   });
    return fadeIn(*vChangeRow_.get());
  }
  // With 3 items, rows 1 to 3 are items and row 4 is past them, which makes it "Sell Surplus".
  if (index > items_.size()) {
    platform::Group& part = sellSurplusRowPart(content, uses_.context.assets);
    sellSurplusRow_ = makeScrollButton(
        std::nullopt, slot, &part, nullptr, [this](const platform::TouchEvent&) {
          changeOverlay(kShedName, makeOverlayParams(Json{{"action", kShedSellAction}}));
        });
    return fadeIn(*sellSurplusRow_.get());
  }
  ItemRow& shown = items_[index - 1];
  platform::Runtime& rt = runtime();
  shown.parts =
      buildItemRow({.assets = uses_.context.assets, .tweens = rt.tweens(), .timers = rt.timers()},
                   content, shown.item,
                   {.showPrice = true,
                    .metric = metric_,
                    .showWearer = false,
                    .label = marketLabel(shown.item, game().canBuyItem(shown.item))});
  // The handler keeps the row number and looks the item up at the tap; the range check keeps it
  // inside items_ should the list have become shorter.
  shown.row = makeScrollButton(std::nullopt, slot, shown.parts.left, shown.parts.right,
                               [this, index](const platform::TouchEvent&) {
                                 if (index <= items_.size()) purchase(items_[index - 1].item);
                               });
  return fadeIn(*shown.row.get());
}

platform::Group& ItemMarketOverlay::fadeIn(platform::Group& row) {
  row.alpha = 0;
  // The fade lasts two row gaps, 100 ms against 50, so a row is still fading in when the next one
  // appears.
  runtime().tweens().to(row, {{platform::Property::Alpha, 1}}, {.time = kRowFadeMs});
  return row;
}

void ItemMarketOverlay::startTutorial() {
  const OverlayContext& context = uses_.context;
  tellStory({.game = &game(),
             .ui = &context.ui,
             .effects = &context.effects,
             .kit = context.kit,
             .visit = watch()},
            kTutorialSpeaker, true, {"shopMarket:10", "shopMarket:20", "shopMarket:30"},
            [this] {
              // Where the V-Change Center row stands, shown yet or not.
              const platform::Group* row = vChangeRow_.get();
              // A row that exists gives its real centre; otherwise the point is worked out from
              // slot 1, the one revealRow gives to row 0. Both are content coordinates, which the
              // arrow needs turned into the view's own.
              const platform::Point at =
                  row ? row->contentBounds().centre()
                      : scrollView->content().localToContent(
                            {originX, ui::getVerticleSlot(1)});
              const platform::Point local = view().contentToLocal(at);
              fx::arrow(uses_.context.effects, view(), local.x, local.y, kTutorialArrowText);
            });
}

void registerItemMarket(nav::ScreenRegistry& screens, const ItemMarketUses& uses) {
  // The factory keeps a copy of uses, so markets can be made after the caller's own has gone.
  screens.add(kShopMarketName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<ItemMarketOverlay>(uses); });
}

}  // namespace vostrel::overlays
