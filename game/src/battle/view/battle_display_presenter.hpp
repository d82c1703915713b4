#pragma once
// The battle scene's drawn presentation: the layers, the white cover, the input shield, the
// HUD's boost bar and help line, the camera's tweens on the battle layer and the lower
// foreground strip, the weather layer, the flashes, banners and pop-ups, the mission info card,
// and the turn's cut-ins, alerts and knock-outs.
//
// Each call completes once, at the end of its own tweens and timers, all owned here; a tween
// cancelled before its end never completes; the story's bit, cards and arrow complete when the
// player closes them. cancelAll (and the destruction) ends every running look with no late
// callback. The reward booster, whose look belongs to another part, keeps only its time.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/control/battle_presenter.hpp"
#include "battle/rules/grid_model.hpp"
#include "battle/control/token_fading.hpp"
#include "battle/skills/leader_skills.hpp"
#include "battle/view/background.hpp"
#include "battle/view/battle_layers.hpp"
#include "battle/view/blood_filter_view.hpp"
#include "battle/view/cut_in.hpp"
#include "battle/view/grid_view.hpp"
#include "battle/view/look_owner.hpp"
#include "battle/view/mission_info_card.hpp"
#include "battle/view/order_strip_view.hpp"
#include "battle/view/pinch_gesture_view.hpp"
#include "battle/view/side_menu_view.hpp"
#include "battle/view/status_panel_view.hpp"
#include "battle/view/token_fading_view.hpp"
#include "battle/view/turn_view_context.hpp"
#include "battle/view/unit_walk.hpp"
#include "data/character_record.hpp"
#include "fx/phase_banner.hpp"
#include "platform/particles/particles.hpp"
#include "ui/tooltip.hpp"

namespace vostrel::battle {

struct BattleDisplayUses {
  fx::Effects& effects;
  ui::Ui& ui;
  Random& cosmetic;
  platform::Group& parent;  // the scene's group: the layers go on top of it
  platform::Particles* particles = nullptr;  // the weather's; none: no weather layer
  typeloom::BitmapTextKit* kit = nullptr;    // the tap marker's label
  // The scene's fields the info card reads; without it the card shows the weather only.
  std::function<MissionInfoFacts()> missionFacts{};
  std::function<void()> refreshLighting{};
  std::function<void()> hideAds{};
  std::function<bool()> isDark{};
  // The scene's camera, for the alerts and leavings that look at a unit and back.
  std::function<void(std::optional<Cell> cell, Completion done)> zoomIn{};
  std::function<void(Completion done)> zoomOut{};
  // A unit's token; without it, the tokens registered with addToken.
  std::function<platform::DisplayObject*(int unitId)> tokenOf{};
  // A unit's walk on the grid, which moves its token from cell to cell; without one a token
  // glides straight to its cell.
  std::function<UnitWalker*(int unitId)> walkerOf{};
  // The speaker of a story bit, as the Game's makeCharacter builds it; without it (or without
  // `kit`) a story bit closes at once.
  std::function<CharacterRecord(int charId)> speakerOf{};
  // A unit by id, for the cut-ins' close-ups and portraits; none: the cut-ins show no unit.
  std::function<const Character*(int unitId)> unitOf{};
};

inline constexpr double kHelpLineFadeMs = 500;
inline constexpr double kHelpLineHeight = 30;
inline constexpr double kHelpLineAlpha = 0.9;
inline constexpr double kTokenFadeInMs = 300;
inline constexpr double kSlideMs = 300;
inline constexpr double kHoleShrinkMs = 250;
inline constexpr double kHoleFadeMs = 500;
inline constexpr double kBubbleStayMs = 1500;
inline constexpr double kBoosterMs = 1250;
inline constexpr double kCashCloseMs = 950;  // after the roll
inline constexpr double kStampMs = 2750;
// The wave label under the start and next-wave banners.
inline constexpr double kWaveLabelInAfterMs = 200;
inline constexpr double kWaveLabelGrowMs = 100;
inline constexpr double kWaveLabelHoldMs = 2000;

class TeamSyncBar;
class TeamSyncBarView;

class BattleDisplayPresenter final : public BattlePresenter, public skills::LeaderSkillView {
 public:
  explicit BattleDisplayPresenter(BattleDisplayUses uses);
  ~BattleDisplayPresenter() override;
  BattleDisplayPresenter(const BattleDisplayPresenter&) = delete;
  BattleDisplayPresenter& operator=(const BattleDisplayPresenter&) = delete;

  // The board once the scene has made it: the background and its weather in the field and
  // front layers, the grid in the grid layer. The last weather asked for is applied.
  void attachBoard(int backgroundId, GridModel& grid, bool dark);
  // A token drawn on the board, for the calls that move or fade a unit by id.
  void addToken(int unitId, platform::DisplayObject& token);
  // Ends every running look; no completion waiting on one runs afterwards.
  void cancelAll();

  const BattleLayers& layers() const { return layers_; }
  GridView* gridView() const { return gridView_.get(); }
  Background* background() const { return background_.get(); }
  bool pinchEnabled() const { return pinchEnabled_; }
  bool shieldCatching() const { return shieldCatching_; }
  // The counts the last info card showed.
  const BoostCounts& initialBoosts() const { return initialBoosts_; }

  // The HUD's views as drawn, for the tests, the goldens and the benchmarks; all null before
  // drawHud and after cancelAll.
  struct HudLayers {
    StatusPanelHud status;
    SideMenuHud menu;
    OrderStripHud order;
    BloodFilterHud bloodFilter;
    std::unique_ptr<PinchDetector> pinch;
    std::unique_ptr<TokenLayerFading> tokens;
    std::unique_ptr<TokenFading> fading;
    std::function<void(double)> pinched;
    HudRules rules;
  };
  const HudLayers* hudLayers() const { return hud_.get(); }

  // --- the turn's presentation
  // The source's talk bubble "Skip"; the wave token shows none.
  void renderSkip(const PresentedUnit& source, Completion done);
  // Shown for a hero only; anything else completes at once.
  void renderFocus(const PresentedUnit& source, Completion done);
  // Shown between two heroes only.
  void renderAssist(const PresentedUnit& source, const PresentedUnit& target, Completion done);
  // Shown for a target on the player's side; one close-up when the unit uses it on itself.
  // The caller adds the item's abilities in its completion.
  void renderItem(const PresentedUnit& source, const PresentedUnit& target,
                  const platform::Json& itemImage, Completion done);
  void renderDeath(const PresentedUnit& target, std::function<void()> effectEnded, Completion done);
  void renderRetire(const PresentedUnit& unit, Completion done);
  void renderByeBye(const PresentedUnit& target, Completion done);
  void renderAlert(const PresentedUnit* target, const std::string& message, Completion done);
  void renderBoss(const PresentedUnit& target, Completion done);
  // The team-sync bar's touches go to the scene's rules, which outlive the bar; the body's
  // press shows the bar's tip until the finger lifts.
  void connectTeamSyncBar(TeamSyncBar& rules);

  // --- LeaderSkillView: the camera out to the whole board, the TV static
  void zoomOut(Completion done) override;
  void startTVPostEffect() override { startTvEffect(); }
  void endTVPostEffect() override { endTvEffect(); }

  // --- BattlePresenter
  void setViewShown(bool shown) override;
  void setCoverShown(bool shown) override;
  void setBackgroundColor(std::uint32_t rgb) override;
  void setShieldCatching(bool catching) override;
  // The pinch detector follows it once the HUD is drawn.
  void setPinchEnabled(bool enabled) override;
  void flash(std::uint32_t rgb, int inMs, int outMs, Completion done) override;
  void placeTokens(const platform::Json& tokens, Completion placed) override;
  void setTokenLayerShown(bool shown) override;
  void showToken(const TokenShown& token, Completion done) override;
  void fadeOutToken(int id, int ms, Completion done) override;
  void fadeHud(bool shown, int ms, Completion done) override;
  // The blood filter at the bottom of the HUD layer, the order strip over it, the team-sync bar
  // and the side menu on top; the status panel in its own layer above the input shield; the
  // pinch detector in the pinch layer. Each control is the one its draw operation returns.
  void drawHud(const HudHosts& hosts) override;
  HudRules* hud() override { return hud_ ? &hud_->rules : nullptr; }
  void showBloodFilter() override;
  void hideBloodFilter() override;
  void fadeTokens(std::optional<int> keepUnitId) override;
  void unfadeTokens() override;
  // The strip draws the order through its rules.
  void showOrder(const platform::Json&) override {}
  void missionInfo(const platform::Json& weatherSpec, Completion closed) override;
  void phaseBanner(const std::string& banner, Completion closed) override;
  void phaseBannerWithLabel(const std::string& banner, const std::string& waveLabel,
                            Completion closed) override;
  void startTvEffect() override;
  void endTvEffect() override;
  CameraPoint cameraPosition() const override;
  void setCameraPosition(CameraPoint at) override;
  void cancelCameraTweens() override;
  void tweenCamera(const CameraTween& tween, Completion done) override;
  void cancelShakeTween() override;
  void tweenStrip(double scale, int ms, CameraEase ease) override;
  void restartWeather(const WeatherLook& look) override;
  void startWeather() override;
  void stopWeather() override;
  void clearBackground() override;
  void setBoostCounter(int kind, const BoostCounterLook& look) override;
  void scaleBoostIcon(int kind, double scale, int ms, Completion done) override;
  void showHelpLine(const std::string& text, Completion done) override;
  void fadeOutHelpLine(Completion done) override;
  void slideToken(int unitId, int i, int j, bool teleport, Completion done) override;
  void walkToken(const TokenWalk& walk, Completion done) override;
  void fallIntoHole(int unitId, const std::string& message, Completion done) override;
  void openRewardBanner() override;
  void closeRewardBanner(Completion closed) override;
  void cashGain(double amount, int ms, Completion closed) override;
  void topSecretStamp(int ms, Completion closed) override;
  void gainIcon(const std::string& icon, const std::string& tint, int ms,
                Completion closed) override;
  void gainItem(const platform::Json& image, Completion closed) override;
  void gainBooster(Completion closed) override;
  void bubbleText(int unitId, const std::string& text) override;
  void startZoomPostEffect() override;
  void endZoomPostEffect() override;
  void setTokenLook(int unitId, double alpha, double scale) override;
  void placeTokenOnGrid(int unitId, int i, int j) override;
  void fadeToken(int unitId, double alpha, int ms, int delayMs, CameraEase ease,
                 Completion done) override;
  void pointArrow(const ArrowTarget& target, const std::string& textKey,
                  Completion tapped) override;
  void playTutorial(const platform::Json& script, Completion closed) override;
  void storyBit(const platform::Json& script, Completion closed) override;
  void talkBubble(int unitId, const std::string& textKey, Completion done) override;
  // The bar is drawn in the HUD layer on first use.
  TeamSyncPresenter& teamSyncBarView() override;
  CameraPoint teamSyncAnchor() const override;
  void syncBurst(int delayMs) override;
  void syncSpark(const SyncSpark& spark, Completion arrived) override;
  void setUnitLight(int unitId, const std::optional<std::string>& color) override;
  void leaderCutIn(int unitId, Completion done) override;
  // Focus and assist between the units the rules name, an item with its picture.
  void cutIn(const CutInShown& shown, Completion done) override;
  void redAlert(const Character* target, const std::string& message, Completion done) override;
  bool drawsKnockOuts() const override { return true; }
  void knockOut(const Character& target, Completion done) override;
  void retire(const Character& unit, Completion done) override;

 private:
  struct BoostCounter {
    platform::Image* icon = nullptr;
    platform::Text* text = nullptr;
  };
  void buildBoostBar();
  void buildShield();
  platform::DisplayObject* token(int unitId) const;
  UnitWalker* walker(int unitId) const { return uses_.walkerOf ? uses_.walkerOf(unitId) : nullptr; }
  // The token's place on its layer for a cell's centre; nothing off the grid.
  std::optional<platform::Point> cellPlace(const platform::DisplayObject& token, int i, int j) const;
  void after(double ms, Completion done);
  void applyWeather();
  void showCutIn(const CutInSpec& spec, Completion done);
  void showSyncTip(double touchX);
  void hideSyncTip();
  // Takes the HUD's groups off the display and lets its rules go.
  void dropHud();
  void followPinch();

  BattleDisplayUses uses_;
  BattleLayers layers_;
  std::vector<platform::Ref<platform::DisplayObject>> shownLayers_;  // the layers put on the scene's group
  LookOwner owner_;
  TurnViewContext turnView_;
  std::unique_ptr<Background> background_;
  std::unique_ptr<GridView> gridView_;
  std::array<BoostCounter, 4> boostCounters_{};  // by kind - 1
  platform::Ref<platform::Group> helpLine_;
  platform::Ref<fx::PostEffect> tvEffect_;
  platform::Ref<fx::PostEffect> zoomEffect_;
  platform::Ref<fx::PhaseBanner> rewardBanner_;
  platform::Ref<TeamSyncBarView> syncBar_;
  platform::Ref<ui::ToolTipWindow> syncTip_;
  std::shared_ptr<Completion> rewardClosed_ = std::make_shared<Completion>();
  std::map<int, platform::Ref<platform::DisplayObject>> tokens_;
  std::vector<platform::TweenHandle> cameraTweens_;
  platform::TweenHandle shakeTween_;
  std::vector<platform::TweenHandle> stripTweens_;
  std::optional<WeatherLook> weather_;
  BoostCounts initialBoosts_{1, 1, 1, 1};
  bool pinchEnabled_ = false;
  bool shieldCatching_ = true;
  std::unique_ptr<HudLayers> hud_;
};

// The platform's curve for a camera ease.
platform::Easing cameraEasing(CameraEase ease);

}  // namespace vostrel::battle
