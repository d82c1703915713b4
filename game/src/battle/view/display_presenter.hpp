#pragma once
// The unit presenter that draws: each call shows its look on the unit's token and completes
// when that look is done, on the battle's timers: floating texts at about 950 ms (the next
// frame with `parallel`), a rising icon at 800 ms, a staying icon at 200 ms, a projectile on
// arrival, a pause after its time. A call for a unit without a token (gone from the display)
// shows nothing and completes at once; a look not drawn here completes on the next frame.
// The full-screen flashes and the item pop-up go through the toolkit (only their time is kept
// without it), the lunge toward a cell's centre, the path line through the unit's walker.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "assets/asset_manager.hpp"
#include "battle/units/unit_presenter.hpp"
#include "battle/view/floating_text.hpp"
#include "battle/view/screen_looks.hpp"
#include "battle/view/unit_effects.hpp"
#include "battle/view/unit_stage.hpp"
#include "battle/view/unit_token.hpp"
#include "battle/view/unit_walk.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::battle {

struct DisplayContext {
  assets::AssetManager& assets;
  platform::Tweens& tweens;
  platform::Timers& timers;
  Random& cosmetic;
  fx::Effects* effects = nullptr;
  std::function<bool()> isDark{};                        // the battle is dark
  std::function<void(const std::string& cue)> playCue{};  // a cue without a file plays nothing
  // Where a unit stands, for the stage's order; without it every unit counts as row 0.
  std::function<std::optional<StagePlace>(int unitId)> placeOf{};
  StageHooks stage{};
  // The battle's light at the unit, for the normal look.
  std::function<TokenLighting(int unitId)> lighting{};
  platform::Bounds screen = platform::Bounds::of(0, 0, 480, 320);
  ui::Ui* ui = nullptr;  // the toolkit, for the flashes and the item pop-up; none headless
  // A grid cell's centre in content coordinates; nothing off the grid or without a view.
  std::function<std::optional<platform::Point>(Cell cell)> cellCentre{};
  // The unit's walk on the grid, which draws its path line; nothing off the grid.
  std::function<UnitWalker*(int unitId)> walkerOf{};
  // The side a unit is on, for its outline and marker colours; without it, neither side.
  std::function<TokenSide(int unitId)> sideOf{};
  // The battle view's zoom onto a cell over `ms`; without it the zoom only keeps its time.
  std::function<void(Cell cell, int ms, Completion done)> zoomIn{};
};

struct ProjectileOptions {
  std::string icon{};  // an icon, 50 x 50
  std::optional<int> item{};
  std::string fx{};  // an fx picture, 100 x 100, added
  std::optional<ColorValue> color{};
  double time = 500;
  std::optional<double> rotation{};
};

inline constexpr double kIconDoneMs = 800;
inline constexpr double kIcon2DoneMs = 200;

class DisplayPresenter final : public UnitPresenter {
 public:
  // The projectiles fly in `layer`, outside the tokens.
  DisplayPresenter(DisplayContext context, platform::Group& layer);

  // The token shows the unit until it leaves the display.
  void addToken(int unitId, UnitToken& token);
  UnitToken* token(int unitId) const;

  // Pops the icon up over the unit and leaves it there.
  platform::Group* displayIcon2(int unitId, const std::string& name,
                                std::optional<ColorValue> color, Completion done);
  // Pops the icon up, then squashes it away.
  platform::Group* displayIconNamed(int unitId, const std::string& name,
                                    std::optional<ColorValue> color, Completion done);
  // Flies a sprite from one unit to the other; done on arrival.
  platform::DisplayObject* displayProjectile(int fromId, int toId, const ProjectileOptions& options,
                                             Completion done);
  void displayText(int unitId, const FloatingValue& value, FloatingTextOptions options);
  // The shield sheet with the outline tinted meanwhile.
  void displayShield(int unitId, ColorValue color, Completion done);

  void fadePathLine(int unitId, Completion done) override;
  void setActive(int unitId, bool active) override;
  void removeToken(int unitId, Completion done) override;
  void displayMessage(int unitId, const TextCue& text, Completion done) override;
  void displayIcon(int unitId, const IconCue& icon, Completion done) override;
  void addSheet(int unitId, const SheetCue& sheet, Completion done) override;
  void displayEffect(int unitId, const EffectCue& effect, Completion done) override;
  void setLook(int unitId, Look look, Completion done) override;
  void renderPowerUp(int unitId, const PowerUpCue& beam, Completion done) override;
  void playSheet(int unitId, const SheetPlay& sheet, Completion done) override;
  void screenFlash(const FlashCue& flash, Completion done) override;
  void itemPopup(int itemId, Completion done) override;
  void fadeInEffect(int effectId, int ms, Completion done) override;
  void bubbleText(int unitId, const std::string& text, Completion done) override;
  void zoomIn(std::optional<Cell> cell, int ms, Completion done) override;
  void lunge(int unitId, Cell toward, Completion done) override;
  void fadeInOut(const std::string& color, int inMs, int outMs, Completion done) override;
  void playSound(const std::string& cue, Completion done) override;
  void displayHeal(int unitId, int amount, Completion done) override;
  void displayDamage(int unitId, int amount, const std::string& color, Completion done) override;
  void displayCombo(int unitId, int count, const std::string& color, Completion done) override;
  void pause(int ms, Completion done) override;
  void putOnStage(int unitId, const std::vector<int>& others, Completion done) override;
  void closeStage(int unitId, Completion done) override;
  void alert(const std::string& text, Completion done) override;
  void showSpinner(const SpinnerPlace& place) override;
  void hideSpinner() override;
  void displayBanner(int unitId, const TextCue& text, Completion done) override;
  void playSkillEffect(int unitId, const SkillEffectCue& effect, Completion done) override;
  int showTurningIcon(int unitId, const std::string& icon, const std::string& tint,
                      int turnMs) override;
  void dismissIcon(int handle, Completion done) override;
  void hopIcon(int handle, int toId, int delayMs, Completion arrived) override;
  void fadeOutIcon(int handle, int delayMs, int ms, Completion gone) override;
  void playBladeDance(int unitId, int hits, Completion done) override;
  int playLoop(const std::string& cue) override;
  void stopSound(int channel) override;
  void displayProjectile(int fromId, int toId, const ProjectileCue& projectile,
                         Completion done) override;
  // Keeps the post effect's time: done once the last image has faded in, and at its end.
  void startInvertPostEffect(const std::vector<SpinningImageCue>& images,
                             Completion done) override;
  void endPostEffect(int delayMs, Completion done) override;
  void tintOutline(int unitId, const std::string& color) override;
  void restoreOutline(int unitId) override;
  void growToken(int unitId, double factor, int delayMs, int ms, Completion done) override;
  void lobIcon(int fromId, int toId, const std::string& icon, Completion arrived) override;

 private:
  FloatingContext floating() const;
  EffectStage effectStage() const;
  ScreenStage screenStage() const;
  void after(double ms, Completion done);
  StagedUnit staged(int unitId) const;
  platform::Group* popIcon(UnitToken& token, const std::string& name, double size, double alpha,
                           double riseTo, std::optional<ColorValue> color);

  DisplayContext context_;
  platform::Group& layer_;
  std::map<int, platform::Ref<UnitToken>> tokens_;
  std::map<int, std::unique_ptr<UnitStage>> stages_;  // by the unit that opened it
  std::map<int, platform::Ref<platform::Group>> turningIcons_;  // by handle
  int nextHandle_ = 1;
  platform::Lifetime lifetime_;  // ends with the presenter, for its delayed steps
};

// A palette name as a colour; an unknown or empty name gives `fallback`.
ColorValue namedColor(const std::string& name, ColorValue fallback);

}  // namespace vostrel::battle
