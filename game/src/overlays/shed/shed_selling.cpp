// The Shed's sell mode: a worn item is first to be taken off (the sale does that), then the
// estimate is asked about, and the server's answer books the cash and the item.
#include <utility>

#include "core/i18n.hpp"
#include "model/server_reply.hpp"
#include "overlays/agency/agency_alerts.hpp"
#include "overlays/shed/sale_estimate.hpp"
#include "overlays/shed/shed_overlay.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr const char* kWornQuestion = "This item is equipped by %(name)s, you must unequip it first";
constexpr const char* kUnequipOption = "Unequip";
constexpr const char* kCancelOption = "Cancel";
// The sale question's options show as they stand.
constexpr const char* kSellOption = "Sell it";
constexpr int kSecondOption = 2;  // the right one, which the enter key gives too

Json saleItem(const ItemRecord& item) {
  Json payload{{"id", item.id}, {"price", item.price}, {"rarity", item.rarity}};
  if (item.charId) payload["charId"] = *item.charId;
  return payload;
}

}  // namespace

void ShedOverlay::askToSell(const ItemRecord& item) {
  ui::Ui& ui = uses_.context.ui;
  if (item.charId) {
    const std::optional<CharacterBase> wearer = game().getCharacter(*item.charId);
    const std::string name = wearer ? game().makeCharacter(*wearer).name : std::string();
    ui.select(L(kWornQuestion, Json{{"name", name}}), {L(kCancelOption), L(kUnequipOption)},
              [this, item, alive = watch()](int choice) {
                if (!alive.alive() || choice != kSecondOption) return;
                sell(item);
              });
    return;
  }
  sell(item);
}

void ShedOverlay::sell(const ItemRecord& item) {
  uses_.context.ui.select(saleQuestion(item), {kCancelOption, kSellOption},
                          [this, item, alive = watch()](int choice) {
                            if (!alive.alive() || choice != kSecondOption) return;
                            game().requestServer(
                                "shop", "marketSell", Json{{"item", saleItem(item)}},
                                [this, item, alive](const std::string& err, const Json& result) {
                                  if (alive.alive()) sold(item, err, result);
                                });
                          });
}

void ShedOverlay::sold(const ItemRecord& item, const std::string& err, const Json& result) {
  if (!isAccepted(err, result)) {
    alertFailure(uses_.context.ui, FailedRequest::ItemOrRankUp, result,
                 [this, alive = watch()] {
                   if (alive.alive()) refresh();
                 });
    return;
  }
  const auto cash = result.is_object() ? result.find("cash") : result.end();
  if (cash != result.end() && cash->is_number()) game().setCash(cash->get<std::int64_t>());
  if (item.charId) game().unequipItem({item.id, item.charId});
  game().removeItem({item.id, std::nullopt});
  playCashCues();
  refresh();
}

void ShedOverlay::playCashCues() {
  dorvex::Audio& audio = uses_.context.ui.services().audio;
  audio.playCash({});
  // Not the Shed's own timers: it rebuilds itself at once, and the cues play on.
  runtime().timers().start(
      kShedCashCueGapMs, [&audio](const platform::TimerEvent&) { audio.playCash({}); },
      kShedCashCues - 1);
}

}  // namespace vostrel::overlays
