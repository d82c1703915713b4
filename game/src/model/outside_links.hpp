#pragma once
// The two outside pages the start-up's notices open: the events page through the server's
// redirect (after "Go to external site?"), and the game's page in the app store.
#include <cstdint>
#include <string>

#include "core/info.hpp"
#include "platform/device/url_opener.hpp"
#include "services/analytics.hpp"
#include "services/server_client/client.hpp"
#include "ui/ui.hpp"

namespace vostrel {

struct OutsideLinkUses {
  ui::Ui& ui;
  dorvex::Analytics& analytics;
  pelkora::Client& client;
  platform::device::UrlOpener& urls;
  const BuildInfo& info;
};

// The redirect with target "top" and the section ("maintenance" from the maintenance notice).
void openEventsPage(const OutsideLinkUses& uses, const std::string& section);
// The store's pop-up for the game; on the simulator only the alert "not available on
// simulator".
void openAppStore(const OutsideLinkUses& uses);

}  // namespace vostrel
