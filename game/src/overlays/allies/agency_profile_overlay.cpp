/*
 * Shows another agency's profile and lets the player act on it. onCreate reads the player record
 * from the overlay's parameters into player_, sets withinMission_ and allied_, and builds the list
 * from them; the tap handlers later read the same members and so act on the state at building
 * time. An agency that is not an ally gets a request row and the place panel; an ally gets rows to
 * visit, play, mail and remove around that panel. Alliance requests and removals share
 * askAboutThisAgency, which deals with failure and refusal.
 */
#include "overlays/allies/agency_profile_overlay.hpp"

#include <utility>
#include <variant>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "model/agency.hpp"
#include "overlays/agency/agency_alerts.hpp"
#include "overlays/allies/agent_portrait.hpp"
#include "overlays/character/character_sheet_name.hpp"
#include "overlays/team_confirm/team_confirm_overlay.hpp"
#include "platform/display/image.hpp"
#include "platform/filters/filter.hpp"
#include "platform/log.hpp"
#include "ui/layout.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr double kRowHalfWidth = 225;
constexpr double kRowIconX = 30;  // from the row's left end
constexpr double kRowIconSide = 40;
constexpr double kRowTextX = 60;  // from the row's left end
constexpr double kRowTextSize = 18;
constexpr double kPortraitSide = 44;
constexpr double kPortraitStep = 50;
constexpr double kFirstPortraitX = 30;  // from the row's left end
constexpr double kRatingSize = 14;
constexpr double kRatingX = 230;  // from the row's left end
constexpr double kGhostRowHeight = 48;
// A banner area's y for its bar to stand where a list row's bar of the same slot does.
constexpr double kAreaAboveSlot = 6;
constexpr double kPanelHeight = 98;
constexpr double kPanelTextSize = 11;
constexpr double kRanksX = 20;  // from the panel's left end
constexpr double kFlagX = 250;  // from the panel's left end
constexpr double kFlagSide = 48;
constexpr double kPlaceX = 285;  // from the panel's left end
constexpr double kBackdropSide = 250;
constexpr double kBackdropAlpha = 0.15;
constexpr std::size_t kRemoveBelowPanel = 2;
constexpr int kSendOption = 1;
constexpr const char* kFlagBackdrop = "_back";
constexpr const char* kCommandCenterUpgrade = "upgrade";

// Null and {} both mean no mission. A state that is neither an object nor null counts as one.
bool isWithinMission(const Json& state) {
  return state.is_object() ? !state.empty() : !state.is_null();
}

platform::Text& label(platform::Group& into, const std::string& words, double size, double x,
                      double y, std::uint32_t colour = colors::white, double width = 0) {
  auto& text = into.add<platform::Text>(platform::TextOptions{
      .text = words, .font = std::string(fonts().text), .fontSize = size, .width = width});
  text.anchorX = 0;
  text.x = x;
  text.y = y;
  text.setFillColor(hexColor(colour));
  return text;
}

double slotY(std::size_t slot) { return ui::getVerticleSlot(static_cast<double>(slot)); }
double areaY(std::size_t slot) { return slotY(slot) - kAreaAboveSlot; }

}  // namespace

AgencyProfileOverlay::AgencyProfileOverlay(AllyScreensUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

void AgencyProfileOverlay::onCreate(const platform::SceneParams&) {
  // What an earlier building left is dropped first, so rows that are not built this time, such as
  // Visit for a non-ally, have empty references and not old ones.
  portraits_.clear();
  rows_ = {};
  labels_ = {};
  icons_ = {};
  const OverlayParamsRef shown = overlayParamsOf(*this);
  const Json given = shown && shown->data.is_object() ? shown->data.value("player", Json()) : Json();
  // Everything below reads player_ and not `given`, so the record returned here is the one shown,
  // visited and sent on.
  player_ = withKnownLocation(given);
  const Json& name = player_.value("name", Json());
  // The frame must exist before the other parts are drawn into the window. A name that is missing
  // or not text leaves the title with the boss part alone.
  buildFrame({.title = L(kBossTitle) + " " + (name.is_string() ? name.get<std::string>() : "")});
  // Opened without parameters there is no agency to show: the overlay stops at its frame, and no
  // row exists to tap.
  if (!overlayParams()) return;
  withinMission_ = isWithinMission(game().getMissionState());
  // Read once: an alliance that begins or ends while the profile is open does not change the rows
  // until they are built again.
  allied_ = game().isAlly(playerIdOf(player_));
  displayLeft(L(kAgentIdText, Json{{"playerId", playerIdOf(player_)}}));
  buildBackdrop();
  buildGhostTeam();
  buildActionRows();
}

void AgencyProfileOverlay::buildBackdrop() {
  assets::AssetManager& assets = uses_.context.assets;
  auto& back = assets.newImageRect(*windowView, assets::AssetClass::Flags, kFlagBackdrop,
                                   kBackdropSide, kBackdropSide);
  auto& flag = assets.newImageRect(*windowView, assets::AssetClass::Flags,
                                   locationText(player_, "code"), kBackdropSide, kBackdropSide);
  flag.setFilter(platform::Filter(platform::FilterKind::Greyscale));
  for (platform::Image* picture : {&back, &flag}) {
    picture->x = originX;
    picture->y = originY;
    picture->alpha = kBackdropAlpha;
  }
}

void AgencyProfileOverlay::buildGhostTeam() {
  const std::vector<GhostMember> team = ghostTeamOf(player_);
  platform::Group& area = makeScrollArea(areaY(1), kGhostRowHeight);
  // Positions are written from the row's left end and shifted by half the row's width, because x
  // counts from the middle: the first portrait stands at 30 - 225 = -195, the second at -145.
  double x = kFirstPortraitX - kRowHalfWidth;
  for (const GhostMember& member : team) {
    platform::Group& portrait = agentPortrait(area, uses_.context.assets,
                                              game().makeCharacter(member.base), kPortraitSide);
    portrait.x = x;
    portrait.y = kGhostRowHeight / 2;
    // The step leaves room for four portraits before the rating: they stand at 30, 80, 130 and 180
    // from the row's left end, and the rating starts at 230.
    x += kPortraitStep;
    // The handler needs its own copy of the stored record, since `team` ends with this method.
    const Json guest = member.stored;
    uses_.context.ui.touchable(
        portrait, {.onClick = [this, guest](const platform::TouchEvent&) -> ui::TouchAnswer {
          crossFadeOverlay(kCharacterSheetName, makeOverlayParams(Json{{"guest", guest}}));
          return true;
        }});
    portraits_.emplace_back(portrait);
  }
  rating_ = label(area, L(kRatingText, Json{{"rating", ghostTeamRating(game(), team)}}),
                  kRatingSize, kRatingX - kRowHalfWidth, kGhostRowHeight / 2);
}

// Builds one tappable row and files its parts under `which`, so the row, its words and its icon
// share one index. Paleness only changes colours: a pale row still takes taps, and its handler
// decides what to do.
void AgencyProfileOverlay::actionRow(ProfileRow which, std::size_t slot, const char* text,
                                     const char* icon, bool paleText, bool paleIcon,
                                     std::function<void()> onTap) {
  platform::Group& content = scrollView->content();
  auto& left = content.add<platform::Group>();
  auto& picture = uses_.context.assets.newImageRect(left, assets::AssetClass::Icons, icon,
                                                    kRowIconSide, kRowIconSide);
  picture.x = kRowIconX - kRowHalfWidth;
  if (paleIcon) picture.setFillColor(hexColor(colors::purpleWhite));
  auto& words = label(left, L(text), kRowTextSize, kRowTextX - kRowHalfWidth, 0,
                      paleText ? colors::purpleWhite : colors::white);
  platform::Group& row = makeScrollButton(
      std::nullopt, slotY(slot), &left, nullptr,
      [onTap = std::move(onTap), alive = lifetime_.watch()](const platform::TouchEvent&) {
        // onTap is skipped once the profile has gone, so the lambdas given to actionRow may
        // capture a plain `this` without a test of their own.
        if (alive.alive()) onTap();
      });
  rows_[index(which)] = row;
  labels_[index(which)] = words;
  icons_[index(which)] = platform::Ref<platform::DisplayObject>(&picture);
}

void AgencyProfileOverlay::buildActionRows() {
  const bool position = hasHqPosition(player_);
  if (!allied_) {
    actionRow(ProfileRow::Request, 2, kRequestText, "add-ally", false, false,
              [this] { askAlliance(); });
    buildPanel(3);
    return;
  }
  // The words go pale only for a missing position, the icon also during a mission. visit() tells
  // the two apart: a mission makes the tap do nothing, a missing position brings an alert.
  actionRow(ProfileRow::Visit, 2, kVisitText, "world", !position, !position || withinMission_,
            [this] { visit(); });
  actionRow(ProfileRow::Match, 3, kMatchText, "vs_white", false, withinMission_,
            [this] { playFriendlyMatch(); });
  actionRow(ProfileRow::Mail, 4, kMailText, "mail", false, false, [this] {
    changeOverlay(kMailSendName, makeOverlayParams(Json{{"other", player_}}));
  });
  buildPanel(5);
  // Stands at slot 7, two below the panel's slot 5, because the panel is about twice as high as
  // the ghost team's row.
  actionRow(ProfileRow::Remove, 5 + kRemoveBelowPanel, kRemoveText, "remove-ally", true, true,
            [this] { askRemoval(); });
}

void AgencyProfileOverlay::buildPanel(std::size_t slot) {
  platform::Group& panel = makeScrollArea(areaY(slot), kPanelHeight);
  const AgencyRecord agency = AgencyRecord::fromJson(player_.value("agency", Json()));
  label(panel,
        L(kRanksText, Json{{"trainer", agency.trainer},
                           {"shed", agency.shed},
                           {"garage", agency.garage},
                           {"lounge", agency.lounge},
                           {"allies", agency.allies}}),
        kPanelTextSize, kRanksX - kRowHalfWidth, kPanelHeight / 2);
  auto& flag = uses_.context.assets.newImageRect(panel, assets::AssetClass::Flags,
                                                 locationText(player_, "code"), kFlagSide, kFlagSide);
  flag.x = kFlagX - kRowHalfWidth;
  flag.y = kPanelHeight / 2;
  placeText_ = label(panel,
                     L(kPlaceText, Json{{"country", locationText(player_, "country")},
                                        {"region", locationText(player_, "region")},
                                        {"city", locationText(player_, "city")}}),
                     kPanelTextSize, kPlaceX - kRowHalfWidth, kPanelHeight / 2);
  // The panel has a row and words but files no icon, so its entry in icons_ stays empty.
  rows_[index(ProfileRow::Panel)] = panel;
  labels_[index(ProfileRow::Panel)] = placeText_;
  uses_.context.ui.touchable(
      panel,
      {.onClick = [this, alive = lifetime_.watch()](const platform::TouchEvent&) -> ui::TouchAnswer {
         if (alive.alive()) tapPlace();
         return true;
       },
       .onFocus = [place = placeText_](const platform::TouchEvent&, bool pressed) -> ui::TouchAnswer {
         if (platform::Text* shown = place.get()) {
           shown->setFillColor(hexColor(pressed ? colors::yellow : colors::white));
         }
         return std::nullopt;
       }});
}

void AgencyProfileOverlay::tapPlace() {
  const Json location = player_.value("location", Json::object());
  ui::Ui& ui = uses_.context.ui;
  if (locationText(player_, "code") == kUnknownFlag) {
    ui.alert(Json(L(kUnknownPlaceAlert)));
    return;
  }
  ui.select(Json(L(kCheckQuestion)), {L(kWikipediaChoice), L(kMapsChoice), L(kCancelChoice)},
            [this, location, alive = lifetime_.watch()](int choice) {
              if (!alive.alive()) return;
              constexpr int kWikipedia = 1, kMaps = 2;
              if (choice == kWikipedia) {
                const std::string country = locationText(player_, "country");
                game().openWiki(country, country);
              } else if (choice == kMaps) {
                game().openMapApp(mapsArea(location));
              }
            });
}

void AgencyProfileOverlay::visit() {
  if (withinMission_) return;
  if (!hasHqPosition(player_)) {
    uses_.context.ui.alert(Json(L(kNoPositionText)));
    return;
  }
  const Json& location = player_["location"];
  // Reading with [] on a const record cannot add a missing key, so the position check must stay
  // ahead of the read of "lat"; a missing "lng" is passed on as null.
  OverlayParamsRef record =
      makeOverlayParams(Json{{"lat", location["lat"]}, {"lng", location.value("lng", Json())}});
  record->game = &game();
  // The radar map takes the profile's place: closing it does not lead back here.
  game().changeOverlay(kRadarMapName, record);
}

std::optional<Json> AgencyProfileOverlay::friendlyMatch() const {
  // The stage is picked by a query made from this agency's record; without a stage there is no
  // entry, and playFriendlyMatch() only logs that.
  const std::optional<std::string> stage = game().getPvPStage(friendlyMatchStageQuery(player_));
  if (!stage) return std::nullopt;
  return friendlyMatchEntry(player_, *stage);
}

void AgencyProfileOverlay::playFriendlyMatch() {
  if (withinMission_) return;
  const std::optional<Json> entry = friendlyMatch();
  if (!entry) {
    platform::print("WARN", "agencyInfo", "no stage for a friendly match");
    return;
  }
  // The result is either an error text or the extended mission. The text is tested first, as
  // std::get<Json> throws when the variant holds the error.
  MissionResult mission = game().extendMissionData(*entry);
  if (const std::string* error = std::get_if<std::string>(&mission)) {
    platform::print("WARN", "agencyInfo", "friendly match:", *error);
    return;
  }
  crossFadeOverlay(kTeamConfirmName,
                   makeOverlayParams(Json{{"mission", std::get<Json>(std::move(mission))}}));
}

void AgencyProfileOverlay::askAlliance() {
  ui::Ui& ui = uses_.context.ui;
  // Compares the player's own allies with the slots of the player's own agency, not of the one
  // shown: 3 allies in 3 slots already means full.
  if (game().countAllies() >= getAlliesSlots(game().getAgencyRecord())) {
    ui.alert(Json(L(kNoSlotText)), [this, alive = lifetime_.watch()](bool) {
      // During a mission the alert is all that happens, and the command center is not opened.
      if (!alive.alive() || withinMission_) return;
      changeOverlay(kCommandCenterName, makeOverlayParams(Json{{"action", kCommandCenterUpgrade}}));
    });
    return;
  }
  const Json& name = player_.value("name", Json());
  ui.select(Json(L(kRequestQuestion, Json{{"name", name.is_string() ? name : Json("")}})),
            {L(kSendChoice), L(kCancelChoice)}, [this, alive = lifetime_.watch()](int choice) {
              if (alive.alive() && choice == kSendOption) sendRequest();
            });
}

// Sends one request about this agency and sorts the answer three ways: a failed request gets the
// general text, a refusal found in the result gets its own text, and otherwise `accepted` runs.
// That happens after the watch was tested, so `accepted` may use `this` directly.
void AgencyProfileOverlay::askAboutThisAgency(const char* action, std::function<void()> accepted) {
  game().requestServer(
      "user", action, Json{{"otherId", playerIdOf(player_)}},
      [this, alive = lifetime_.watch(), accepted = std::move(accepted)](const std::string& err,
                                                                        const Json& result) {
        if (!alive.alive()) return;
        ui::Ui& ui = uses_.context.ui;
        if (!err.empty()) return void(ui.alert(Json(L(kRequestFailedText))));
        if (const std::optional<std::string> refusal = refusalKey(result)) {
          return void(ui.alert(Json(L(*refusal))));
        }
        accepted();
      });
}

// Success changes nothing in the list: the request row stays, as allied_ is not touched.
void AgencyProfileOverlay::sendRequest() {
  askAboutThisAgency("sendAllyRequest", [this] { uses_.context.ui.alert(Json(L(kRequestSentText))); });
}

void AgencyProfileOverlay::askRemoval() {
  uses_.context.ui.confirm(Json(L(kRemoveQuestion)), [this, alive = lifetime_.watch()](bool ok) {
    if (ok && alive.alive()) remove();
  });
}

void AgencyProfileOverlay::remove() {
  askAboutThisAgency("removeAlly", [this] {
    // The local list is changed only after the server agreed; on failure or refusal the ally stays
    // in it.
    game().removeAlly(Json{{"id", playerIdOf(player_)}});
    uses_.context.ui.alert(Json(L(kRemovedText)), [this, alive = lifetime_.watch()](bool) {
      if (alive.alive()) done();
    });
  });
}

}  // namespace vostrel::overlays
