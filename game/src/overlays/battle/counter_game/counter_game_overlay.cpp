/*
 * Runs one counter game from opening to answer. Creation checks the attack's units, starts the
 * play and builds the layers; the intro, an optional tutorial and the crossing then follow as a
 * chain of callbacks. A frame listener feeds the portrait's position to both play and marker until
 * a tap resolves or closing begins. The tap's outcome, the duel or an untouched crossing leads to
 * endAttack(), which lets the first request through and answers the opener after its timers.
 */
#include "overlays/battle/counter_game/counter_game_overlay.hpp"

#include <string>
#include <utility>
#include <vector>

#include "fx/arrow.hpp"
#include "overlays/battle/counter_game/counter_particles.hpp"
#include "overlays/battle/story_telling.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"

namespace vostrel::overlays {
namespace {

constexpr const char* kDefenceTouchLog = "counterGame touch!";
constexpr const char* kAttackTouchLog = "shieldBreak touch!";
constexpr const char* kCutinInCue = "playCutinIn";
constexpr const char* kCutinOutCue = "playCutinOut";

// The record of an attack whose counter game could not be played: plain damage.
platform::Json emptyRecord() { return CounterGameResult{}.toJson(); }

// Gives nothing for a missing key, a value that is not an integer, or an action that is no object,
// such as the null used when the parameters hold none.
std::optional<int> idIn(const platform::Json& action, const char* key) {
  if (!action.is_object()) return std::nullopt;
  const auto it = action.find(key);
  if (it == action.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int>();
}

}  // namespace

// The player's tutorial flags as the play asks them.
class CounterGameOverlay::Flags final : public CounterTutorialFlags {
 public:
  explicit Flags(Game& game) : game_(game) {}
  bool needsTutorial(const std::string& key) const override { return game_.needsTutorial(key); }
  bool doOnceTutorial(const std::string& key) override { return game_.doOnceTutorial(key); }

 private:
  Game& game_;
};

// The base is initialised before uses_, so the collector is read before `uses` is moved from.
CounterGameOverlay::CounterGameOverlay(CounterGameUses uses)
    : FullScreenOverlay(
          nav::FullScreenOptions{.collector = uses.context.collector, .heavyEffects = true}),
      uses_(std::move(uses)) {}

// Defined here, where Flags is complete: the unique_ptr to it cannot be destroyed from the
// header's forward declaration.
CounterGameOverlay::~CounterGameOverlay() = default;

void CounterGameOverlay::createScene(const platform::SceneParams&) {
  Game* opener = game();
  const OverlayParamsRef& record = overlayParams();
  if (!opener || !record) return;
  // Set before the checks that can end creation early, so exitScene() restores the music after
  // those exits as well.
  created_ = true;
  const platform::Json action = record->data.value("action", platform::Json());
  const std::optional<int> source = idIn(action, "source");
  const std::optional<int> target = idIn(action, "target");
  if (!source || !target) {
    platform::print("WARN", kCounterGameName, "opened without the attack's two units");
    return answer(CounterGameResult{});
  }
  std::unique_ptr<MissionView> running = openBattleView(
      *opener, uses_.view,
      battle::PictureContext{.assets = assets(), .tweens = runtime().tweens(),
                             .cosmetic = uses_.context.random});
  start_ = startBattleOverlay(*opener, kCounterGameName, std::move(running), {*source, *target},
                              emptyRecord());
  if (!start_) {
    answered_ = true;  // the refusal has answered
    return;
  }
  // The play is given a reference to these flags, so they are made first; being declared before
  // play_, they are also destroyed after it.
  flags_ = std::make_unique<Flags>(*opener);
  play_.emplace(action,
                CounterOptions{.slowMs = uses_.slowMsNow ? uses_.slowMsNow() : uses_.slowMs,
                               .outOfCombat = defender().isOutOfCombat(),
                               .modeByRoles = defender().isHero() ? CounterMode::Defence
                                                                  : CounterMode::Attack},
                *flags_);
  for (const std::string& warning : play_->warnings()) platform::print("WARN", warning);

  audio().play(kCutinInCue);
  // The order of building is the order of stacking: backdrop, cut-in, then the play layer with the
  // rail.
  backdrop_.build();
  cutin_.build();
  playLayer_ = view().add<platform::Group>();
  rail_.build();
  // Comes after the cut-in and the play layer because the emitters are placed in both. Without a
  // particle system the game runs on without them.
  if (platform::Particles* system = particles()) {
    defineCounterParticles(*system, assets(), effects().screen());
    createCounterEmitters(*system, *cutin_.frame(), *playLayer_);
    emitters_ = true;
  }
  follower_ = runtime().events().frame.add([this](const platform::FrameEvent&) { followPortrait(); },
                                           watch());
  cutin_.open([this] { introEnded(); });
}

// Play and rail get the same x, so the distance a tap is judged by matches the marker the player
// sees.
void CounterGameOverlay::followPortrait() {
  if (!play_ || !cutin_.portrait()) return;
  const double x = cutin_.portraitOnScreen().x;
  play_->markerAt(x);
  rail_.placeMarker(x);
}

// Closing may have begun while the portrait was still sliding; then nothing more is started.
void CounterGameOverlay::introEnded() {
  if (!play_ || closing_) return;
  rail_.resetIcons();
  const std::optional<CounterTutorial> tutorial = play_->introEnded();
  rail_.sweep();
  // The crossing waits for the icons to finish growing, and for the tutorial if there is one.
  rail_.growIcons([this, tutorial] {
    if (tutorial) return tellTutorial(*tutorial);
    arm();
  });
}

void CounterGameOverlay::tellTutorial(const CounterTutorial& tutorial) {
  const OverlayUnit& speaker =
      tutorial.speaker == CounterSpeaker::Defender ? defender() : attacker();
  // Read now and captured by value, so the arrow points at the place the icon had when the story
  // began.
  const platform::Point icon = rail_.iconOnScreen();
  tell(speaker, {tutorial.narration}, [this, icon, tutorial] {
    fx::arrow(effects(), view(), icon.x + tutorial.arrowOffsetX, icon.y, tutorial.arrowText,
              {.onComplete = [this] { arm(); }});
  });
}

CounterTutorialFlags* CounterGameOverlay::tutorials() const { return flags_.get(); }

void CounterGameOverlay::tell(const OverlayUnit& speaker, std::vector<std::string> pages,
                              std::function<void()> then) {
  tellStory(StoryTeller{.game = game(), .ui = &ui(), .effects = &effects(), .kit = uses_.kit,
                        .visit = watch()},
            speaker.charId(), false, std::move(pages), std::move(then));
}

// Reached from the icons' growth or from the tutorial's arrow; the armed() test keeps a second
// call from starting another crossing.
void CounterGameOverlay::arm() {
  if (!play_ || closing_ || play_->armed()) return;
  play_->arm();
  // A portrait that arrives without a resolving tap closes the game with the default delay.
  cutin_.cross(play_->crossing(), [this] { endAttack(); });
}

void CounterGameOverlay::touch(const platform::TouchEvent& event) {
  if (!play_ || event.phase != platform::TouchPhase::Began) return;
  // Once the duel runs, touches no longer reach the play, whose one tap has been used.
  if (duel_.started()) return duel_.touch();
  const CounterTap tap = play_->tap();
  switch (tap.kind) {
    case CounterTapKind::Ignored: return;
    case CounterTapKind::Refused: return outcome_.refused();
    default: break;
  }
  platform::print("INFO", defence() ? kDefenceTouchLog : kAttackTouchLog);
  // A spent tap is logged but resolves nothing: the marker's listener and the crossing are left as
  // they are.
  if (tap.kind == CounterTapKind::Spent) return;
  resolved(tap);
}

// The listener goes first, so the marker stays where the tap caught it even when the portrait
// travels on. In that case the crossing's end still calls endAttack(), and whichever request comes
// first sets the delay.
void CounterGameOverlay::resolved(const CounterTap& tap) {
  if (follower_) runtime().events().frame.remove(*follower_);
  follower_.reset();
  if (tap.stopsCrossing()) cutin_.stop();
  // A perfect block gets an empty callback, because the duel takes over from here and closing is
  // left to it.
  if (tap.kind == CounterTapKind::Counter) {
    outcome_.show(tap, {});
    return duel_.start();
  }
  outcome_.show(tap, [this](std::optional<double> delayMs) { endAttack(delayMs); });
}

void CounterGameOverlay::enterFrame(const platform::FrameEvent& event) {
  duel_.enterFrame(event.deltaMs);
}

// The default delay gives 250 + 200 = 450 ms from the request to the answer; the duel's 700 gives
// 900. closing_ is set before the wait, so later requests cannot start a second set of timers.
void CounterGameOverlay::endAttack(std::optional<double> delayMs) {
  if (closing_ || !play_) return;
  closing_ = true;
  play_->close();
  if (follower_) runtime().events().frame.remove(*follower_);
  follower_.reset();
  startTimer(delayMs.value_or(kCounterCloseDelayMs), [this](const platform::TimerEvent&) {
    if (emitters_ && particles()) removeCounterEmitters(*particles());
    // Cleared so that exitScene() does not remove the emitters again.
    emitters_ = false;
    audio().play(kCutinOutCue);
    tweenTo(*playLayer_, {{platform::Property::Alpha, 0}}, {.time = kCounterFadeOutMs});
    backdrop_.fadeOut(kCounterFadeOutMs);
    cutin_.close(kCounterFadeOutMs);
    // Lasts as long as the three fades above, so the opener is answered when they are done.
    startTimer(kCounterFadeOutMs, [this](const platform::TimerEvent&) { answer(play_->record()); });
  });
}

// answered_ is also set when the start was refused, which keeps a second answer from following the
// refusal's. The record travels as the one element of an array.
void CounterGameOverlay::answer(const CounterGameResult& record) {
  Game* opener = game();
  if (!opener || answered_) return;
  answered_ = true;
  opener->fadeOverlay(
      OverlayResult{.values = platform::Json::array({record.toJson()}), .context = {}});
}

// Also covers an exit in mid-play, before the closing timers have run: emitters still standing are
// removed here and the duel is stopped.
void CounterGameOverlay::exitScene() {
  if (created_) audio().unmuffleMusic();
  created_ = false;
  if (emitters_ && particles()) removeCounterEmitters(*particles());
  emitters_ = false;
  follower_.reset();
  duel_.stop();
}

void registerCounterGame(nav::ScreenRegistry& screens, const CounterGameUses& uses) {
  // The lambda holds its own copy of `uses`, so the caller's may go away; each opening makes a new
  // overlay from that copy.
  screens.add(kCounterGameName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<CounterGameOverlay>(uses); });
}

}  // namespace vostrel::overlays
