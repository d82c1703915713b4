/*
 * Sends the player out of the game: the events page opens only after a yes to a question, the
 * store page at once, except on the simulator.
 */
#include "model/outside_links.hpp"

#include "core/i18n.hpp"

namespace vostrel {

void openEventsPage(const OutsideLinkUses& uses, const std::string& section) {
  uses.analytics.logFlow("link:events:click");
  // The callback holds its own copy of uses, so it can run after this call returns; the services
  // it refers to must outlive the question.
  uses.ui.confirm(L("Go to external site?"), [uses, section](bool ok) {
    if (!ok) {
      uses.analytics.logFlow("link:events:cancel");
      return;
    }
    uses.analytics.logFlow("link:events:open");
    uses.client.openURL(uses.client.getRdServer(), {{"target", "top"}, {"section", section}});
  });
}

void openAppStore(const OutsideLinkUses& uses) {
  if (uses.info.isSimulator()) {
    uses.ui.alert(std::string("not available on simulator"));
    return;
  }
  // Kindle is asked before Android, so a device that answers to both is logged as kindle.
  if (uses.info.isIOS()) {
    uses.analytics.logFlow("link:appstore:apple:click");
  } else if (uses.info.isKindle()) {
    uses.analytics.logFlow("link:appstore:kindle:click");
  } else if (uses.info.isAndroid()) {
    uses.analytics.logFlow("link:appstore:google:click");
  }
  uses.urls.openAppStore({.iosAppId = uses.info.store.iOSAppId,
                          .androidAppId = uses.info.store.androidAppId});
}

}  // namespace vostrel
