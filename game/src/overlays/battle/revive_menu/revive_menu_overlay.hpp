#pragma once
// "missionMenuRevive": a knocked-out unit's large grey picture under a big "KO", and the
// question whether to revive it. It answers true (Revive) or false (the X, or doCancel) once.
// Nothing in the game opens it; it is opened by name with {target, character} unit ids (a
// command menu's record: its team and boosts are ignored). With no battle running, or an id
// the battle does not know, it says so and answers false at once.
#include <cstdint>
#include <optional>

#include "nav/full_screen_overlay.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/battle/battle_overlay_opening.hpp"
#include "overlays/battle/revive_menu/revive_boost_badge.hpp"
#include "overlays/battle/revive_menu/revive_looks.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "platform/display/image.hpp"
#include "platform/lifetime.hpp"
#include "services/audio.hpp"
#include "ui/touchable.hpp"

namespace vostrel::overlays {

inline constexpr const char* kReviveMenuName = "missionMenuRevive";

struct ReviveMenuUses {
  OverlayContext context;
  MissionViewMaker view{};  // none: the game's running battle
};

class ReviveMenuOverlay : public nav::FullScreenOverlay {
 public:
  explicit ReviveMenuOverlay(ReviveMenuUses uses);
  ~ReviveMenuOverlay() override;

  // Declines as the X does, with the cancel cue; nothing once the menu has answered or exited.
  // Nothing in the game calls it.
  void doCancel();

  // --- what tests read; null before creation, without a battle and after the exit
  platform::Group* background() const { return background_.get(); }
  platform::Image* reviveButton() const { return revive_.get(); }
  platform::Image* declineButton() const { return decline_.get(); }
  const ReviveBanner& banner() const { return banner_; }
  const ReviveBoostBadge* boostBadge() const { return badge_ ? &*badge_ : nullptr; }
  bool answered() const { return answered_; }

 protected:
  void createScene(const platform::SceneParams& params) final;
  void exitScene() final;

 private:
  dorvex::Audio& audio() const { return uses_.context.ui.services().audio; }
  OverlayUnit& target() const { return *start_->units.at(0); }
  OverlayUnit& character() const { return *start_->units.at(1); }

  void buildButtons(const ReviveLookUses& looks);
  platform::Image& buildButton(const ReviveLookUses& looks, const char* image, double size,
                               double x, std::uint32_t colour, bool revive);
  // The one answer, after its cue; nothing once answered or exited.
  void answer(bool revive);

  ReviveMenuUses uses_;
  std::optional<BattleOverlayStart> start_;
  platform::Ref<platform::Group> background_;
  platform::Ref<platform::Image> revive_, decline_;
  ui::Touchable revivePress_, declinePress_;
  ReviveBanner banner_;
  std::optional<ReviveBoostBadge> badge_;
  bool musicLowered_ = false;  // creation ran for a Game: the exit restores the music
  bool answered_ = false;
};

void registerReviveMenu(nav::ScreenRegistry& screens, const ReviveMenuUses& uses);

}  // namespace vostrel::overlays
