#pragma once
// "missionMinigame": the attack mini-game, where a hero's attack is played. The attack menu
// hands it its own record; the field (backdrop, rays, clock, skill list) is made at creation,
// the blades and the sphere records at entry, the sphere pictures 250 ms later, and the intro
// then starts play. The play itself is MinigamePlay's: the overlay feeds it the frames and the
// finger and hands what it reports to the looks that draw and sound it. When play ends it shows
// the end's banner, the result panel unless the attack missed, at most one once-only story bit,
// and then waits for the closing lift (or 3 s). Its one answer is the play's record, which
// becomes the `results` of the hero's attack.
#include <functional>
#include <memory>
#include <optional>

#include "battle/view/action_menu_params.hpp"
#include "nav/full_screen_overlay.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/battle/battle_overlay_opening.hpp"
#include "overlays/battle/minigame/blade_look.hpp"
#include "overlays/battle/minigame/end_banner.hpp"
#include "overlays/battle/minigame/field_look.hpp"
#include "overlays/battle/minigame/minigame_play.hpp"
#include "overlays/battle/minigame/path_look.hpp"
#include "overlays/battle/minigame/play_closing.hpp"
#include "overlays/battle/minigame/play_intro.hpp"
#include "overlays/battle/minigame/result_panel.hpp"
#include "overlays/battle/minigame/sphere_look.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "platform/json.hpp"
#include "services/audio.hpp"
#include "text/kit.hpp"

namespace vostrel::overlays {

inline constexpr const char* kMinigameName = "missionMinigame";

struct MinigameUses {
  OverlayContext context;
  typeloom::BitmapTextKit* kit = nullptr;  // the story bits' tap marker; none: they are not told
  MissionViewMaker view{};      // none: the game's running battle
  bool noTimeSwitch = false;    // devMinigameNoTime, read only in a developer build
};

class MinigameOverlay : public nav::FullScreenOverlay {
 public:
  explicit MinigameOverlay(MinigameUses uses);
  ~MinigameOverlay() override;

  // Every frame from entry to exit: the blades spin, and while playing the clock runs.
  void enterFrame(const platform::FrameEvent& event) override;
  // Once the closing steps take touches: closes the overlay as the closing lift would.
  // Nothing in the game calls it.
  void doCancel();

  // --- what the looks read; valid from creation to exit
  ui::Ui& ui() const { return uses_.context.ui; }
  fx::Effects& effects() const { return uses_.context.effects; }
  assets::AssetManager& assets() const { return uses_.context.assets; }
  dorvex::Audio& audio() const { return uses_.context.ui.services().audio; }
  OverlayUnit& hero() const { return *start_->units.at(0); }
  OverlayUnit& target() const { return *start_->units.at(1); }
  // The overlay's own generator: sphere places, tilts, sways, flickers and effect turns.
  Random& random() { return start_->random; }
  const MinigameSetup& setup() const { return setup_; }
  // The play, from entry; null before.
  MinigamePlay* play() { return play_ ? &*play_ : nullptr; }
  const MinigamePlay* play() const { return play_ ? &*play_ : nullptr; }
  // Whether creation found its battle and units and built the field.
  bool built() const { return start_.has_value(); }
  // Whether the overlay has answered its opener.
  bool answered() const { return answered_; }

  FieldLook& field() { return field_; }
  SphereLook& spheres() { return spheres_; }
  PathLook& path() { return path_; }
  BladeLook& blades() { return blades_; }
  PlayIntro& intro() { return intro_; }
  EndBanner& endBanner() { return banner_; }
  ResultPanel& resultPanel() { return panel_; }
  PlayClosing& closing() { return closing_; }

 protected:
  void createScene(const platform::SceneParams& params) final;
  void enterScene(const platform::SceneParams& params) final;
  void exitScene() final;
  void touch(const platform::TouchEvent& event) override;

 private:
  void startPlay();
  // Hands every report of the play since the last call to the looks, in order.
  void drawReports();
  void sound(const SphereTaken& taken);
  // Play is over: the end's banner, the field's end, the panel, then a story bit or at once
  // the closing steps.
  void ended(const PlayEnded& ended);
  // A once-only tutorial story bit after play; `then` when it is dismissed, or at once.
  void tellEndStory(const PlayEnded& ended, std::function<void()> then);
  // The record answers the opener, once.
  void close();

  MinigameUses uses_;
  std::optional<BattleOverlayStart> start_;
  std::optional<battle::ActionMenuParams> params_;
  MinigameSetup setup_;
  std::optional<MinigamePlay> play_;
  bool created_ = false;  // creation ran for a Game: the exit restores what it changed
  bool answered_ = false;
  bool toucherOff_ = false;

  FieldLook field_{*this};
  BladeLook blades_{*this};
  SphereLook spheres_{*this};
  PathLook path_{*this};
  PlayIntro intro_{*this};
  EndBanner banner_{*this};
  ResultPanel panel_{*this};
  PlayClosing closing_{*this};
};

void registerMinigame(nav::ScreenRegistry& screens, const MinigameUses& uses);

}  // namespace vostrel::overlays
