#pragma once
// The cash shop and the story-line shop over the Game's navigation on the stepped clock (a
// frame a millisecond), on a Game with the shipped tables, a recording store the test stocks
// and completes, recording ads, and a server client answered by service and action. The shops
// are registered as the app registers them, with a share double that keeps every share asked
// for. Dialogs are answered with the enter (OK) and back (Cancel) keys; what the player sees is
// read off the stage.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/defines_progress.hpp"
#include "model/game.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/shops/cash_shop_overlay.hpp"
#include "overlays/shops/story_line_shop_overlay.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "overlay_screen_fixture.hpp"
#include "services/store.hpp"
#include "services/store_catalogue.hpp"
#include "shipped_data.hpp"
#include "support/stage_text.hpp"

namespace vostrel::testing {

using platform::Json;

class ShopsFixture : public OverlayScreenFixture {
 protected:
  static constexpr double kGainMs = 2500;     // the pop-up's count and its settling

  ShopsFixture() {
    answerFromReplies();
    store.setProducts(dorvex::simulatorProducts());
    nav::ScreenRegistry screens;
    overlays::registerCashShop(screens, {.context = context(), .share = shareDouble()});
    overlays::registerStoryLineShop(screens, {.context = context()});
    screens.installInto(scenes);
    shops.listen();
  }
  ~ShopsFixture() override {
    run(kSettledMs);
    scenes.removeAllScenes();
    rt.stepFrames(2);
  }

  overlays::OverlayContext context() {
    return {shops, ui, effects, assets, random, keyboard, browser, client};
  }
  // Keeps the share and answers it as `shareSent` says.
  overlays::ShareSender shareDouble() {
    return [this](ShareOptions options) {
      shares.push_back(options);
      if (options.onComplete) options.onComplete(shareSent, "");
    };
  }

  // Every later request `service` `action` answered with {"result": result}.
  void answer(const std::string& service, const std::string& action, const Json& result) {
    replies["/" + service + "/" + action] =
        platform::FakeReply{.body = platform::encodeJson(Json{{"result", result}})};
  }

  // A player past the tutorial with this cash and these credit flags.
  void player(std::int64_t cash, Json credits = Json::object(), Json more = Json::object()) {
    credits["cash"] = cash;
    Json record{{"credits", credits},
                {"progress",
                 {{"m", {{std::string(C::MISSIONS::TUTORIAL_1), {{"c", 1}, {"i", 1}}}}}}}};
    record.merge_patch(more);
    shops.setPlayer(std::move(record));
  }
  static Json bothFollowsTaken() { return {{"twitterFollow", true}, {"facebookFollow", true}}; }

  void open(const char* name, Json data = Json::object()) {
    OverlayParamsRef record = makeOverlayParams(std::move(data));
    record->game = &shops;
    shops.showOverlay(name, record);
    ASSERT_TRUE(runUntil([this, name] {
      return scenes.overlay() && scenes.overlayName() == name && scenes.idle();
    })) << name << " did not open";
    run(kSettledMs);
  }
  void openCashShop() { open(overlays::kShopCashName); }
  void openStoryLineShop() { open(overlays::kStoryLineShopName, {{"kind", "premium"}}); }

  overlays::CashShopOverlay* cashShop() const {
    return dynamic_cast<overlays::CashShopOverlay*>(scenes.overlay());
  }
  overlays::StoryLineShopOverlay* storyLineShop() const {
    return dynamic_cast<overlays::StoryLineShopOverlay*>(scenes.overlay());
  }
  // The cash shop's rows by key, top to bottom.
  std::vector<std::string> rowKeys() const {
    std::vector<std::string> listed;
    if (const auto* shop = cashShop())
      for (const auto& shown : shop->rows()) listed.push_back(shown.key);
    return listed;
  }
  const platform::Group& row(const std::string& key) const {
    for (const auto& shown : cashShop()->rows())
      if (shown.key == key && shown.row.get()) return *shown.row.get();
    throw std::runtime_error("no row " + key);
  }

  bool shielded() { return ui.isShowShield(overlays::kPurchaseShield); }
  // The cash pop-up counted to `shown`, then tapped away.
  ::testing::AssertionResult gainShownAndTapped(const std::string& shown) {
    run(kGainMs);
    if (!shows(shown)) return ::testing::AssertionFailure() << "the pop-up does not show " << shown;
    const platform::Point centre = rt.screenBounds().centre();
    rt.injectTouch(1, platform::TouchPhase::Began, centre.x, centre.y);
    rt.stepFrames();
    rt.injectTouch(1, platform::TouchPhase::Ended, centre.x, centre.y);
    run(kSettledMs);
    return ::testing::AssertionSuccess();
  }

  // The first drawn text that reads `words`; null when none does.
  const platform::Text* textReading(const std::string& words) {
    for (const platform::Text* text : platform::testing::drawnTexts(rt.stage()))
      if (text->text() == words) return text;
    return nullptr;
  }

  static dorvex::Product product(const std::string& item) {
    for (const dorvex::Product& p : dorvex::simulatorProducts())
      if (p.productIdentifier == dorvex::productId(dorvex::StoreKind::Apple, item)) return p;
    throw std::runtime_error("not sold: " + item);
  }
  // The server's answer to a redeemed purchase: the player's credits with this cash.
  static dorvex::PurchaseOutcome credited(const std::string& item, std::int64_t cash) {
    return {.transaction = dorvex::Transaction{.state = "purchased",
                                               .productIdentifier = product(item).productIdentifier},
            .result = Json{{"credits", {{"cash", cash}}}}};
  }

  std::vector<ShareOptions> shares;
  bool shareSent = true;
  dorvex::RecordingStore store;
  ShippedData shipped;
  data::GameTables tables{shipped.spec()};
  Game shops{[this] {
    GameUses uses = servedBy(gameUses(tables), served, shipped.spec());
    uses.store = {.store = &store};
    return uses;
  }()};
};

}  // namespace vostrel::testing
