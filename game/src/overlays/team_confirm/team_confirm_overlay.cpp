/*
 * Turns the overlay's parameter record into a team, draws it and routes the taps. buildTeam() must
 * run first: it settles ghost_, hasMission_, setup_ and go_, which buildLooks() and buildButtons()
 * then read. Taps on slots, go and cancel are held back until ready_ is set, and the go and cancel
 * decisions are left to TeamGo, which calls back through openShed() and close(). The record is
 * also written to, so the chosen team outlasts a trip to the roster.
 */
#include "overlays/team_confirm/team_confirm_overlay.hpp"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/colors.hpp"
#include "core/defines_progress.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/runtime.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

// The frame is used for its navigation only; its title is never seen.
constexpr const char* kHiddenTitle = "Upgrade";
constexpr double kLayerAlpha = 0.5;

// The go button at the lower right, the smaller red cancel button to its left.
constexpr platform::Point kGoAt{430, 268};
constexpr double kGoRadius = 30;
constexpr platform::Point kCancelAt{366, 284};
constexpr double kCancelRadius = 20;
constexpr double kButtonOutline = 3;
// The glow ring has a radius of 34. With the cancel button's 20 that makes 54 of the roughly 66
// between the two centres, so larger values soon make the buttons touch.
constexpr double kGlowGrowth = 4;
constexpr double kDimmedAlpha = 0.5;
constexpr double kGoWordSize = 18;
constexpr double kCancelWordSize = 16;
constexpr const char* kGoWord = "GO";
constexpr const char* kCancelWord = "X";

constexpr int kLoungeShop = 1;

// Tells a missing or non-array entry (nullopt) from an empty list. An element that is not an
// integer becomes 0 instead of being skipped, which keeps the slots in place: [5, null, 7] gives
// 5, 0, 7.
std::optional<std::vector<int>> idsOf(const platform::Json& record, const char* key) {
  const auto found = record.find(key);
  if (found == record.end() || !found->is_array()) return std::nullopt;
  std::vector<int> ids;
  for (const platform::Json& id : *found) ids.push_back(id.is_number_integer() ? id.get<int>() : 0);
  return ids;
}

// Writes the set as an object keyed by id, since JSON keys are strings: {3, 8} becomes {"3": true,
// "8": true}.
platform::Json idSet(const std::set<int>& ids) {
  platform::Json set = platform::Json::object();
  for (const int id : ids) set[std::to_string(id)] = true;
  return set;
}

// Accepts a real boolean only; a missing key, 1 or "true" all give false.
bool truthy(const platform::Json& record, const char* key) {
  const auto found = record.find(key);
  return found != record.end() && found->is_boolean() && found->get<bool>();
}

platform::Group& roundButton(platform::Group& parent, platform::Point at, double radius,
                             std::uint32_t colour, const char* word, double wordSize) {
  auto& button = parent.add<platform::Group>();
  button.x = at.x;
  button.y = at.y;
  auto& disc = button.add<platform::Circle>(radius);
  disc.setFillColor(hexColor(colour));
  disc.strokeWidth = kButtonOutline;
  disc.setStrokeColor(hexColor(colors::white));
  auto& label = button.add<platform::Text>(platform::TextOptions{
      .text = word, .font = std::string(fonts().text), .fontSize = wordSize});
  label.setFillColor(hexColor(colors::white));
  return button;
}

}  // namespace

TeamConfirmOverlay::TeamConfirmOverlay(TeamConfirmUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

TeamConfirmOverlay::~TeamConfirmOverlay() = default;

platform::Tweens& TeamConfirmOverlay::tweens() const { return runtime().tweens(); }

void TeamConfirmOverlay::onCreate(const platform::SceneParams&) {
  buildFrame({.title = kHiddenTitle, .empty = true});
  const OverlayParamsRef record = overlayParams();
  if (!record) return;
  buildTeam(record->data);
  const auto mission = record->data.find("mission");
  // hasMission_ is true only if buildTeam() found an object under "mission", so the iterator is
  // dereferenced only when it is valid. A ghost team passes null even if the record holds a
  // mission.
  buildLooks(hasMission_ ? &*mission : nullptr);
}

// Works on the record itself, not a copy: mission points into it, and the weather below is written
// through that pointer.
void TeamConfirmOverlay::buildTeam(platform::Json& record) {
  Game& game = this->game();
  ghost_ = truthy(record, "editGhostTeam");
  platform::Json* mission = nullptr;
  if (!ghost_) {
    const auto found = record.find("mission");
    if (found != record.end() && found->is_object()) mission = &*found;
  }
  hasMission_ = mission != nullptr;
  if (mission) {
    // The weather is resolved before applyTeamRules() and TeamGo receive the mission, so both get
    // the resolved value. A mission without the key passes a null JSON value in.
    const auto weather = mission->find("weatherSpec");
    (*mission)["weatherSpec"] =
        game.getWeatherSpec(weather != mission->end() ? *weather : platform::Json());
  }
  audio().muffleMusic();
  // Remembered so that onExit() lifts the muffling only if this screen applied it; without a
  // record this point is never reached.
  muffled_ = true;
  const std::optional<std::vector<int>> current = idsOf(record, "currentTeam");
  std::vector<TeamSlot> start = ghost_ ? game.getGhostTeam(current) : game.getTeam(current);
  setup_ = applyTeamRules(std::move(start), mission, game);
  const std::optional<std::int64_t> devGhostId =
      uses_.developerBuild ? uses_.devGhostId : std::nullopt;
  // Made after the rules, as it takes the team they produced, and before buildButtons(), which
  // asks it whether the go button is dimmed.
  go_ = std::make_unique<TeamGo>(
      TeamGoUses{.game = game, .ui = ui(), .audio = audio(), .screen = *this,
                 .devGhostId = devGhostId},
      mission, setup_.team, game.getBoosts());
}

void TeamConfirmOverlay::buildLooks(const platform::Json* mission) {
  Game& game = this->game();
  const platform::Bounds screen = runtime().screenBounds();
  auto& layer = view().add<platform::Rect>(screen.width(), screen.height());
  layer.x = screen.centre().x;
  layer.y = screen.centre().y;
  layer.setFillColor(hexColor(colors::black, kLayerAlpha));
  layer.blendMode = platform::BlendMode::Multiply;

  // The touch callbacks hold a bare this, so each one checks the watch before using the overlay.
  const platform::Watch alive = watch();
  slots_ = std::make_unique<TeamSlotBand>(
      SlotBandUses{.parent = view(),
                   .assets = uses_.context.assets,
                   .tweens = tweens(),
                   .onTouch =
                       [this, alive](std::size_t index, const platform::TouchEvent& event) {
                         return alive.alive() && slotTouched(index, event);
                       }},
      setup_.team, setup_.teamSize, game.getRosterSize());

  // With neither a mission nor a ghost team, labels_ stays as it was default-made.
  if (mission) {
    labels_ = buildMissionLabels(view(), tweens(),
                                 MissionLabelFacts{.name = mission->value("name", std::string()),
                                                   .danger = mission->value("danger", 0),
                                                   .rating = setup_.rating});
  } else if (ghost_) {
    labels_ = buildGhostLabel(view(), setup_.rating);
  }

  // An empty team yields an empty slot here. The conditional makes a temporary in both cases, and
  // the reference keeps it alive to the end of the function.
  const TeamSlot& leader = setup_.team.empty() ? TeamSlot() : setup_.team.front();
  if (leader && leader->boost) {
    leaderBonus_ =
        std::make_unique<LeaderBonus>(view(), uses_.context.assets, ui(), *leader->boost);
  }

  // The ghost team has no boost bar, so boostBar() returns null there.
  if (!ghost_) {
    boostBar_ = std::make_unique<TeamBoostBar>(view(), uses_.context.assets, ui().services(),
                                               [this, alive] {
                                                 if (alive.alive()) openLounge();
                                               });
    boostBar_->updateBoosts([&game](int kind) { return game.getBoost(kind); });
  }
  buildButtons();
}

void TeamConfirmOverlay::buildButtons() {
  platform::Group& cancel =
      roundButton(view(), kCancelAt, kCancelRadius, colors::red, kCancelWord, kCancelWordSize);
  cancelButton_ = cancel;
  // Read once per build: the button keeps this look until the screen is built again.
  goDimmed_ = go_->dimmed();
  platform::Group& go = roundButton(view(), kGoAt, kGoRadius,
                                    goDimmed_ ? colors::grey : colors::green, kGoWord, kGoWordSize);
  goButton_ = go;
  // Dimming changes the look alone. The touch handler below is attached in both cases, and the tap
  // still reaches TeamGo.
  if (goDimmed_) {
    go.alpha = kDimmedAlpha;
  } else {
    auto& glow = go.add<platform::Circle>(kGoRadius + kGlowGrowth);
    glow.setFillColor(platform::Color::clear());
    glow.strokeWidth = kButtonOutline;
    glow.setStrokeColor(hexColor(colors::green));
    ui::makeNeon(tweens(), glow, uses_.context.random);
  }
  const platform::Watch alive = watch();
  goTouch_ = ui::touchable(ui().services(), go, [this, alive](const platform::TouchEvent&) {
    if (alive.alive()) tapGo();
    return ui::TouchAnswer(true);
  });
  cancelTouch_ =
      ui::touchable(ui().services(), cancel, [this, alive](const platform::TouchEvent&) {
        if (alive.alive()) tapCancel();
        return ui::TouchAnswer(true);
      });
}

// Before ready_ the touch is answered with false and nothing happens. After that every phase is
// answered with true, but only the end of a touch acts.
bool TeamConfirmOverlay::slotTouched(std::size_t index, const platform::TouchEvent& event) {
  if (!ready_) return false;
  if (event.phase != platform::TouchPhase::Ended) return true;
  audio().playClick();
  const TeamSlot& member = setup_.team.at(index);
  // The lock is tested first, so a required agent gets its own message whatever its slot. Indexes
  // count from 0: with a team size of 3, slots 0 to 2 open the roster and slot 3 gets the size
  // alert.
  if (member && member->isLocked) {
    ui().alert(L(kRequiredText));
  } else if (static_cast<int>(index) >= setup_.teamSize) {
    ui().alert(L(kOnlyAllowsText) + std::to_string(setup_.teamSize) + kAgentsText);
  } else {
    openRoster(index);
  }
  return true;
}

void TeamConfirmOverlay::openRoster(std::size_t index) {
  const OverlayParamsRef record = overlayParams();
  if (!record) return;
  // Saved in this screen's own record before leaving, because the screen is rebuilt from that
  // record on return and would otherwise start from the older team.
  record->data["currentTeam"] = setup_.currentTeam;
  crossFadeOverlay(kTrainerName, makeOverlayParams({{"action", "selectTeam"},
                                                    {"exclude", idSet(setup_.exclude)},
                                                    {"swaps", idSet(setup_.swaps)},
                                                    {"currentTeam", setup_.currentTeam},
                                                    // the roster counts slots from 1
                                                    {"teamIndex", index + 1}}));
}

void TeamConfirmOverlay::openLounge() {
  // A rank equal to the lock is enough; below it the tap does nothing.
  if (game().getAgencyRank() < C::AGENCY::LOCKS::LOUNGE) return;
  changeOverlay(kLoungeName, makeOverlayParams({{"shopId", kLoungeShop}}));
}

void TeamConfirmOverlay::tapGo() {
  // Without a mission and outside the ghost team there is nothing to send.
  if (!ready_ || !go_ || (!hasMission_ && !ghost_)) return;
  go_->go();
}

void TeamConfirmOverlay::tapCancel() {
  // Unlike tapGo(), this needs neither a mission nor a ghost team, so the player can still leave.
  if (!ready_ || !go_) return;
  go_->cancel();
}

// Called by TeamGo through the TeamGoScreen interface, as is close().
void TeamConfirmOverlay::openShed(const std::string& action) {
  changeOverlay(kShedName, makeOverlayParams({{"action", action}}));
}

void TeamConfirmOverlay::close() { done(); }

void TeamConfirmOverlay::onEnter(const platform::SceneParams&) {
  // Without a record onCreate() built no team or buttons, so there is nothing to guide the player
  // through.
  if (overlayParams()) startTutorials();
}

// Stops whatever could still act on the screen (tutorial, tip, touch listeners) before cleanUp()
// and the frame's exit. Clearing muffled_ keeps a second exit from unmuffling the music again.
void TeamConfirmOverlay::onExit() {
  if (muffled_) audio().unmuffleMusic();
  muffled_ = false;
  if (tutorial_) tutorial_->cancel();
  if (leaderBonus_) leaderBonus_->closeTip();
  goTouch_.removeTouchListener();
  cancelTouch_.removeTouchListener();
  cleanUp();
  Overlay::onExit();
}

void registerTeamConfirm(nav::ScreenRegistry& screens, const TeamConfirmUses& uses) {
  // The factory holds its own copy of uses, and every opening gets a new overlay made from it.
  screens.add(kTeamConfirmName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<TeamConfirmOverlay>(uses); });
}

}  // namespace vostrel::overlays
