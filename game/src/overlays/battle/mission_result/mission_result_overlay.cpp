/*
 * Plays the result of a mission as a timed sequence: cash, hero stamps, health, experience, bars
 * with items, skill points, and at last the recruit and the tap sign. createScene() turns the
 * overlay's data into plan_, builds the widgets from it and sets the timers for the phases, which
 * then only read the plan. Part of the rewards is booked at build time and the items when the bars
 * settle. isDone_ and alertUp_ decide whether a tap may close the screen, and close() hands the
 * opener either a forced next mission or false.
 */
#include "overlays/battle/mission_result/mission_result_overlay.hpp"

#include <memory>
#include <utility>

#include "core/i18n.hpp"
#include "fx/counter.hpp"
#include "fx/tap_to_continue.hpp"
#include "model/character_base.hpp"
#include "overlays/battle/mission_result/result_backdrop.hpp"
#include "platform/runtime.hpp"
#include "util/util_format.hpp"

namespace vostrel::overlays {
namespace {

using platform::Property;

constexpr double kHeroStep = 75;
constexpr double kHeroesBelowTitle = 68;
constexpr double kItemsBelowCash = 41;
constexpr double kCashCueAgainMs = 500;

constexpr const char* kRecruitText = "%(name)s has joined your agency";

// The tap sign stands at the lower right, turned a little.
constexpr double kTapSignRightOfCentre = 210;
constexpr double kTapSignAboveBottom = 50;
constexpr double kTapSignTurn = 10;

}  // namespace

// The base is initialised first and reads the collector from `uses`, so moving `uses` into the
// member afterwards takes nothing from it.
MissionResultOverlay::MissionResultOverlay(MissionResultUses uses)
    : FullScreenOverlay(
          nav::FullScreenOptions{.collector = uses.context.collector, .heavyEffects = true}),
      uses_(std::move(uses)) {}

MissionResultOverlay::~MissionResultOverlay() = default;

// Wraps the step so that callers need not take the timer event, which no phase uses.
void MissionResultOverlay::after(double delayMs, std::function<void()> step) {
  startTimer(delayMs, [step = std::move(step)](const platform::TimerEvent&) { step(); });
}

// Lets the rows and the health panel start tweens through this overlay's tweenTo(). The function
// holds a bare `this`, so it must not be called once the overlay is gone.
ResultTween MissionResultOverlay::ownTween() {
  return [this](platform::DisplayObject& target, platform::TweenValues values,
                platform::TweenOptions options) {
    return tweenTo(target, std::move(values), std::move(options));
  };
}

void MissionResultOverlay::createScene(const platform::SceneParams&) {
  Game* opener = game();
  // Without a game or parameters nothing is built and plan_ stays empty, which is why close() and
  // exitScene() test it.
  if (!opener || !overlayParams()) return;
  const platform::Json& record = overlayParams()->data;
  const ResultLookUses looks{.view = view(),
                             .assets = uses_.context.assets,
                             .tweens = runtime().tweens(),
                             .timers = runtime().timers(),
                             .random = uses_.context.random,
                             .screen = runtime().screenBounds()};
  buildResultBackdrop(looks);
  bookRecruit(*opener, recruitOf(record));
  plan_ = planResult(record, *opener);
  title_ = buildResultTitle(looks, plan_->failure);
  // A count starts the amount at nothing; without one it shows what the battle earned.
  const bool counts = plan_->schedule.cashCountAt.has_value();
  // The first text has to agree with the schedule: if no count is planned, countCash() never runs
  // and nothing would replace a zero.
  cash_ = buildCashRow(looks, plan_->failure,
                       util::formatCash(counts ? 0.0 : static_cast<double>(plan_->cash)));
  // Booked straight from the plan, before any count has run, so these rewards do not depend on the
  // animation.
  bookAtBuild(*opener, *plan_);
  buildRows();
  health_ = std::make_unique<ResultHealthPanel>(
      HealthPanelUses{.parent = view(),
                      .assets = uses_.context.assets,
                      .tweens = runtime().tweens(),
                      .tween = ownTween(),
                      .effects = uses_.context.effects,
                      .random = uses_.context.random,
                      .audio = audio(),
                      .screen = runtime().screenBounds()},
      plan_->perfect());
  // Comes last because it walks rows_ and its timers use health_ and cash_.
  schedule();
}

void MissionResultOverlay::buildRows() {
  const platform::Bounds screen = runtime().screenBounds();
  const double y = titleBandY(screen) + kHeroesBelowTitle;
  const double count = static_cast<double>(plan_->heroes.size());
  // Centres the row whatever its length: three heroes stand at -75, 0 and +75 from the centre, and
  // a single one exactly on it.
  const double first = screen.centre().x - (count - 1) * kHeroStep / 2;
  const HeroRowUses uses{.parent = view(),
                         .assets = uses_.context.assets,
                         .tweens = runtime().tweens(),
                         .tween = ownTween(),
                         .effects = uses_.context.effects,
                         .random = uses_.context.random,
                         .audio = audio(),
                         .after = [this](double delayMs, std::function<void()> step) {
                           after(delayMs, std::move(step));
                         }};
  for (std::size_t index = 0; index < plan_->heroes.size(); ++index) {
    // Rows are added in the plan's order, so rows_[i] belongs to plan_->heroes[i]; schedule()
    // relies on that.
    rows_.push_back(std::make_unique<ResultHeroRow>(
        uses, plan_->heroes[index], plan_->failure, plan_->trainingBonus,
        first + static_cast<double>(index) * kHeroStep, y));
  }
}

// All marks are delays from this one moment, not from the phase before, so moving one phase does
// not move the others.
void MissionResultOverlay::schedule() {
  const ResultSchedule& marks = plan_->schedule;
  if (marks.cashCountAt) after(*marks.cashCountAt, [this] { countCash(); });
  for (std::size_t index = 0; index < rows_.size(); ++index) {
    const std::optional<double> mark = plan_->heroes[index].stampAt;
    if (!mark) continue;
    // A plain pointer will do: the row lives on the heap behind its unique_ptr and keeps its
    // address even if the vector grows.
    ResultHeroRow* row = rows_[index].get();
    // The stamp and its sound have their own offsets from the same mark, so each can be tuned
    // without the other.
    after(*mark + kStampInAfterMarkMs, [row] { row->stampIn(); });
    after(*mark + kStampCueAfterMarkMs, [this] { audio().play("playBoostMiss"); });
  }
  after(marks.healthAt, [this] { countHealth(); });
  after(marks.heroesAt, [this] { experiencePhase(); });
  after(marks.barsAt, [this] { barsPhase(); });
  after(marks.skillsFlyAt, [this] { flySkillPoints(); });
  after(marks.endAt, [this] { doneRewards(); });
}

// Runs the amount from nothing to the plan's cash and plays the cash sound at the start and again
// 500 ms later. It changes only the text, not what the hero's agency owns.
void MissionResultOverlay::countCash() {
  fx::counter(uses_.context.effects,
              {.text = cash_,
               .initial = 0,
               .final = static_cast<double>(plan_->cash),
               .time = plan_->schedule.cashCountMs,
               .format = [](double amount) { return util::formatCash(amount); }});
  audio().playCash();
  after(kCashCueAgainMs, [this] { audio().playCash(); });
}

void MissionResultOverlay::countHealth() {
  // The beep loops until it is stopped, so its handle is kept for experiencePhase() and, if the
  // screen is left earlier, for exitScene(). A failure counts its health without the beep.
  if (!plan_->failure) healthBeep_ = audio().play("playBeep1", {.loops = -1});
  health_->count(plan_->hpRatioXPBonus, plan_->hpCurrent);
}

void MissionResultOverlay::experiencePhase() {
  for (const std::unique_ptr<ResultHeroRow>& row : rows_) row->countMultiplier();
  if (healthBeep_) audio().stop(healthBeep_);
  // Forgetting the handle keeps exitScene() from stopping a sound that has already been stopped.
  healthBeep_ = {};
  if (plan_->perfect()) health_->flourish();
}

void MissionResultOverlay::barsPhase() {
  for (const std::unique_ptr<ResultHeroRow>& row : rows_) row->settleBar();
  // The items are booked here, as their icons appear, and not with the rewards booked at build. If
  // the game is gone the icons are still shown, but nothing is booked.
  if (Game* opener = game()) bookItems(*opener, *plan_);
  const platform::Bounds screen = runtime().screenBounds();
  items_ = std::make_unique<ResultItems>(
      ResultItemsUses{
          .parent = view(), .assets = uses_.context.assets, .runtime = runtime(), .ui = ui()},
      plan_->items, screen.centre().x, cashRowY(screen) + kItemsBelowCash);
}

void MissionResultOverlay::flySkillPoints() {
  for (const std::unique_ptr<ResultHeroRow>& row : rows_) row->flySkillPoints();
}

void MissionResultOverlay::doneRewards() {
  // The recruit's alert goes up in the same call that sets isDone_, so no tap can slip in between
  // and close the screen before the alert is seen.
  if (!plan_->recruit.is_null()) welcomeRecruit();
  showTapSign();
  isDone_ = true;
}

void MissionResultOverlay::welcomeRecruit() {
  Game* opener = game();
  if (!opener) return;
  bookRecruit(*opener, plan_->recruit);
  // The character is made from the stored record just to get the name for the alert.
  const CharacterRecord agent =
      opener->makeCharacter(CharacterBase::fromStored(plan_->recruit));
  // Raised before the alert is opened: were it set afterwards, an answer arriving during the call
  // would be overwritten and taps would stay blocked.
  alertUp_ = true;
  const platform::Watch alive = watch();
  alert_ = ui().alert(L(kRecruitText, {{"name", agent.name}}), [this, alive](bool) {
    // The answer can come after the overlay has been destroyed, so the watch is asked before any
    // member is touched.
    if (alive.alive()) alertUp_ = false;
  });
}

void MissionResultOverlay::showTapSign() {
  // The sign is only a hint: without the kit it is left out and a tap still closes the screen.
  if (!uses_.kit) return;
  const platform::Bounds screen = runtime().screenBounds();
  platform::Group& sign =
      fx::tapToContinue(uses_.context.effects, *uses_.kit, view(), uses_.context.random);
  sign.x = screen.centre().x + kTapSignRightOfCentre;
  sign.y = screen.yMax - kTapSignAboveBottom;
  sign.rotation = kTapSignTurn;
  sign.alpha = 0;
  tweenTo(sign, {{Property::Alpha, 1}}, {.time = kTapSignFadeMs});
  tapSign_ = sign;
}

void MissionResultOverlay::touch(const platform::TouchEvent& event) {
  if (event.phase != platform::TouchPhase::Ended) return;
  // While the recruit's alert is up only the alert counts, and it takes its own taps.
  if (!isDone_ || alertUp_) return;
  // Lowered at once, because the position refresh in close() may answer later and a second tap
  // meanwhile would start another close.
  isDone_ = false;
  close();
}

// Treated as a finished tap, so cancelling obeys the same gates: it does nothing before the
// rewards are done or while the alert is up.
void MissionResultOverlay::doCancel() {
  if (!game()) return;
  touch(platform::TouchEvent{.phase = platform::TouchPhase::Ended});
}

void MissionResultOverlay::close() {
  Game* opener = game();
  if (!opener) return;
  // The conditional yields a temporary, a copy of the plan's value or a null, and binding it to
  // the reference keeps it alive until close() returns.
  const platform::Json& forced = plan_ ? plan_->forceNextMission : platform::Json();
  if (!forced.is_null()) {
    // A forced mission goes out as the single value of the result and skips the position refresh;
    // otherwise that value is false.
    opener->fadeOverlay(OverlayResult{.values = platform::Json::array({forced}), .context = {}});
    return;
  }
  // Whatever the position refresh answers, the screen closes.
  const platform::Watch alive = watch();
  opener->updateGeoPosition(std::nullopt, [this, alive](const GeoAnswer&) {
      // The watch comes first, as game() may only be called on a living overlay; the game is then
      // asked for afresh because it can be gone by the time of the answer.
      if (!alive.alive() || !game()) return;
    game()->fadeOverlay(OverlayResult{.values = platform::Json::array({false}), .context = {}});
  });
}

// Ends whatever may still sound or float if the screen goes in the middle of a phase, and lowers
// isDone_ so that later taps do nothing. Ads are asked for only if a result was really planned.
void MissionResultOverlay::exitScene() {
  if (Game* opener = game(); opener && plan_) opener->showAds(kMissionResultName);
  for (const std::unique_ptr<ResultHeroRow>& row : rows_) row->stopSounds();
  if (healthBeep_) audio().stop(healthBeep_);
  healthBeep_ = {};
  if (items_) items_->closeToolTip();
  isDone_ = false;
}

// This and the readers below fall back to an empty string, a clear colour or 0 when the text was
// never built or has been removed.
std::string MissionResultOverlay::titleText() const {
  const platform::Text* title = title_.get();
  return title ? title->text() : std::string();
}
platform::Color MissionResultOverlay::titleColor() const {
  const platform::Text* title = title_.get();
  return title ? title->fillColor() : platform::Color::clear();
}
std::string MissionResultOverlay::cashText() const {
  const platform::Text* cash = cash_.get();
  return cash ? cash->text() : std::string();
}
platform::Color MissionResultOverlay::cashColor() const {
  const platform::Text* cash = cash_.get();
  return cash ? cash->fillColor() : platform::Color::clear();
}
double MissionResultOverlay::cashAlpha() const {
  const platform::Text* cash = cash_.get();
  return cash ? cash->alpha : 0;
}

void registerMissionResult(nav::ScreenRegistry& screens, const MissionResultUses& uses) {
  // The factory captures `uses` by value, since it runs whenever the screen is opened, long after
  // the caller's reference may have ended.
  screens.add(kMissionResultName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<MissionResultOverlay>(uses); });
}

}  // namespace vostrel::overlays
