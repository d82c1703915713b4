#pragma once
// What the battle scene asks of its display: the layers, the white cover and the input shield,
// the flashes and banners, the HUD, the camera's tweens on the battle layer, the weather layer
// and the boost bar. Every call that shows something takes a completion, called exactly once
// when it is done; a tween cancelled before its end never calls its completion.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/control/order_strip.hpp"
#include "battle/control/side_menu.hpp"
#include "battle/control/status_panel.hpp"
#include "battle/control/team_sync.hpp"
#include "core/grid_geometry.hpp"
#include "platform/json.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

// The curves the camera's tweens run on.
enum class CameraEase { QuadOut, CircIn, CircOut, Cosine, BounceOut, BackOut };

struct CameraPoint {
  double x = 0;
  double y = 0;
  bool operator==(const CameraPoint&) const = default;
};

// A tween of the battle layer; a shake leaves the scale as it is.
struct CameraTween {
  CameraPoint to;
  int ms = 0;
  CameraEase ease = CameraEase::QuadOut;
  bool scales = true;
  double scale = 1;
};

// What the weather layer shows.
struct WeatherLook {
  int weather = 0;
  bool little = false;
  int wind = 0;
  int dark = 0;  // C::ENVIRONMENT::DARK in a dark battle, else 0
  int moon = 0;  // the moon shown
  bool dusk = false;
  bool operator==(const WeatherLook&) const = default;
};

// One counter of the boost bar: its number ("" for none) and its icon's tint.
struct BoostCounterLook {
  std::string text;
  bool grey = false;  // grey at half alpha, else white and opaque
  bool operator==(const BoostCounterLook&) const = default;
};

// A token put where the rules placed it: on a cell, or at the board's side (the wave token;
// a fallen unit, moved off screen).
struct TokenShown {
  int id = 0;
  std::optional<Cell> cell{};  // none: at the side
  bool behind = false;       // a floor effect, under the grid
  bool arrival = false;      // the arrival flash of a unit placed once the board is shown
  bool playerSide = false;   // tints the arrival flash
  bool operator==(const TokenShown&) const = default;
};

// A unit's move as the board found it. Both paths are simple paths (start, turning points,
// goal): `turnPath` from the cell the unit began its turn on, drawn as the path line;
// `steps` from the cell it stands on now, walked.
struct TokenWalk {
  int unitId = 0;
  Cell goal{};
  std::vector<Cell> turnPath{};
  std::vector<Cell> steps{};
  bool operator==(const TokenWalk&) const = default;
};

// What a story arrow points at: a board cell (x, y as i, j), a point of the design screen, or
// a unit (raised over its head by arrowOverUnit's rule).
struct ArrowTarget {
  std::optional<Cell> cell;
  std::optional<CameraPoint> screen;
  std::optional<int> unitId;
  bool operator==(const ArrowTarget&) const = default;
};

// One spark of a team-sync gain: it appears over the unit's head (`headLift` above the
// unit), grows, then flies to the team-sync bar and is removed there.
struct SyncSpark {
  int unitId = 0;
  bool big = false;  // worth 5, drawn 64 x 64; else worth 1, drawn 32 x 32
  double headLift = 0;
  bool operator==(const SyncSpark&) const = default;
};

class Character;

// A cut-in of the turn: its reward icon ("focus", "assist", "item"), the units shown, and for
// "item" the used item's template (its `image` is the pop-up's picture).
struct CutInShown {
  std::string icon;
  const Character* source = nullptr;
  const Character* target = nullptr;  // none: the source alone
  platform::Json item{};
};

// What the HUD's rules work for: the scene's hosts, and what the drawn HUD reads of the battle.
struct HudHosts {
  StatusPanelHost& status;
  SideMenuHost& menu;
  OrderStripHost& order;
  Scheduler& scheduler;
  // The pinch's scale (0.5 together, 1.5 apart) while the pinch is enabled.
  std::function<void(double scale)> pinched{};
  // The mission's leader glows in the status panel.
  std::function<bool(const Character&)> isLeader{};
  int missionTypePicture = 0;
  bool developerBuild = false;
};

// The HUD's rules over the presentation's views; they live as long as the HUD.
struct HudRules {
  StatusPanel* status = nullptr;
  SideMenu* menu = nullptr;
  OrderStrip* order = nullptr;
};

class BattlePresenter {
 public:
  virtual ~BattlePresenter() = default;

  // The scene's view and the white cover over it until the board is shown.
  virtual void setViewShown(bool shown) = 0;
  virtual void setCoverShown(bool shown) = 0;
  virtual void setBackgroundColor(std::uint32_t rgb) = 0;
  // The input shield: never drawn; only whether it catches touches and taps changes.
  virtual void setShieldCatching(bool catching) = 0;
  virtual void setPinchEnabled(bool enabled) = 0;
  // A full-screen flash in the colour, in over `inMs`, out over `outMs`.
  virtual void flash(std::uint32_t rgb, int inMs, int outMs, Completion done) = 0;

  // Makes the set-up's tokens into the hidden token layer; `placed` when the last has reported.
  virtual void placeTokens(const platform::Json& tokens, Completion placed) = 0;
  virtual void setTokenLayerShown(bool shown) = 0;
  // The token made visible at alpha 0 and faded in.
  virtual void showToken(const TokenShown& token, Completion done) = 0;
  // A board effect faded to transparent over `ms`; done before it is cleared.
  virtual void fadeOutToken(int id, int ms, Completion done) = 0;
  // The HUD layer's alpha to 1 or 0 over `ms`.
  virtual void fadeHud(bool shown, int ms, Completion done) = 0;
  // The HUD's status panel, side menu and order strip, made over the presentation's views for
  // the hosts; drawing again replaces the HUD. The rules are reached through hud(), which is
  // null before the first draw and once the presentation has let its looks go.
  virtual void drawHud(const HudHosts& hosts) = 0;
  virtual HudRules* hud() = 0;
  // The blood filter: at most one runs; hiding with none running does nothing.
  virtual void showBloodFilter() = 0;
  virtual void hideBloodFilter() = 0;
  // Every unit token dimmed (the kept one shown at full alpha, still untouchable), or all
  // restored with their touch areas.
  virtual void fadeTokens(std::optional<int> keepUnitId) = 0;
  virtual void unfadeTokens() = 0;
  // The predicted order of turns (token ids), as the order strip is about to show it.
  virtual void showOrder(const platform::Json& order) = 0;

  virtual void missionInfo(const platform::Json& weatherSpec, Completion closed) = 0;
  // The phase banner by picture name, with no delay; `closed` once it has closed.
  virtual void phaseBanner(const std::string& banner, Completion closed) = 0;
  // The same with the wave label under it ("Wave: 2/5"; "" for none). A presentation that
  // draws no label shows the plain banner.
  virtual void phaseBannerWithLabel(const std::string& banner, const std::string& waveLabel,
                                    Completion closed) {
    (void)waveLabel;
    phaseBanner(banner, std::move(closed));
  }
  virtual void startTvEffect() = 0;
  virtual void endTvEffect() = 0;

  // The battle layer: where it stands now (mid-tween too), set at once, tweened.
  virtual CameraPoint cameraPosition() const = 0;
  virtual void setCameraPosition(CameraPoint at) = 0;
  // Cancels the running tweens of the battle layer and of the lower foreground strip.
  virtual void cancelCameraTweens() = 0;
  virtual void tweenCamera(const CameraTween& tween, Completion done) = 0;
  // Cancels only the running shake, a tween that leaves the scale (`scales` false).
  virtual void cancelShakeTween() = 0;
  virtual void tweenStrip(double scale, int ms, CameraEase ease) = 0;

  // Stops the weather layer's rendering, sets its weather and darkness, and starts it again.
  virtual void restartWeather(const WeatherLook& look) = 0;
  virtual void startWeather() = 0;
  virtual void stopWeather() = 0;
  virtual void clearBackground() = 0;

  // The boost bar's counter of a kind (C::BOOSTS::KINDS 1 to 4).
  virtual void setBoostCounter(int kind, const BoostCounterLook& look) = 0;
  virtual void scaleBoostIcon(int kind, double scale, int ms, Completion done) = 0;
  // The ability help line: a new line fading in, and the shown one fading out and removed.
  virtual void showHelpLine(const std::string& text, Completion done) = 0;
  virtual void fadeOutHelpLine(Completion done) = 0;

  // The interactions' token moves. The token glides onto the cell (with `teleport`: put there
  // at once with a white flash); done on arrival.
  virtual void slideToken(int unitId, int i, int j, bool teleport, Completion done) = 0;
  // A unit's move: its token walks the board's path, one straight glide per run; done once
  // it stands on the goal.
  virtual void walkToken(const TokenWalk& walk, Completion done) = 0;
  // A unit dropping into a hole: a dark hole effect at it and the message in yellow over it;
  // then the token shrinks (x 0.5, y 0.4, 10 px lower, 250 ms), fades out (500 ms, bouncing)
  // and is hidden, its cell freed on the grid. Done once it is hidden.
  virtual void fallIntoHole(int unitId, const std::string& message, Completion done) = 0;

  // The reward pop-ups. The reward banner is the phase banner without a name or TV static; it
  // stays up until closed.
  virtual void openRewardBanner() = 0;
  virtual void closeRewardBanner(Completion closed) = 0;
  // The cash effect counting from 0 up to the amount over `ms`; it closes by itself.
  virtual void cashGain(double amount, int ms, Completion closed) = 0;
  // The top-secret stamp; it closes after `ms`.
  virtual void topSecretStamp(int ms, Completion closed) = 0;
  // A gain icon ("skill", "xp", "film") over a glow of the named colour ("" for the icon's
  // own), closing after `ms` (0: after the pop-up's own time).
  virtual void gainIcon(const std::string& icon, const std::string& tint, int ms,
                        Completion closed) = 0;
  // The item gain effect with the item's picture id.
  virtual void gainItem(const platform::Json& image, Completion closed) = 0;
  virtual void gainBooster(Completion closed) = 0;
  // A text bubble over the unit, gone by itself.
  virtual void bubbleText(int unitId, const std::string& text) = 0;
  // A trigger's teleport: the zoom post effect on the scene's view, the token's look set at
  // once, the token put on a cell of the grid, and a fade of its alpha after a delay.
  virtual void startZoomPostEffect() = 0;
  virtual void endZoomPostEffect() = 0;
  virtual void setTokenLook(int unitId, double alpha, double scale) = 0;
  virtual void placeTokenOnGrid(int unitId, int i, int j) = 0;
  virtual void fadeToken(int unitId, double alpha, int ms, int delayMs, CameraEase ease,
                         Completion done) = 0;
  // Story scripts. The arrow with the text of its key at the target; `tapped` once the player
  // has tapped it away.
  virtual void pointArrow(const ArrowTarget& target, const std::string& textKey,
                          Completion tapped) = 0;
  // The message cards of the script (its `text` and `type`); `closed` when tapped away.
  virtual void playTutorial(const platform::Json& script, Completion closed) = 0;
  // The story bit of the script (`charId`, `text` as a key or a list of keys, `isRight`);
  // `closed` after its last tap.
  virtual void storyBit(const platform::Json& script, Completion closed) = 0;
  // The unit's talk bubble with the text of the key; done when it has gone.
  virtual void talkBubble(int unitId, const std::string& textKey, Completion done) = 0;

  // Team sync. The bar's display, which the scene's gauge drives.
  virtual TeamSyncPresenter& teamSyncBarView() = 0;
  // The screen point of the team-sync bar's anchor, where sparks fly to.
  virtual CameraPoint teamSyncAnchor() const = 0;
  // A burst at the bar's anchor, played `delayMs` from now and removed at its end.
  virtual void syncBurst(int delayMs) = 0;
  // The spark's grow and flight; `arrived` once it has reached the bar and gone.
  virtual void syncSpark(const SyncSpark& spark, Completion arrived) = 0;
  // The unit's light in the palette colour, fully opaque; none gives its own colour and
  // alpha back.
  virtual void setUnitLight(int unitId, const std::optional<std::string>& color) = 0;
  // The V-Skill cut-in over the unit's status portrait; `done` once it has gone.
  virtual void leaderCutIn(int unitId, Completion done) = 0;

  // The turn's cut-ins and the red alert (a boss, a trigger's banner). A presentation that
  // draws neither keeps the nearest promise: the cut-in's reward icon, the alert at once.
  virtual void cutIn(const CutInShown& shown, Completion done) {
    gainIcon(shown.icon, "green", 0, std::move(done));
  }
  virtual void redAlert(const Character* target, const std::string& message, Completion done) {
    (void)target;
    (void)message;
    done();
  }
  // Whether it draws a unit's knock-out and its leaving the board itself; else the scene shows
  // them through the units' presenter.
  virtual bool drawsKnockOuts() const { return false; }
  virtual void knockOut(const Character& target, Completion done) {
    (void)target;
    done();
  }
  virtual void retire(const Character& unit, Completion done) {
    (void)unit;
    done();
  }
};

}  // namespace vostrel::battle
