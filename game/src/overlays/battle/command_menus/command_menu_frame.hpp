#pragma once
// The frame every command menu of a hero's turn is built in (attack, assist, focus): the
// backdrop, the support strip, the character banner with the cut-in portraits and HP bars,
// the total-boost panel, the action header and boost icons, the help strip and the button row
// with its board-damage warning, press burst and bar. A menu is a subclass that fills the
// named slots below; the frame builds in one fixed order and answers the opener once, through
// fadeOverlay.
//
// Build order (creation): the music lowered; backdrop and result layer; support strip; bottom
// ray; banner; (menu) cover icon; target's portrait and bars; hero's; (menu) combo panel,
// counters and blade preview; top ray; total-boost panel and updateBoosts; action header; boost
// icons; help strip; (menu) skill list; button row; (menu) tutorials. The view swallows every touch from the start (the full-
// screen overlay's catcher), so nothing reaches the board beneath.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "battle/units/character.hpp"
#include "nav/full_screen_overlay.hpp"
#include "battle/view/action_menu_params.hpp"
#include "overlays/battle/battle_overlay_opening.hpp"
#include "overlays/battle/command_menus/frame_controls.hpp"
#include "overlays/battle/command_menus/frame_look.hpp"
#include "overlays/battle/command_menus/menu_commit.hpp"
#include "overlays/battle/command_menus/menu_variant.hpp"
#include "overlays/battle/mission_view.hpp"
#include "overlays/battle/overlay_unit.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "platform/json.hpp"
#include "services/audio.hpp"
#include "text/kit.hpp"

namespace vostrel::overlays {

// What the command menus are registered with.
struct CommandMenuUses {
  OverlayContext context;
  typeloom::BitmapTextKit* kit = nullptr;  // the story bits' tap marker; none: they are not told
  MissionViewMaker view{};                 // none: the game's running battle
};

// Positions in content units on the visible screen: `top` lies 24 below its top edge.
struct MenuLayout {
  double top = 0, bottom = 0, left = 0, right = 0, centre = 0;
  double bannerY = 0;  // the banner's origin: top + 105
  double rowY = 0;     // the button row: (bottom - 75 + top + 240) / 2 + 12
  bool tall = false;   // a screen taller than the design area (the bar's strip is 150 high)
};

// The main action button as a menu offers it.
struct MainAction {
  std::string image;  // class "icons", 80 x 80
  bool enabled = false;
};

class CommandMenuFrame : public nav::FullScreenOverlay {
 public:
  CommandMenuFrame(CommandMenuUses uses, const MenuVariant& variant);
  ~CommandMenuFrame() override;

  // Closes the menu with false, without the press burst and without a sound (the focus menu
  // plays the cancel cue first). Nothing once the menu has answered or exited. Nothing in the
  // game calls it.
  void doCancel();
  // Refreshes the total-boost panel from the unit's situation; none empties every number.
  void updateBoosts(const OverlayUnit* unit);

  // --- what the frame's parts and the menus read; valid from creation to exit
  const MenuVariant& variant() const { return variant_; }
  const CommandMenuUses& uses() const { return uses_; }
  ui::Ui& ui() const { return uses_.context.ui; }
  fx::Effects& effects() const { return uses_.context.effects; }
  assets::AssetManager& assets() const { return uses_.context.assets; }
  dorvex::Audio& audio() const { return uses_.context.ui.services().audio; }
  MissionView& mission() const { return *start_->view; }
  OverlayUnit& hero() const { return *start_->units.at(0); }
  OverlayUnit& target() const { return *start_->units.at(1); }
  const battle::ActionMenuParams& params() const { return *params_; }
  // The hero's situation against the target, asked once at creation (the support strip reads
  // its `boosts`, the menus their figures).
  const OverlayExtra& extra() const { return extra_; }
  // The overlay's own generator (neon flicker, the burst's turn).
  Random& random() { return start_->random; }
  const MenuLayout& layout() const { return layout_; }
  // The hero's willGetBoardDamage(), asked at creation.
  const battle::BoardDamageForecast& forecast() const { return forecast_; }
  MenuCommit& commit() { return commit_; }
  FrameLook& look() { return look_; }
  FrameControls& controls() { return controls_; }
  // Whether creation found its battle and units and built the menu.
  bool built() const { return start_.has_value(); }

  // The one answer, its values in order, through fadeOverlay of the Game. False (and nothing
  // done) when the menu has answered already or has exited.
  bool answer(platform::Json first, std::optional<platform::Json> second = std::nullopt);
  // For an answer that is chosen now and given later ("Use" waits 500 ms): claim it at the
  // choice (false when the menu has answered already), deliver it when due (nothing once the
  // menu has exited).
  bool claimAnswer() { return game() && commit_.answer(); }
  void deliverAnswer(platform::Json first, std::optional<platform::Json> second = std::nullopt);

 protected:
  // --- the slots a menu fills, in the frame's build order
  // In the banner before the portraits: the attack menu's cover icon.
  virtual void buildOverBanner() {}
  // Between the portraits and the top ray: the attack menu's cover icon, combo panel and skill
  // list, the assist and focus menus' brief panel, ability line and recovery list.
  virtual void buildContent() {}
  // The help strip's line; the variant's by default.
  virtual std::string helpText() const { return std::string(variant_.help); }
  // After the help strip, before the button row: the attack menu's skill list.
  virtual void buildUnderHelp() {}
  virtual MainAction mainAction() const = 0;
  // True when the menu built a main action button of its own in the row (the focus menu's
  // skip button); false leaves the frame's.
  virtual bool buildMainButton(platform::Group& /*row*/) { return false; }
  // True when the menu built the right-hand button itself (the focus menu's item button).
  virtual bool buildRightButton(platform::Group& /*row*/) { return false; }
  // The main action after its press burst; `warned` when the board-damage warning was shown.
  // Closes with true unless a menu says otherwise.
  virtual void accept(bool warned);
  // The menu's once-only tutorials, at the end of creation.
  virtual void runTutorials() {}

  // In place of an answer, hands the menu's own record, `fields` written into it, to the
  // overlay `next` (crossFadeOverlay), whose answer then reaches the opener. False (and nothing
  // done) when the menu has answered already or has exited. The music stays lowered for the
  // overlay that follows.
  bool handOver(const std::string& next, const platform::Json& fields);

  void createScene(const platform::SceneParams& params) final;
  void exitScene() final;

 private:
  // The button row calls the menu's slots (mainAction, buildMainButton, buildRightButton,
  // accept) as it builds and as its buttons are pressed.
  friend class FrameControls;

  CommandMenuUses uses_;
  const MenuVariant& variant_;
  std::optional<BattleOverlayStart> start_;
  std::optional<battle::ActionMenuParams> params_;
  OverlayExtra extra_;
  MenuLayout layout_;
  battle::BoardDamageForecast forecast_;
  MenuCommit commit_;
  bool handedOver_ = false;
  FrameLook look_{*this};
  FrameControls controls_{*this};
  bool musicLowered_ = false;
};

}  // namespace vostrel::overlays
