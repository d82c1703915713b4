/*
 * Opens a window that differs only in its title, which is picked from the action in the overlay's
 * params when the window is created.
 */
#include "overlays/workshop/agency_ranking_overlay.hpp"

#include "core/i18n.hpp"
#include "overlays/workshop/intelligence_overlay.hpp"

namespace vostrel::overlays {

std::string rankingTitle(const platform::Json& params) {
  // The object test comes first because value() throws on any other kind of JSON. Comparing as
  // Json lets an action that is not a string count as local instead of throwing.
  const bool daily = params.is_object() && params.value("action", platform::Json()) == "global";
  return L(daily ? kDailyRankingTitle : kLocalRankingTitle);
}

AgencyRankingOverlay::AgencyRankingOverlay(AgencyRankingUses uses) : Overlay(uses.context) {}

void AgencyRankingOverlay::onCreate(const platform::SceneParams&) {
  const OverlayParamsRef shown = overlayParamsOf(*this);
  buildFrame({.title = rankingTitle(shown ? shown->data : platform::Json())});
}

void registerAgencyRanking(nav::ScreenRegistry& screens, const AgencyRankingUses& uses) {
  screens.add(kAgencyRankingName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<AgencyRankingOverlay>(uses); });
}

}  // namespace vostrel::overlays
