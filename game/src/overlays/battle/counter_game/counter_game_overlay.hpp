#pragma once
// "missionCountergame": the counter game of an attack between a hero and an enemy. The battle
// reveals it with {action: {source, target, speedK, attackK or defenseK}} before any damage is
// dealt. A cut-in shows the attacker's portrait crossing the screen and a marker on the rail
// follows it; the player has one tap, and its distance from the target icon decides a pierce
// or a "critical" (a hero attacking) or a block or a perfect block (a hero attacked). The play
// itself is CounterPlay's; the overlay draws it, times it and closes once with the record
// {blockRatio, counterRatio}.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nav/full_screen_overlay.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/battle/battle_overlay_opening.hpp"
#include "overlays/battle/counter_game/counter_backdrop.hpp"
#include "overlays/battle/counter_game/counter_cutin.hpp"
#include "overlays/battle/counter_game/counter_outcome.hpp"
#include "overlays/battle/counter_game/counter_play.hpp"
#include "overlays/battle/counter_game/counter_rail.hpp"
#include "overlays/battle/counter_game/tap_duel.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "platform/events.hpp"
#include "platform/json.hpp"
#include "services/audio.hpp"
#include "text/kit.hpp"

namespace vostrel::overlays {

inline constexpr const char* kCounterGameName = "missionCountergame";

// The default wait before a close, and the perfect block's (the duel's) own.
inline constexpr double kCounterCloseDelayMs = 250;
inline constexpr double kDuelCloseDelayMs = 700;
// What closing takes after its delay: the play fades and the cut-in stretches shut.
inline constexpr double kCounterFadeOutMs = 200;

struct CounterGameUses {
  OverlayContext context;
  typeloom::BitmapTextKit* kit = nullptr;  // the tutorials' story bits; none: not told
  MissionViewMaker view{};                 // none: the game's running battle
  double slowMs = 0;                       // devCounterGameSlow, read only in a developer build
  std::function<double()> slowMsNow{};     // the same as it stands at each play; none: slowMs
};

class CounterGameOverlay : public nav::FullScreenOverlay {
 public:
  explicit CounterGameOverlay(CounterGameUses uses);
  ~CounterGameOverlay() override;

  // --- what the looks read; valid from creation to exit
  ui::Ui& ui() const { return uses_.context.ui; }
  fx::Effects& effects() const { return uses_.context.effects; }
  assets::AssetManager& assets() const { return uses_.context.assets; }
  dorvex::Audio& audio() const { return uses_.context.ui.services().audio; }
  platform::Particles* particles() const { return uses_.context.particles; }
  OverlayUnit& attacker() const { return *start_->units.at(0); }
  OverlayUnit& defender() const { return *start_->units.at(1); }
  // The overlay's own generator (neon flicker, the sheets' turns).
  Random& random() { return start_->random; }
  // The play, from creation; null when creation found nothing to play.
  CounterPlay* play() { return play_ ? &*play_ : nullptr; }
  const CounterPlay* play() const { return play_ ? &*play_ : nullptr; }
  CounterMode mode() const { return play_ ? play_->mode() : CounterMode::Attack; }
  bool defence() const { return mode() == CounterMode::Defence; }
  // The attacker is an enemy: the cut-in is tinted pink.
  bool attackerIsEnemy() const { return built() && !attacker().isHero(); }
  bool built() const { return start_.has_value() && play_.has_value(); }
  // Whether the overlay has answered its opener.
  bool answered() const { return answered_; }
  // Whether closing has begun (the first request of endAttack).
  bool closing() const { return closing_; }

  // Over the cut-in: the rail, the outcomes' looks and the duel's emitters. Closing fades it.
  platform::Group& playLayer() const { return *playLayer_; }

  CounterBackdrop& backdrop() { return backdrop_; }
  CounterCutin& cutin() { return cutin_; }
  CounterRail& rail() { return rail_; }
  CounterOutcome& outcome() { return outcome_; }
  TapDuel& duel() { return duel_; }

  // The player's tutorial flags; null when creation found nothing to play.
  CounterTutorialFlags* tutorials() const;
  // A story bit spoken by `speaker` over the overlay, the pages through the text tables;
  // `then` once it has been dismissed, while the overlay is still visiting (at once when no
  // story can be told).
  void tell(const OverlayUnit& speaker, std::vector<std::string> pages, std::function<void()> then);

  // Closing, once whatever asks first: the tap handler and the marker's listener go now; after
  // `delayMs` (kCounterCloseDelayMs when not given) the emitters go, the play fades and the
  // record as it stands then answers the opener.
  void endAttack(std::optional<double> delayMs = std::nullopt);

 protected:
  void createScene(const platform::SceneParams& params) final;
  void exitScene() final;
  // A touch that begins goes to the duel once it has started, else to the one tap.
  void touch(const platform::TouchEvent& event) override;
  // The duel's clock runs on the frames.
  void enterFrame(const platform::FrameEvent& event) override;

 private:
  // The portrait's slide has ended: the icons reset, the no-tap value, sheet 35, the icons
  // grow, then the tutorials or at once the crossing.
  void introEnded();
  void tellTutorial(const CounterTutorial& tutorial);
  void arm();
  // Every frame from creation until a tap resolves or closing begins.
  void followPortrait();
  void resolved(const CounterTap& tap);
  // The record answers the opener, once; opened without the attack's units it answers {0, 0}
  // at once.
  void answer(const CounterGameResult& record);

  class Flags;
  CounterGameUses uses_;
  std::optional<BattleOverlayStart> start_;
  std::unique_ptr<Flags> flags_;
  std::optional<CounterPlay> play_;
  platform::Ref<platform::Group> playLayer_;
  std::optional<platform::ListenerId> follower_;
  bool emitters_ = false;  // the six emitters stand
  bool created_ = false;  // creation ran for a Game: the exit restores what it changed
  bool closing_ = false;
  bool answered_ = false;

  CounterBackdrop backdrop_{*this};
  CounterCutin cutin_{*this};
  CounterRail rail_{*this};
  CounterOutcome outcome_{*this};
  TapDuel duel_{*this};
};

void registerCounterGame(nav::ScreenRegistry& screens, const CounterGameUses& uses);

}  // namespace vostrel::overlays
