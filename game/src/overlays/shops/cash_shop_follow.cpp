// The cash shop's follow and share rewards. The follow reward is claimed a moment after the
// service's page opens, on the player's word: the server decides whether it pays. The share
// reward is offered only right after a follow claim has paid.
#include <string>
#include <utility>

#include "core/i18n.hpp"
#include "overlays/shops/cash_shop_overlay.hpp"
#include "util/util_format.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

struct FollowNames {
  const char* service;      // the share's service
  const char* shareTag;     // the share reward's credits flag
  const char* analyticsTag;
};

FollowNames namesOf(FollowSite site) {
  if (site == FollowSite::Twitter) return {"twitter", "twitterShare", "isFollowTwitter"};
  return {"facebook", "facebookShare", "isFollowFacebook"};
}

}  // namespace

void CashShopOverlay::follow(FollowSite site) {
  if (busy_) return;
  busy_ = true;
  const std::int64_t noted = game().getCash();
  if (site == FollowSite::Twitter) {
    game().openTwitterUser();
  } else {
    game().openFacebook();
  }
  runtime().timers().start(
      kClaimDelayMs,
      [this, site, noted](const platform::TimerEvent&) { claimFollow(site, noted); }, 1,
      lifetime_.watch());
}

void CashShopOverlay::claimFollow(FollowSite site, std::int64_t noted) {
  auto claimed = [this, site, noted, alive = lifetime_.watch()](const std::string& err) {
    if (!alive.alive()) return;
    busy_ = false;
    // A refusal has shown the Game's own message.
    if (!err.empty()) return;
    showGain(game().getCash() - noted, [this, site] { offerShare(site); });
  };
  if (site == FollowSite::Twitter) {
    game().shopFollowTwitter(std::move(claimed));
  } else {
    game().shopFollowFacebook(std::move(claimed));
  }
}

void CashShopOverlay::offerShare(FollowSite site) {
  const std::string offer =
      L(kShareOfferText, Json{{"cash", util::formatCash(static_cast<double>(kShareCash))}});
  ui().confirm(ui::Message(offer), [this, site, alive = lifetime_.watch()](bool ok) {
    if (!alive.alive()) return;
    if (ok) {
      share(site);
    } else {
      refresh();
    }
  });
}

void CashShopOverlay::share(FollowSite site) {
  const FollowNames names = namesOf(site);
  ShareOptions options{
      .message = L(kShareMessage),
      .url = game().getProfileUrl(),
      .tag = names.analyticsTag,
      .service = std::string(names.service),
      .onComplete = [this, site, alive = lifetime_.watch()](bool sent, const std::string&) {
        if (!alive.alive()) return;
        if (sent) {
          claimShare(site);
        } else {
          refresh();
        }
      }};
  if (uses_.share) {
    uses_.share(std::move(options));
  } else {
    game().shareMessage(std::move(options));
  }
}

void CashShopOverlay::claimShare(FollowSite site) {
  const std::int64_t noted = game().getCash();
  // A share reward taken before answers at once, after "Already done!", with nothing gained.
  game().sharePurchase(namesOf(site).shareTag,
                       [this, noted, alive = lifetime_.watch()](const std::string& err) {
                         if (!alive.alive()) return;
                         if (!err.empty()) {
                           refresh();
                           return;
                         }
                         showGain(game().getCash() - noted, [this] { refresh(); });
                       });
}

}  // namespace vostrel::overlays
