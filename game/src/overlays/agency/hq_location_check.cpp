/*
 * Runs a chain of callbacks that gives the agency a location: narration, a question, a position
 * request, a second question, then the move itself. Each step tests gone() before it goes on,
 * because the H.Q. may have closed while an answer was pending. The shared copy of the uses is
 * held by whichever callback is waiting, so it lasts as long as the chain does.
 */
#include "overlays/agency/hq_location_check.hpp"

#include <memory>
#include <optional>
#include <utility>

#include "core/i18n.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

// The steps share the uses; each goes on only while the H.Q.'s showing lasts.
using Shared = std::shared_ptr<const LocationCheckUses>;

bool gone(const Shared& uses) { return !uses->visit.alive(); }

// An alert whose closing rebuilds the H.Q.
void alertThenReopen(const Shared& uses, const std::string& text) {
  uses->ui.alert(Json(text), [uses](bool) {
    if (!gone(uses) && uses->reopen) uses->reopen();
  });
}

void relocate(const Shared& uses, const GeoPosition& position) {
  uses->game.relocateAgency(
      position.toJson(), [uses, city = position.city](const std::string& err) {
        if (gone(uses)) return;
        alertThenReopen(uses, err.empty() ? L(kCalibratedAlert, Json{{"city", city}})
                                          : L(kRelocateNetworkAlert));
      });
}

void placeFound(const Shared& uses, const GeoAnswer& answer) {
  // A position error and a request error both end the step: code 2 asks for GPS, while another
  // code, or 0 with a request error, shows the network text.
  if (answer.gpsError != 0 || !answer.requestError.empty()) {
    alertThenReopen(
        uses, L(answer.gpsError == kGpsDisabledCode ? kEnableGpsAlert : kRelocateNetworkAlert));
    return;
  }
  if (!answer.position) return;
  GeoPosition position = *answer.position;
  // Some places have no town; their region names them well enough.
  if (position.city.empty()) position.city = position.region;
  uses->ui.confirm(Json(L(kCityQuestion, Json{{"city", position.city}})),
                   [uses, position](bool ok) {
                     if (ok && !gone(uses)) relocate(uses, position);
                   });
}

void askForPosition(const Shared& uses) {
  uses->ui.confirm(Json(L(kGetLocationQuestion)), [uses](bool ok) {
    if (!ok || gone(uses)) return;
    uses->game.updateGeoPosition(std::nullopt, [uses](const GeoAnswer& answer) {
      if (!gone(uses)) placeFound(uses, answer);
    });
  });
}

}  // namespace

bool needsRadarTutorial(Game& game) {
  if (game.topAgencyCheckOncePerSession()) return false;
  // Marked before the location is looked at, so an agency that already has one also uses up the
  // run's single check.
  game.setTopAgencyCheckOncePerSession();
  return game.getAgencyLocation().empty();
}

void radarTutorial(const LocationCheckUses& uses) {
  // Game and Ui stay references inside the copy, so both must outlive the chain.
  const Shared shared = std::make_shared<const LocationCheckUses>(uses);
  shared->narrate({kVerifyLocationLine}, [shared] {
    if (!gone(shared)) askForPosition(shared);
  });
}

}  // namespace vostrel::overlays
