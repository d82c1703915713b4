// The secret microfilm from a battle: its rewarded video offered from the home map, and what
// the video granted shown to the player.
#include <optional>
#include <string>
#include <utility>

#include "core/defines.hpp"
#include "core/i18n.hpp"
#include "fx/reward_popups.hpp"
#include "model/character_base.hpp"
#include "scenes/home_map/home_offer_looks.hpp"
#include "scenes/home_map/home_offers.hpp"
#include "util/util_format.hpp"

namespace vostrel::scenes::home {
namespace {

using platform::Json;
using Done = std::function<void()>;

constexpr const char* kProblem = "Sorry, there was a problem, try again later.";
constexpr const char* kBoostLasts = "Boost will last %(time)s";
constexpr const char* kBoostIconPrefix = "boost-";

const Json* member(const Json& record, const char* key) {
  if (!record.is_object()) return nullptr;
  const auto it = record.find(key);
  return it == record.end() || it->is_null() ? nullptr : &*it;
}

// The icon of an entry boost's kind; none for a kind without a name.
std::optional<std::string> boostIcon(int kind) {
  const int first = C::BOOSTS::KINDS::ATTACK;
  if (kind < first || kind >= first + static_cast<int>(C::BOOSTS::kNames.size())) {
    return std::nullopt;
  }
  return kBoostIconPrefix + std::string(C::BOOSTS::NAMES(kind));
}

void showBoost(const OfferUses& uses, const Json& reward, Done done) {
  const Json* durationField = member(reward, "duration");
  const double duration =
      durationField && durationField->is_number() ? durationField->get<double>() : 0;
  const auto tellDuration = [uses, duration, done] {
    const Json values{{"time", util::formatTime(duration)}};
    uses.ui.alert(Json(L(kBoostLasts, values)), [uses, done](bool) {
      if (!uses.visit.alive()) return;
      if (uses.updateBoosts) uses.updateBoosts();
      done();
    });
  };
  const Json& kind = *member(reward, "entryBoost");
  const std::optional<std::string> icon =
      kind.is_number_integer() ? boostIcon(kind.get<int>()) : std::nullopt;
  if (!icon) {
    tellDuration();
    return;
  }
  fx::gainIcon(uses.effects, uses.ui,
               {.icon = *icon,
                .touch = true,
                .onComplete = [uses, tellDuration = firstCallOnly(Done(tellDuration))] {
                  if (uses.visit.alive()) tellDuration();
                }});
}

void showItem(const OfferUses& uses, const Json& item, Done done) {
  const std::optional<ItemRecord> made = uses.game.makeItem(InventoryEntry::fromJson(item));
  // An item the tables do not know has no picture to show.
  if (!made) {
    done();
    return;
  }
  fx::gainItem(uses.effects, uses.ui,
               {.image = made->image,
                .touch = true,
                .onComplete = [uses, done = firstCallOnly(std::move(done))] {
                  if (uses.visit.alive()) done();
                }});
}

// What the video granted (the reward as Game's getRewards booked it), in the order it grants
// them; a declined tape granted nothing.
void showGrant(const OfferUses& uses, const Json& reward, Done done) {
  if (const Json* cash = member(reward, "cash"); cash && cash->is_number()) {
    showCashGain(uses, cash->get<double>(), [uses, done] {
      if (uses.showCash) uses.showCash();
      done();
    });
    return;
  }
  if (member(reward, "entryBoost")) {
    showBoost(uses, reward, std::move(done));
    return;
  }
  if (const Json* item = member(reward, "item")) {
    showItem(uses, *item, std::move(done));
    return;
  }
  done();
}

}  // namespace

void runMicrofilm(const OfferUses& uses, std::function<void()> done) {
  const Done once = firstCallOnly(std::move(done));
  const Json tape = uses.game.getFoundSecretTape();
  uses.game.showRewardVideo(tape, [uses, once](const std::string& err, const Json& reward) {
    if (!uses.visit.alive()) return;
    if (!err.empty()) {
      // Nothing was granted: the tape stays for a later visit.
      uses.ui.alert(Json(L(kProblem)), [uses, once](bool) {
        if (uses.visit.alive()) once();
      });
      return;
    }
    uses.game.setFoundSecretTape(Json());
    showGrant(uses, reward, once);
  });
}

}  // namespace vostrel::scenes::home
