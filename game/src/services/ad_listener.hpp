#pragma once
// The game's listener of every ad-network event: it reports "ads:error" when the event carries
// an error, else "ads:ok", as a design event; then, first match wins, a failed "adStart" ends
// the pending video unwatched, an "adEnd" ends it watched, and any other error ends it
// unwatched. Other events change nothing.
#include "services/ad_network.hpp"
#include "services/ads.hpp"
#include "services/analytics.hpp"

namespace vostrel::dorvex {

inline AdListener gameAdListener(Ads& ads, Analytics& analytics) {
  return [&ads, &analytics](const AdEvent& event) {
    analytics.logDesign(event.isError ? "ads:error" : "ads:ok");
    if (event.type == ad_event::kStart && event.isError) {
      ads.finishedVideo(false);
    } else if (event.type == ad_event::kEnd) {
      ads.finishedVideo(true);
    } else if (event.isError) {
      ads.finishedVideo(false);
    }
  };
}

}  // namespace vostrel::dorvex
