/*
 * Runs the shipment as a chain of callbacks: the car arrives, a story or a typed line plays, the
 * suitcase zooms in, a tap asks the server for the reward, and the reward's pop-up ends the screen
 * when it closes. step_ decides what a tap does and stays Idle while the entrance, the request and
 * the opening run. Callbacks from the typer, flashes, server and pop-ups carry a watch() and test
 * it before they touch the overlay. finish() works once per showing; exitScene() clears what the
 * visit left behind.
 */
#include "overlays/shipment/shipment_overlay.hpp"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/defines_core.hpp"
#include "core/i18n.hpp"
#include "fx/cash_popup.hpp"
#include "fx/flashes.hpp"
#include "fx/reward_popups.hpp"
#include "model/inventory.hpp"
#include "overlays/battle/story_telling.hpp"
#include "platform/easing.hpp"
#include "platform/runtime.hpp"
#include "ui/animations.hpp"
#include "ui/typer_text.hpp"
#include "util/util_tables.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;
using platform::Property;

constexpr double kFadeInMs = 600;
constexpr double kOddsNoteDelayMs = 600;
constexpr double kCarArrivalMs = 1000;
constexpr double kCarStartScale = 0.6;
constexpr double kCarDrop = 30;  // it comes down from this far above its place
constexpr double kGlowMs = 500;
constexpr double kArrivedTypingMs = 1000;
const std::vector<std::string> kStoryKeys{"menuShipment:10", "menuShipment:20",
                                          "menuShipment:30", "menuShipment:40"};

constexpr double kSuitcaseStartScale = 1.5;
constexpr double kSuitcaseZoomMs = 600;
constexpr double kBobHeight = 5;
constexpr double kBobMs = 3000;
constexpr double kOpenedScale = 2;
constexpr double kOpenedMs = 500;

constexpr double kReminderAboveCentre = 110;

// A reply that is no object counts as failed, and so does one with an "isError" key, whatever its
// value.
bool failed(const Json& reply) { return !reply.is_object() || reply.contains("isError"); }

// A whole sum goes as a whole number, as the server counts it.
Json playInfoOf(const platform::TouchEvent& event) {
  // A touch at 100.5, 20.5 sends the integer 121; one at 100.25, 20 sends 120.25.
  const double sum = event.x + event.y;
  if (sum == std::floor(sum)) return Json(static_cast<std::int64_t>(sum));
  return Json(sum);
}

}  // namespace

// The base is initialised before uses_, so the collector is read before uses is moved from.
ShipmentOverlay::ShipmentOverlay(ShipmentUses uses)
    : FullScreenOverlay(
          nav::FullScreenOptions{.collector = uses.context.collector, .heavyEffects = true}),
      uses_(std::move(uses)) {}

shipment::LookUses ShipmentOverlay::looks() {
  return {.view = view(),
          .assets = uses_.context.assets,
          .effects = uses_.context.effects,
          .ui = ui(),
          .screen = runtime().screenBounds()};
}

std::int64_t ShipmentOverlay::untilNext(Game& game) const {
  // An empty std::function throws when called, hence the test before using it.
  return uses_.untilNextShipment ? uses_.untilNextShipment(game) : game.timeUntilNextRoulette();
}

void ShipmentOverlay::createScene(const platform::SceneParams&) {
  if (!game()) return;
  // finished_ and suitcaseCalled_ are reset only here, not in exitScene(). Left set, they would
  // block the suitcase and the closing of a later showing.
  step_ = ShipmentStep::Idle;
  finished_ = false;
  suitcaseCalled_ = false;
  // Built before the delivery, so the note lies behind it.
  platform::Group& note = shipment::buildOddsNote(looks());
  tweenTo(note, {{Property::Alpha, 1}}, {.time = kFadeInMs, .delay = kOddsNoteDelayMs});
  intro();
}

void ShipmentOverlay::intro() {
  delivery_ = shipment::buildDelivery(looks());
  platform::Image& car = *delivery_.car;
  tweenTo(*delivery_.group, {{Property::Alpha, 1}}, {.time = kFadeInMs});
  car.xScale = car.yScale = kCarStartScale;
  car.y = -kCarDrop;
  // The car takes 1000 ms and the glow another 500, so delivered() runs about 1.5 seconds after
  // the start.
  tweenTo(car, {{Property::XScale, 1}, {Property::YScale, 1}, {Property::Y, 0}},
          {.time = kCarArrivalMs, .onComplete = [this](platform::DisplayObject&) {
             delivery_.labelBar->isVisible = true;
             tweenTo(*delivery_.glow, {{Property::Alpha, 1}},
                     {.time = kGlowMs, .onComplete = [this](platform::DisplayObject&) {
                        delivered();
                      }});
           }});
}

void ShipmentOverlay::delivered() {
  Game* opener = game();
  if (!opener) return;
  // The story replaces the banner ad and the typed line; both ways lead to showSuitcase().
  if (opener->doOnceTutorial(kShipmentTutorial)) {
    tellStory(StoryTeller{.game = opener,
                          .ui = &ui(),
                          .effects = &uses_.context.effects,
                          .kit = uses_.context.kit,
                          .visit = watch()},
              kNarrator, false, kStoryKeys, [this] { showSuitcase(); });
    return;
  }
  opener->showBanner(kBannerLocation);
  ui::typer(runtime().timers(), *delivery_.label,
            {.text = L(kArrivedText),
             .time = kArrivedTypingMs,
             .onComplete = [this, alive = watch()] {
               // The typer runs on the runtime's timers, not on the view, so its end may come
               // after the visit.
               if (alive.alive()) showSuitcase();
             }});
}

void ShipmentOverlay::showSuitcase() {
  // The typer may tell its end twice; one suitcase comes.
  if (suitcaseCalled_) return;
  // Set before the flash rather than in its callback, so a second call during the flash is stopped
  // too.
  suitcaseCalled_ = true;
  fx::goToLight(uses_.context.effects, ui(), {.onMid = [this, alive = watch()] {
    if (!alive.alive()) return;
    // Built in the middle of the flash, so the light covers its sudden appearance at 1.5 times its
    // size.
    suitcase_ = shipment::buildSuitcase(looks());
    platform::Group& zooming = *suitcase_.group;
    zooming.xScale = zooming.yScale = kSuitcaseStartScale;
    audio().playDimension();
    tweenTo(zooming, {{Property::XScale, 1}, {Property::YScale, 1}},
            {.time = kSuitcaseZoomMs, .onComplete = [this](platform::DisplayObject& placed) {
               // Taps count only from here, so none can open the suitcase during its zoom.
               step_ = ShipmentStep::SuitcaseReady;
               // Bobs between its place and 5 above it, until openSuitcase() cancels it.
               ui::makeRepeater(runtime().tweens(), placed, {{Property::Y, placed.y - kBobHeight}},
                                {.time = kBobMs, .easing = platform::easing::continuousLoop});
             }});
  }});
}

void ShipmentOverlay::touch(const platform::TouchEvent& event) {
  if (event.phase != platform::TouchPhase::Ended) return;
  if (step_ == ShipmentStep::SuitcaseReady) {
    getReward(event);
  } else if (step_ == ShipmentStep::Done) {
    finish();
  }
}

void ShipmentOverlay::getReward(const platform::TouchEvent& event) {
  // Back to Idle before the request goes out, so a second tap cannot collect twice.
  step_ = ShipmentStep::Idle;
  ui().showSpinner();
  // Remembers that the spinner is up, so exitScene() can hide it if the screen leaves before the
  // reply.
  spinning_ = true;
  game()->collectBonusRouletteReward(playInfoOf(event), [this, alive = watch()](const Json& reply) {
    if (alive.alive() && game()) collected(reply);
  });
}

void ShipmentOverlay::collected(const Json& reply) {
  ui().hideSpinner();
  spinning_ = false;
  if (failed(reply)) {
    // step_ is still Idle, so taps do nothing while the alert is up; its answer saves and ends the
    // screen.
    ui().alert(ui::Message(L(kFailedText)), [this, alive = watch()](bool) {
      if (!alive.alive() || !game()) return;
      game()->save();
      finish();
    });
    return;
  }
  game()->save();
  // Without a numeric "nextTime" the earlier time stands. It is set before the reward shows,
  // because showReward() then asks how long the next shipment will take.
  if (const Json& next = util::member(reply, "nextTime"); next.is_number()) {
    game()->setNextRewardTime(next.get<std::int64_t>());
  }
  openSuitcase(util::member(reply, "reward"));
}

// Both callbacks copy the reward, as the reply it belongs to may be gone when they run.
void ShipmentOverlay::openSuitcase(const Json& reward) {
  delivery_.glow->isVisible = false;
  runtime().tweens().cancel(*suitcase_.group);  // its bobbing
  tweenTo(*suitcase_.group,
          {{Property::XScale, kOpenedScale}, {Property::YScale, kOpenedScale}, {Property::Alpha, 0}},
          {.time = kOpenedMs,
           .onComplete =
               [this, reward](platform::DisplayObject&) {
                 // The group goes with this tween's clean-up, so the pointers are dropped and
                 // suitcase() gives null.
                 suitcase_ = {};
                 fx::goToLight(uses_.context.effects, ui(),
                               {.onComplete = [this, alive = watch(), reward] {
                                  if (alive.alive() && game()) showReward(reward);
                                }});
               },
           .cleanUp = true});
}

void ShipmentOverlay::showReward(const Json& reward) {
  // A reward without a pop-up has no close to wait for, so the screen ends at once and no reminder
  // is offered.
  if (!popUp(reward)) {
    finish();
    return;
  }
  const std::int64_t untilNextMs = untilNext(*game());
  // Zero still offers the reminder; only a negative time, shipments being off, skips it.
  if (untilNextMs >= 0) offerReminder(untilNextMs);
}

bool ShipmentOverlay::popUp(const Json& reward) {
  // Done comes first, so if finish() finds no game and returns, a later tap can try again.
  const auto closed = [this, alive = watch()] {
    if (!alive.alive()) return;
    step_ = ShipmentStep::Done;
    finish();
  };
  fx::Effects& effects = uses_.context.effects;
  // Item, cash and boost are tried in that order and the first one found decides. An item that
  // cannot be made gives false without trying the others.
  if (const Json& item = util::member(reward, "item"); !item.is_null()) {
    const std::optional<ItemRecord> made = game()->makeItem(InventoryEntry::fromJson(item));
    if (!made) return false;
    fx::gainItem(effects, ui(), {.image = made->image, .touch = true, .onComplete = closed});
    return true;
  }
  if (const Json& cash = util::member(reward, "cash"); cash.is_number()) {
    fx::cash(effects, ui(), {.cash = cash.get<double>(), .touch = true, .onComplete = closed});
    return true;
  }
  const Json& boost = util::member(reward, "entryBoost");
  if (!boost.is_number_integer()) return false;
  const int kind = boost.get<int>();
  // Keeps the index within the known kinds before NAMES is asked for the icon's name.
  if (kind < C::BOOSTS::KINDS::ATTACK || kind > C::BOOSTS::KINDS::POISON) return false;
  fx::gainIcon(effects, ui(),
               {.icon = "boost-" + std::string(C::BOOSTS::NAMES(kind)),
                .touch = true,
                .onComplete = closed});
  return true;
}

void ShipmentOverlay::offerReminder(std::int64_t untilNextMs) {
  // Also marks the reminder as offered: finish() schedules nothing while this is empty.
  remindIn_ = untilNextMs;
  const platform::Point centre = runtime().screenBounds().centre();
  // On the stage after the pop-up: in front of it.
  reminder_ = shipment::buildReminderBar(
      runtime().stage(),
      {.runtime = runtime(), .game = *game(), .audio = audio(), .visit = watch()},
      {centre.x, centre.y - kReminderAboveCentre}, untilNextMs);
}

// Reached from the pop-up's close, a tap, a failed collection or a reward without a pop-up;
// finished_ lets only the first through.
void ShipmentOverlay::finish() {
  Game* opener = game();
  if (finished_ || !opener) return;
  finished_ = true;
  step_ = ShipmentStep::Idle;
  // The setting is read at closing time, so the checkbox's last state decides.
  if (remindIn_ && shipment::reminderWanted(*opener)) {
    shipment::scheduleReminder(*opener, uses_.context.random, *remindIn_);
  }
  if (reminder_) {
    // The bar hangs on the stage, not in the view, so it has to be removed by hand. The reference
    // gives null if it is already gone.
    if (platform::Group* bar = reminder_->bar.get()) bar->removeSelf();
    reminder_.reset();
  }
  audio().playDimension();
  opener->fadeOverlay();
}

// Also covers a screen that leaves without finish(): the bar is removed here too, but no reminder
// is scheduled.
void ShipmentOverlay::exitScene() {
  if (Game* opener = game()) opener->hideAds();
  if (spinning_) ui().hideSpinner();
  spinning_ = false;
  if (reminder_) {
    if (platform::Group* bar = reminder_->bar.get()) bar->removeSelf();
    reminder_.reset();
  }
  // Otherwise a later showing could schedule a reminder from this visit's time.
  remindIn_.reset();
  delivery_ = {};
  suitcase_ = {};
  step_ = ShipmentStep::Idle;
}

void registerShipment(nav::ScreenRegistry& screens, const ShipmentUses& uses) {
  screens.add(kShipmentName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<ShipmentOverlay>(uses); });
}

}  // namespace vostrel::overlays
