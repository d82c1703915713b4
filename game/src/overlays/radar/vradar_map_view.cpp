// The V-Radar map's moving parts: the map opening and closing behind its shutters, the pins,
// the brief, stepping through the encounters, going in, refreshing and moving the H.Q.
#include <cmath>
#include <utility>

#include "core/colors.hpp"
#include "core/i18n.hpp"
#include "overlays/radar/encounter_brief.hpp"
#include "overlays/radar/vradar_map_overlay.hpp"
#include "overlays/shops/market_overlay.hpp"
#include "overlays/team_confirm/team_confirm_overlay.hpp"
#include "platform/easing.hpp"
#include "platform/runtime.hpp"
#include "util/util_tables.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;
using platform::Property;

// Both positions are distances from the map's middle, used with a minus sign for the left half.
// Opening moves each half from a quarter of the map width to three quarters, so it travels half a
// map width outwards.
constexpr double kShutterOpenX = VRadarMapOverlay::kMapWidth * 3 / 4;  // each half off its side
constexpr double kShutterClosedX = VRadarMapOverlay::kMapWidth / 4;
constexpr double kRefreshTurn = -360;

platform::TweenOptions mapMove() {
  return {.time = VRadarMapOverlay::kMapMoveMs, .easing = platform::easing::inOutSine};
}

}  // namespace

// The shutters and the map move together under the same mapMove() timing, and a timer of that
// length stands for the end of the movement. Pins, mapOpen_ and `then` wait for it, so a caller's
// follow-up finds the pins already placed.
void VRadarMapOverlay::openMap(std::function<void()> then) {
  platform::Tweens& tweens = runtime().tweens();
  tweens.to(*leftShutter_.get(), {{Property::X, -kShutterOpenX}}, mapMove());
  tweens.to(*rightShutter_.get(), {{Property::X, kShutterOpenX}}, mapMove());
  if (platform::device::MapView* map = game().gps().dataMap()) {
    map->isVisible = true;
    map->yScale = kMapOpenFromScale;
    tweens.to(*map, {{Property::YScale, kMapScale}}, mapMove());
  }
  runtime().timers().start(
      kMapMoveMs,
      [this, then = std::move(then)](const platform::TimerEvent&) {
        placePins();
        mapOpen_ = true;
        if (then) then();
      },
      1, watch());
}

// Pins go and mapOpen_ drops at once, before anything moves. When the overlay itself is already
// closing, the tweens still start but `then` is not called, so a caller that depends on `then`
// must check isClosing() first, as enterMission does.
void VRadarMapOverlay::closeMap(std::function<void()> then) {
  mapOpen_ = false;
  game().gps().removeAllPins();
  const bool staying = !isClosing();
  // The shield is raised only when the timer below will run, because that timer is what takes it
  // down again under the same name.
  if (staying) ui().showShield(nullptr, {.name = kShuttersShield, .alpha = 0, .time = 0});
  platform::Tweens& tweens = runtime().tweens();
  if (leftShutter_) tweens.to(*leftShutter_.get(), {{Property::X, -kShutterClosedX}}, mapMove());
  if (rightShutter_) tweens.to(*rightShutter_.get(), {{Property::X, kShutterClosedX}}, mapMove());
  if (platform::device::MapView* map = game().gps().dataMap()) {
    // The map keeps the shutters' duration, so the timer below fits both, but not their easing.
    platform::TweenOptions move = mapMove();
    move.easing = {};
    tweens.to(*map, {{Property::YScale, kMapClosedScale}, {Property::Alpha, 0}}, move);
  }
  if (!staying) return;
  runtime().timers().start(
      kMapMoveMs,
      [this, then = std::move(then)](const platform::TimerEvent&) {
        ui().hideShield({.name = kShuttersShield, .time = 0});
        // The map is asked for again instead of keeping the pointer across the wait, since
        // dataMap() may give null by then.
        if (platform::device::MapView* map = game().gps().dataMap()) map->isVisible = false;
        if (then) then();
      },
      1, watch());
}

// Pins are set one at a time so that each tap handler carries the index of its own encounter. An
// encounter without a point gets no pin but still uses up its index, which keeps k in step with
// encounters_.
void VRadarMapOverlay::placePins() {
  GPS& gps = game().gps();
  for (std::size_t k = 0; k < encounters_.size(); ++k) {
    const Json& encounter = encounters_[k];
    const std::optional<platform::device::GeoPoint> at = encounterPoint(encounter);
    if (!at) continue;
    PlaceEntry pin;
    pin.position = *at;
    pin.placeName = util::member(encounter, "placeName").is_string()
                        ? encounter["placeName"].get<std::string>()
                        : std::string();
    pin.name = util::member(encounter, "name").is_string() ? encounter["name"].get<std::string>()
                                                           : std::string();
    const EncounterKind kind = encounterKind(encounter);
    pin.isPvP = kind == EncounterKind::Rival;
    pin.isShop = kind == EncounterKind::Trader;
    pin.isInvasion = util::member(encounter, "isInvasion") == true;
    pin.isEvent = util::member(encounter, "isEvent") == true;
    pin.danger = encounterDanger(encounter);
    std::vector<PlaceEntry> one{pin};
    // The GPS holds this handler, not the overlay, so it checks that the overlay is still alive
    // before using `this`.
    gps.setPins(one, [this, k, alive = watch()](const PlaceEntry&) {
      if (alive.alive()) updateBrief(k);
    });
    // setPins reports the marker through the entry it was given, which is why `one` is a named
    // list that can be read afterwards.
    if (one.front().markerId) encounters_[k]["markerId"] = *one.front().markerId;
  }
}

// Starts the change to another brief: the old one fades out, showBrief fills in the texts, and the
// new one fades in. An index out of range, the encounter already briefed, or one without a kind
// changes nothing.
void VRadarMapOverlay::updateBrief(std::size_t index) {
  if (index >= encounters_.size() || briefed_ == index) return;
  Json& encounter = encounters_[index];
  const EncounterKind kind = encounterKind(encounter);
  if (kind == EncounterKind::None) return;
  if (kind == EncounterKind::Rival) {
    // The stage and name are written into the list's own entry, so showBrief and enterMission,
    // which look it up by index, get them too. Without a stage the old sid stays.
    if (const std::optional<std::string> stage = game().getPvPStage(encounter)) {
      encounter["sid"] = *stage;
    }
    encounter["name"] = rivalText(encounter);
  }
  briefed_ = index;
  // Closes enterMission until the new brief has fully faded in.
  ready_ = false;
  // Each change takes a new serial, so timers of an overtaken change do nothing. If encounter 2 is
  // chosen under serial 4 and encounter 5 under serial 5 during the same fade, showBrief(2, 4)
  // finds briefSerial_ at 5 and returns.
  const int serial = ++briefSerial_;
  if (const auto at = encounterPoint(encounter)) game().gps().setCenter(at->lat, at->lng);
  runtime().tweens().to(*brief_.group.get(), {{Property::Alpha, 0}}, {.time = kBriefFadeMs});
  runtime().timers().start(
      kBriefFadeMs,
      [this, index, serial](const platform::TimerEvent&) { showBrief(index, serial); }, 1,
      watch());
}

// Runs while the brief is faded out, so the texts change unseen. The index is tested again because
// the list may have changed during the fade.
void VRadarMapOverlay::showBrief(std::size_t index, int serial) {
  if (serial != briefSerial_ || index >= encounters_.size()) return;
  const BriefLook look = briefLook(encounters_[index]);
  const platform::Color colour = hexColor(colors::get(look.colour));
  platform::Text& place = *brief_.placeLine.get();
  platform::Text& detail = *brief_.detailLine.get();
  place.setText(look.placeLine);
  detail.setText(look.detailLine);
  brief_.code.get()->setText(L(kCode));
  brief_.classLabel.get()->setText(look.classLabel);
  brief_.classLabel.get()->isVisible = true;
  for (platform::Text* text : {&place, &detail, brief_.code.get(), brief_.classLabel.get()}) {
    text->setFillColor(colour);
  }
  // The earlier alternation has to stop first, or two of them would drive the same pair of lines.
  if (stopAlternation_) stopAlternation_();
  stopAlternation_ =
      ui::pingPong(runtime().tweens(), runtime().timers(), detail, place, kBriefCycleMs);
  platform::Image& go = *controls_.go.get();
  go.setFillColor(colour);
  go.blendMode = platform::BlendMode::Add;
  go.alpha = 1;
  goColour_ = look.colour;
  runtime().tweens().to(*brief_.group.get(), {{Property::Alpha, 1}}, {.time = kBriefFadeMs});
  runtime().timers().start(
      kBriefFadeMs,
      [this, serial](const platform::TimerEvent&) {
        if (serial == briefSerial_) ready_ = true;
      },
      1, watch());
}

void VRadarMapOverlay::getNextEntry() {
  // An update under way keeps the list it will replace.
  if (isOpening || !searched_) return;
  if (const std::optional<std::size_t> next = nextTarget(encounters_, briefed_)) updateBrief(*next);
  updateCamera();
}

// Leaves only for a trader's shop or an invasion's team screen. entering_ is set just on those two
// ways out, so an encounter that is turned away does not block the next attempt.
void VRadarMapOverlay::enterMission() {
  if (!briefed_ || !ready_ || entering_ || isOpening || isClosing()) return;
  // A copy, because the callbacks run after the map has closed and must not depend on the list.
  Json encounter = encounters_[*briefed_];
  const EncounterKind kind = encounterKind(encounter);
  if (kind == EncounterKind::Trader) {
    entering_ = true;
    closeMap([this, encounter] {
      changeOverlay(kShopMarketName,
                    makeOverlayParams(Json{{"shopId", util::member(encounter, "sid")},
                                           {"shopName", util::member(encounter, "name")}}));
    });
    return;
  }
  if (util::member(encounter, "isInvasion") != true) return;
  entering_ = true;
  // Mutable because the callback fills in the location and the radar data on its own captured
  // copy.
  closeMap([this, encounter]() mutable {
    encounter["location"] = missionLocation(encounter);
    // The overlay's own parameters decide this field: their value replaces the encounter's, and
    // without one the encounter's is erased.
    const Json& vradar = util::member(params(), "vradar");
    if (vradar.is_null()) {
      encounter.erase("vradar");
    } else {
      encounter["vradar"] = vradar;
    }
    crossFadeOverlay(kTeamConfirmName,
                     makeOverlayParams(Json{{"mission", std::move(encounter)}, {"gps", true}}));
  });
}

void VRadarMapOverlay::refresh() {
  if (isOpening) return;
  platform::Image& icon = *controls_.refresh.get();
  // A finished turn leaves the icon at -360, and a tween from there to -360 would not move it.
  icon.rotation = 0;
  runtime().tweens().to(icon, {{Property::Rotation, kRefreshTurn}},
                        {.time = kRefreshTurnMs, .easing = platform::easing::inQuad});
  updatePosition(std::nullopt);
}

void VRadarMapOverlay::relocate() {
  if (isOpening || !current_.lat) return;
  const Json location = game().getAgencyLocation();
  const Json& lat = util::member(location, "lat");
  const double agencyLat = lat.is_number() ? lat.get<double>() : 0;
  // Only the latitude is compared, as the game always has.
  if (std::abs(agencyLat - *current_.lat) <= kSameAgencyDegrees) {
    ui().alertNative(Json(L(kAlreadyHereText, Json{{"city", current_.city}})));
    return;
  }
  askToRelocate();
}

// The position is copied when the question is asked, so the place named, the place sent and the
// place confirmed are the same even if current_ changes meanwhile. Both answers arrive later, so
// each checks that the overlay still lives.
void VRadarMapOverlay::askToRelocate() {
  const GeoPosition position = current_;
  ui().confirmNative(
      Json(L(kRelocateQuestion, Json{{"city", position.city}, {"region", position.region}})),
      [this, alive = watch(), position](bool ok) {
        if (!ok || !alive.alive()) return;
        game().relocateAgency(position.toJson(), [this, alive, position](const std::string& err) {
          if (!alive.alive()) return;
          ui().alertNative(Json(err.empty() ? L(kRelocatedText, Json{{"city", position.city}})
                                            : L(kRelocateFailedText)));
        });
      });
}

}  // namespace vostrel::overlays
