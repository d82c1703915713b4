/*
 * Builds one row per arc in the order storyLineOrder gives, with a closing row beneath, and leads
 * a touch through the tutorial cards to either an explanation or a store purchase. Control runs
 * through showCards, answer, purchase and purchased, joined by callbacks that may come long after
 * the touch. Each of those callbacks therefore holds its own copy of what it needs and a watch on
 * lifetime_, which is tested before the overlay is used. Whether an arc is premium is read from
 * the arc again wherever it matters.
 */
#include "overlays/shops/story_line_shop_overlay.hpp"

#include <memory>
#include <optional>
#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "fx/tutorial_cards.hpp"
#include "overlays/shops/story_line_order.hpp"
#include "ui/layout.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr double kRowHalfWidth = 225;
// The row runs from -225 to 225 around its centre, so the text starts at -215.
constexpr double kTextLeft = 10 - kRowHalfWidth;  // from the row's centre
constexpr double kNameSize = 18;
constexpr double kBannerWidth = 320;
constexpr double kBannerHeight = 48;
// The banner's middle is 225 - 160 = 65, so it spans -95 to 225 and ends flush with the row. The
// hint starts 110 in from the banner's left edge, at 15.
constexpr double kBannerX = kRowHalfWidth - kBannerWidth / 2;
constexpr double kHintLeft = kRowHalfWidth - kBannerWidth + 110;
constexpr double kHintSize = 12;
constexpr double kLabelRight = kRowHalfWidth - 10;
constexpr double kLabelSize = 10;
constexpr double kArrivingSize = 13;

// A missing or non-text field reads as empty, so an incomplete arc still gets its row.
std::string textOf(const Json& record, const char* key) {
  const auto found = record.find(key);
  return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The ids 7 and "7" both give "7"; a missing id or one of another type gives empty text.
std::string arcIdText(const Json& arc) {
  const auto id = arc.find("id");
  if (id == arc.end()) return {};
  if (id->is_number_integer()) return std::to_string(id->get<std::int64_t>());
  return id->is_string() ? id->get<std::string>() : std::string();
}

// Keeps a whole-number id as a number, where arcIdText would turn it into text; other ids go
// through arcIdText.
assets::AssetId bannerId(const Json& arc) {
  const auto id = arc.find("id");
  if (id != arc.end() && id->is_number_integer()) return id->get<std::int64_t>();
  return arcIdText(arc);
}

platform::Text& rowText(platform::Group& into, const std::string& words, double size,
                        std::uint32_t colour, double x, double anchorX,
                        platform::TextAlign align = platform::TextAlign::Left) {
  auto& text = into.add<platform::Text>(platform::TextOptions{
      .text = words, .font = std::string(fonts().text), .fontSize = size, .align = align});
  text.setFillColor(hexColor(colour));
  text.anchorX = anchorX;
  text.x = x;
  return text;
}

}  // namespace

StoryLineShopOverlay::StoryLineShopOverlay(StoryLineShopUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

void StoryLineShopOverlay::onCreate(const platform::SceneParams&) {
  if (game().isAds()) uses_.context.ui.alert(ui::Message(L(kAdsHintText)));
  buildFrame({.title = L(kTitle)});
  // Without overlay params only the frame is built: arcs_ stays empty and not even the closing row
  // is made.
  if (!overlayParams()) return;
  arcs_ = storyLineOrder(game().getSalesArcList());
  // Slots count from 1 and the loop leaves `slot` one past the last arc: three arcs take 1 to 3
  // and the closing row 4, while an empty list puts the closing row in slot 1.
  std::size_t slot = 1;
  for (const Json& arc : arcs_) makeMission(arc, slot++);
  makeClosingRow(slot);
}

void StoryLineShopOverlay::makeMission(const Json& arc, std::size_t slot) {
  const bool premium = isPremiumArc(arc);
  const std::uint32_t colour = premium ? colors::yellowDark : colors::purpleWhite;
  platform::Group& content = scrollView->content();
  auto& left = content.add<platform::Group>();
  rowText(left, L(textOf(arc, "name")), kNameSize, colour, kTextLeft, 0);

  auto& right = content.add<platform::Group>();
  uses_.context.assets.newImageRect(right, assets::AssetClass::Arc, bannerId(arc), kBannerWidth,
                                    kBannerHeight)
      .x = kBannerX;
  rowText(right, L(textOf(arc, "hint")), kHintSize, colour, kHintLeft, 0);
  rowText(right, L(premium ? kPremiumLabel : kSecretLabel), kLabelSize, colour, kLabelRight, 1,
          platform::TextAlign::Right);

  // The touch handler holds its own copy of the arc, so it does not depend on arcs_ staying as it
  // is.
  rows_.push_back(&makeScrollButton(std::nullopt, ui::getVerticleSlot(static_cast<double>(slot)),
                                    &left, &right,
                                    [this, arc](const platform::TouchEvent&) { showCards(arc); }));
}

void StoryLineShopOverlay::makeClosingRow(std::size_t slot) {
  auto& left = scrollView->content().add<platform::Group>();
  rowText(left, L(kArrivingText), kArrivingSize, colors::grey, kTextLeft, 0);
  auto& right = scrollView->content().add<platform::Group>();
  // Passed without a touch handler and with an empty right group, as this row is only words.
  rows_.push_back(&makeScrollButton(std::nullopt, ui::getVerticleSlot(static_cast<double>(slot)),
                                    &left, &right));
}

void StoryLineShopOverlay::showCards(const Json& arc) {
  ui::Ui& ui = uses_.context.ui;
  fx::playTutorial(uses_.context.effects, ui, ui.services().keys,
                   {.type = kTutorialPrefix + arcIdText(arc),
                    .onComplete = [this, arc, alive = lifetime_.watch()] {
                      if (alive.alive() && overlayParams()) answer(arc);
                    }});
}

// An arc that is not premium ends here with the explanation, so only premium arcs reach
// purchase().
void StoryLineShopOverlay::answer(const Json& arc) {
  ui::Ui& ui = uses_.context.ui;
  const Json name{{"name", L(textOf(arc, "name"))}};
  if (!isPremiumArc(arc)) {
    ui.alert(ui::Message(L(kSecretText, name)));
    return;
  }
  ui.confirm(ui::Message(L(kPurchaseQuestion, name)),
             [this, arc, alive = lifetime_.watch()](bool ok) {
               if (ok && alive.alive() && overlayParams()) purchase(arc);
             });
}

void StoryLineShopOverlay::purchase(const Json& arc) {
  ui::Ui& ui = uses_.context.ui;
  const std::optional<std::string> productId = storyLineProductId(arc, uses_.storeKind);
  const dorvex::Store* store = game().store();
  std::optional<dorvex::Product> product;
  // The product has to be among those the store has loaded; being named in the arc is not enough.
  // No product id, no store and an id that is not loaded all end in the same alert. If several
  // loaded products share the id, the last one is taken.
  if (productId && store) {
    for (const dorvex::Product& loaded : store->getProducts()) {
      if (loaded.productIdentifier == *productId) product = loaded;
    }
  }
  if (!product) {
    ui.alert(ui::Message(L(kNotAvailableText)));
    return;
  }
  const std::string name = L(textOf(arc, "name"));
  startPurchase(game(), ui, *product,
                [this, &ui, name, alive = lifetime_.watch()](const PurchaseResult& result) {
                  // Comes before the watch is tested, and goes through `ui` rather than the
                  // overlay: startPurchase leaves the shield up, so it would stay over the screen
                  // if the shop had gone in the meantime.
                  hidePurchaseShield(ui);
                  if (alive.alive() && overlayParams()) purchased(name, result);
                });
}

void StoryLineShopOverlay::purchased(const std::string& name, const PurchaseResult& result) {
  ui::Ui& ui = uses_.context.ui;
  switch (result.end) {
    case PurchaseEnd::Credited:
      ui.alert(ui::Message(L(kUnlockedText, Json{{"name", name}})),
               [this, bought = result.result, alive = lifetime_.watch()](bool) {
                 if (!alive.alive()) return;
                 game().addMissionKeyFromPurchaseResult(bought);
                 refresh();
               });
      return;
    case PurchaseEnd::Cancelled:
      return;
    case PurchaseEnd::Unfinished:
      alertPurchaseMayNotBeComplete(ui);
      return;
  }
}

// The factory keeps its own copy of `uses`, so the caller's need not outlive this call, and each
// run makes a new overlay.
void registerStoryLineShop(nav::ScreenRegistry& screens, const StoryLineShopUses& uses) {
  screens.add(kStoryLineShopName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<StoryLineShopOverlay>(uses); });
}

}  // namespace vostrel::overlays
