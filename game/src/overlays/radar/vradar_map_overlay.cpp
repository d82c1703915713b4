/*
 * Carries the overlay from creation to an open map with a briefed encounter, through a chain of
 * asynchronous steps. A position answer arrives in updatePosition(), which sends it to failedFix()
 * or goodFix(); a good one leads to the weather update, the server search and then searched(),
 * which replaces the encounter list and opens the shutters. Callbacks test a lifetime token before
 * touching the overlay, and most steps also test `open_`, since the scene can outlast its useful
 * state. The paths that finish an update lower `isOpening`, or the overlay could not be closed.
 */
#include "overlays/radar/vradar_map_overlay.hpp"

#include <memory>
#include <utility>

#include "core/i18n.hpp"
#include "fx/tutorial_cards.hpp"
#include "overlays/radar/encounter_brief.hpp"
#include "util/util_tables.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr const char* kRadarCue = "playRadar";
constexpr const char* kLocateAgencyKey = "locateAgency";

// An empty result means "no number there", which keeps a real 0 apart from a missing value.
std::optional<double> numberAt(const Json& record, const char* key) {
  const Json& value = util::member(record, key);
  if (!value.is_number()) return std::nullopt;
  return value.get<double>();
}

}  // namespace

// The base is initialised before the members, so it reads the context before `uses` is moved from.
VRadarMapOverlay::VRadarMapOverlay(VRadarMapUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

Json& VRadarMapOverlay::params() const {
  Json& data = overlayParams()->data;
  // Anything that is not an object is replaced in place, so key lookups work and callers share the
  // same data. The overlay must have params; onCreate() checks that first.
  if (!data.is_object()) data = Json::object();
  return data;
}

const Json* VRadarMapOverlay::briefed() const {
  // The pointer leads into `encounters_` and is good only until searched() replaces the list. A
  // stale index gives null.
  return briefed_ && *briefed_ < encounters_.size() ? &encounters_[*briefed_] : nullptr;
}

std::optional<GeoPosition> VRadarMapOverlay::searchedPosition() const {
  // Empty stands for the player's own position. When visiting, one of the two coordinates may
  // still be missing.
  if (!visit_) return std::nullopt;
  GeoPosition position;
  position.lat = numberAt(params(), "lat");
  position.lng = numberAt(params(), "lng");
  return position;
}

void VRadarMapOverlay::onCreate(const platform::SceneParams&) {
  buildFrame({.title = ""});
  if (!overlayParams()) return;
  // Tests whether a number is present, not its value: a latitude of 0 on the equator still counts
  // as a visit.
  visit_ = numberAt(params(), "lat") || numberAt(params(), "lng");
  open_ = true;
  current_ = game().getLastGeoPosition();
  buildMapArea();
  buildBrief();
  buildControls();
  ui().services().audio.play(kRadarCue);
  // The visit test comes first, so visiting an ally doesn't ask for the once-only tour and can't
  // use it up.
  if (!visit_ && game().doOnceTutorial(kRadarTourFlag)) {
    startTour();
  } else {
    showMap();
  }
  isOpening = true;
}

void VRadarMapOverlay::onExit() {
  open_ = false;
  // Must come before hideMap(), because closing an open camera makes the map visible again and
  // starts fading it in.
  closeCamera();
  game().hideMap();
  // A shield or spinner whose step ended with the scene would block the screen for good.
  ui().hideSpinner();
  for (const char* shield : {kShuttersShield, kRadarTourShield}) {
    if (ui().isShowShield(shield)) ui().hideShield({.name = shield, .time = 0});
  }
  if (stopAlternation_) stopAlternation_();
  stopAlternation_ = nullptr;
}

void VRadarMapOverlay::cleanUp() {
  open_ = false;
  ui().hideSpinner();
  closeMap(nullptr);
}

void VRadarMapOverlay::startTour() {
  // The shield put up here outlives the tour: it comes down with the first position answer in
  // showMap(), or in onExit().
  touring_ = true;
  // In the overlay's view, so that the tour's arrows, drawn over it, still take their taps.
  ui().showShield(&view(), {.name = kRadarTourShield, .alpha = 0, .time = 0});
  const OverlayContext& context = uses_.context;
  runRadarTour({.teller = {.game = &game(),
                           .ui = &context.ui,
                           .effects = &context.effects,
                           .kit = context.kit,
                           .visit = watch()},
                .effects = context.effects,
                .parent = view(),
                .targetPoint = [this](TourTarget target) { return controlPoint(target); }},
               [this] {
                 touring_ = false;
                 showMap();
               });
}

void VRadarMapOverlay::showMap() {
  ui().showSpinner({.scale = kSpinnerScale});
  // The native map is placed by screen coordinates, so the area's centre is converted first.
  const platform::Point centre = mapArea_.get()->localToContent({0, 0});
  const std::optional<GeoPosition> searched = searchedPosition();
  const GeoSearch search = searched ? GeoSearch{searched->lat, searched->lng} : GeoSearch{};
  platform::Group& guard = game().showMap(
      centre.x, centre.y, kMapWidth, kMapHeight, search,
      [this, alive = watch()](const GeoAnswer& answer) {
        if (!alive.alive()) return;
        if (ui().isShowShield(kRadarTourShield)) ui().hideShield({.name = kRadarTourShield, .time = 0});
        updatePosition(answer);
      });
  // The guard keeps its place on the screen inside the window.
  const platform::Point local = windowView->contentToLocal(guard.localToContent({0, 0}));
  // The local point was worked out before this line, because moving the guard to another parent
  // changes what its coordinates mean.
  windowView->insert(guard);
  guard.x = local.x;
  guard.y = local.y;
}

// Called without an answer it starts a new request; with one it judges the result. requestFix()
// reports back here, so retries run as a loop through this method.
void VRadarMapOverlay::updatePosition(const std::optional<GeoAnswer>& answer) {
  isOpening = true;
  if (!open_) return;
  ui().showSpinner({.scale = kSpinnerScale});
  if (!answer) {
    requestFix();
    return;
  }
  if (!isGoodFix(*answer)) {
    failedFix(*answer);
    return;
  }
  // The position is copied into the timer, since the answer it came from may be gone 200 ms later.
  runtime().timers().start(
      kFixSettleMs,
      [this, position = *answer->position](const platform::TimerEvent&) {
        if (open_) goodFix(position);
      },
      1, watch());
}

void VRadarMapOverlay::requestFix() {
  game().updateGeoPosition(searchedPosition(), [this, alive = watch()](const GeoAnswer& answer) {
    if (alive.alive()) updatePosition(answer);
  });
}

void VRadarMapOverlay::failedFix(const GeoAnswer& answer) {
  // The failure counter decides between a silent retry after 2000 ms and asking the player.
  if (failures_.fail() == PositionFailures::Next::RetryQuietly) {
    runtime().timers().start(
        kRetryMs,
        [this](const platform::TimerEvent&) {
          if (open_) requestFix();
        },
        1, watch());
    return;
  }
  // Whether there was an error is worked out now, because the dialog is answered long after
  // `answer` has gone.
  ui().confirmNative(Json(L(kRetryQuestion)),
                     [this, alive = watch(), withError = hadError(answer)](bool ok) {
                       if (!alive.alive() || !open_) return;
                       ui().hideSpinner();
                       if (ok) {
                         requestFix();
                       } else {
                         giveUp(withError);
                       }
                     });
}

void VRadarMapOverlay::giveUp(bool withError) {
  open_ = false;
  // Released before done(), since `isOpening` holds the close back.
  isOpening = false;
  if (!withError) {
    done();
    return;
  }
  // The GPS layer gave up: the player learns how to switch the location services on.
  game().hideMap();
  const OverlayContext& context = uses_.context;
  fx::playTutorial(context.effects, context.ui, context.ui.services().keys,
                   {.type = kGpsOffCard, .onComplete = [this, alive = watch()] {
                      if (alive.alive()) done();
                    }});
}

void VRadarMapOverlay::goodFix(const GeoPosition& position) {
  const std::string stamp = searchHourStamp(game().getTimeAsTable());
  // An unmoved position within the stamp of the last search needs no new one. A missing `noChange`
  // counts as moved, and an empty `searchStamp_` equals no stamp, so a first opening searches.
  if (searchStamp_ == stamp && position.noChange.value_or(false)) {
    centreOn(position, false);
    fadeInMap();
    isOpening = false;
    ui().hideSpinner();
    return;
  }
  if (params().value(kLocateAgencyKey, false)) {
    fadeInMap();
    ui().hideSpinner();
    // With this parameter the map is only shown and shut again, with no search; the close stays
    // held back until the shutters have finished.
    closeMap([this] {
      isOpening = false;
      done();
    });
    return;
  }
  // The weather's own alerts aside, the search goes on whatever it reports.
  game().updateWeather(position, [this, alive = watch(), position](const auto&) {
    if (alive.alive() && open_) search(position);
  });
}

void VRadarMapOverlay::search(const GeoPosition& position) {
  game().requestServer("location", "get", position.toJson(),
                       [this, alive = watch(), position](const std::string& err, const Json& result) {
                         if (alive.alive() && open_) searched(position, err, result);
                       });
}

void VRadarMapOverlay::searched(const GeoPosition& position, const std::string& err,
                                const Json& reply) {
  // A reply fails on an error text, on anything but an object, or on a "problem" that isn't null.
  // A reply from which no list can be built joins the same path below.
  const bool failed = !err.empty() || !reply.is_object() || !util::member(reply, "problem").is_null();
  std::optional<std::vector<Json>> found;
  if (!failed) {
    found = encountersOf(reply, [this](Json& place) { return game().getLocationStatus(place); });
  }
  if (!found) {
    ui().hideSpinner();
    ui().alertNative(Json(L(kSearchFailedText)), [this, alive = watch()] {
      if (alive.alive()) closeAfterFailure();
    });
    return;
  }
  // Stamped only after a success, so a failed search can be repeated within the same hour.
  searchStamp_ = searchHourStamp(game().getTimeAsTable());
  current_ = position;
  searched_ = true;
  encounters_ = std::move(*found);
  // The old index belongs to the replaced list, so it is dropped before a new encounter is chosen;
  // it stays empty if none qualifies.
  briefed_.reset();
  ready_ = false;
  if (const std::optional<std::size_t> first = firstBriefed(encounters_)) updateBrief(*first);
  if (encounters_.empty()) ui().alertNative(Json(L(kSafeAreaText)));
  game().gps().removeAllPins();
  openMap([this, position] {
    fadeInMap();
    isOpening = false;
    ui().hideSpinner();
    centreOn(position, false);
    // Centres once more 1500 ms later. The map may have gone by then, which centreOn() tolerates.
    runtime().timers().start(
        kSecondCentreMs, [this, position](const platform::TimerEvent&) { centreOn(position, false); },
        1, watch());
  });
}

void VRadarMapOverlay::closeAfterFailure() {
  open_ = false;
  isOpening = false;
  done();
}

void VRadarMapOverlay::centreOn(const GeoPosition& position, bool animated) {
  platform::device::MapView* map = game().gps().dataMap();
  // Both coordinates must be present; a value of 0 passes, as only presence is tested.
  if (!map || !position.lat || !position.lng) return;
  map->setCenter({*position.lat, *position.lng}, animated);
}

void VRadarMapOverlay::fadeInMap() {
  platform::device::MapView* map = game().gps().dataMap();
  if (!map) return;
  // Made visible first, or the alpha would rise on a hidden map.
  map->isVisible = true;
  runtime().tweens().to(*map, {{platform::Property::Alpha, 1}}, {.time = kMapFadeMs});
}

void registerVRadarMap(nav::ScreenRegistry& screens, const VRadarMapUses& uses) {
  // The factory keeps its own copy of `uses` and builds a fresh overlay at each call.
  screens.add(kVRadarMapName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<VRadarMapOverlay>(uses); });
}

}  // namespace vostrel::overlays
