#pragma once
// A battle unit as drawn: a standing cut-out on the board. From the bottom: a blurred shadow,
// the boss aura behind the picture, the picture group (black outline, the picture, a light
// layer screened over it), the aura in front, the sparkles of objects that hold something, an
// invisible touch area and the two need icons. The token keeps only display parts; what a tap
// or a drag means is asked of its host, the unit's side of the grid.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "assets/asset_id.hpp"
#include "assets/asset_manager.hpp"
#include "battle/rules/grid_model.hpp"
#include "core/colors.hpp"
#include "core/random.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/filters/filter.hpp"
#include "platform/timer.hpp"
#include "platform/tween.hpp"

namespace vostrel::fx {
class Effects;
}

namespace vostrel::battle {

inline constexpr double kTokenWidth = 75.6;
inline constexpr double kTokenHeight = 134.4;
inline constexpr int kFirstObjectCharId = 20000;  // ids above it are objects (crates, markers)

// What the token draws of its unit.
struct UnitLooks {
  int charId = 0;
  assets::AssetId visualId{};
  bool isBoss = false;
  bool holdsSomething = false;  // an object with a drop or a trigger: it sparkles
  double height = 1;            // the unit's height stat
  double scale = 1;             // the unit's `_scale`
  bool playerSide = true;       // for the debug fill of the touch area
};

// The battle's light as the token sees it.
struct TokenLighting {
  bool battleRunning = false;
  bool interior = false;
  bool fullMoon = false;
  bool dark = false;
  std::optional<platform::Filter> night{};  // the background's night colouring
  bool fireResistant = false;
  bool hidden = false;  // the unit holds Hide
};

// Whether a tap or a touch reaches the unit; any false declines it.
struct TouchGuards {
  bool touchable = false;
  bool onCell = false;
  bool hitTestable = true;
  bool actingUnitMoving = false;
  bool actingUnitIsOther = false;
  bool withinActingZone = true;  // of the acting unit's zone of control
};
bool takesTouch(const TouchGuards& guards);

// The cell a drag offers, as steps from the unit's cell: 30 px past the start is a step.
struct DragStep {
  int di = 0, dj = 0;
  friend bool operator==(DragStep, DragStep) = default;
};
DragStep dragStep(double initialX, double initialY, double x, double y);

// The touch area's height: half of (width x clamped height + width), scaled, at 80 %.
double touchAreaHeight(double heightStat, double scale);

// The unit's side of the grid for the token's touches.
class UnitTouchHost {
 public:
  virtual ~UnitTouchHost() = default;
  virtual TouchGuards touchGuards() const = 0;
  // The unit's own cell, and any cell of the grid; nothing off the grid.
  virtual GridCell* cell() = 0;
  virtual GridCell* cellAt(int i, int j) = 0;
  virtual bool tapCell(GridCell& cell, int numTaps) = 0;
  virtual bool touchCell(GridCell& cell, TouchPhase phase) = 0;
  // The grid's touch now starts at this unit.
  virtual void touchBegan() = 0;
  // Gives the stage's focus for the touch to the object, or takes it back (nullptr).
  virtual void focusTouches(platform::DisplayObject* object, platform::TouchId touch) = 0;
};

// What the tokens use of the battle, lent for their whole life.
struct UnitTokenContext {
  assets::AssetManager& assets;
  platform::Tweens& tweens;
  platform::Timers& timers;
  Random& cosmetic;                // sparkle draws
  fx::Effects* effects = nullptr;  // the aura is an effect sheet; without it none is shown
  bool debugDrawing = false;       // developer builds with the debug grid
};

// The touch area: a trapezoid 15 px wide at the top and 45 px at the bottom.
class TouchArea final : public platform::Rect {
 public:
  TouchArea(double w, double h) : Rect(w, h) {}
  bool hitLocal(platform::Point p) const override;
  static constexpr double kWiden = 15;  // each bottom corner, outwards
};

enum class TokenLook { Normal, Hidden, Illusion };

enum class TokenSide { Player, Enemy, Other };

// The scales the token's parts glide to on their cell.
struct TargetScales {
  double shadowX = 1, shadowY = 1, tokenX = 1, tokenY = 1;
};

// What the per-frame update reads of the unit.
struct AnimateState {
  bool knockedOut = false;
  bool playerSide = false;
  bool needsFocus = false, needsAssist = false;
  bool illusion = false, weak = false, immaterial = false, flying = false;
  bool still = false;  // an Object or a neutral unit: it does not breathe
  double hpRatio = 1;  // healthier units breathe more slowly
};

// The touch area's height as the per-frame update keeps it: objects stand on their full
// width, and units above scale 1 lose as much as they grew (a boss of 1.1 gets 90 %).
double animatedTouchHeight(int charId, double heightStat, double scale);

class UnitToken final : public platform::Group {
 public:
  UnitToken(const UnitTokenContext& context, UnitLooks looks);

  // Builds the parts, the aura, the sparkles and the touch handlers. Once.
  void render(UnitTouchHost* host, const TokenLighting& lighting);
  void updateLighting(const TokenLighting& lighting);
  void renderNormal(const TokenLighting& lighting);
  void renderHidden();
  void renderInvisible();
  void renderIllusion();
  // Greys the picture out over `ms`.
  void renderKnockedOut(double ms);

  // The acting unit: untouchable by the rules, outline in its side's colour, light raised.
  void setActive(bool active, TokenSide side);
  bool isActive() const { return active_; }
  void outlineBackToNormal() { restoreOutline(); }
  void fade() { alpha = kFadedAlpha; }
  void unfade() { alpha = 1; }
  // Once a frame; the blink phases and breath times draw from the cosmetic stream.
  void animate(const AnimateState& state);
  bool isBreathing() const { return breathing_; }

  platform::Tweens& tweens() const { return context_.tweens; }
  platform::Timers& timers() const { return context_.timers; }
  TargetScales targets;
  bool isMoving = false;  // gliding to a new snap point

  static constexpr double kFadedAlpha = 0.5;
  static constexpr double kActiveLight = 0.3;

  const UnitLooks& looks() const { return looks_; }
  TokenLook look() const { return look_; }
  double lightDefaultAlpha() const { return lightDefaultAlpha_; }
  // The outline's own colour, to which tints return.
  ColorValue outlineDefault() const { return outlineDefault_; }
  void tintOutline(std::uint32_t rgb);
  void restoreOutline();

  platform::Image* shadow() const { return shadow_; }
  platform::Group* sprite() const { return sprite_; }
  platform::Image* outline() const { return outline_; }
  platform::Image* image() const { return image_; }
  platform::Image* light() const { return light_; }
  TouchArea* touchArea() const { return touchArea_; }
  platform::Image* assistIcon() const { return assistIcon_; }
  platform::Image* focusIcon() const { return focusIcon_; }
  const std::vector<platform::DisplayObject*>& aura() const { return aura_; }
  const std::vector<platform::Image*>& sparkles() const { return sparkles_; }

  // The touch handlers, reachable for tests as the stage would call them.
  bool onTap(const platform::TapEvent& event);
  bool onTouch(const platform::TouchEvent& event);

 private:
  platform::Image& tokenImage(platform::Group& parent, assets::AssetClass cls);
  platform::Image& needIcon(const char* iconName, double touchHeight);
  void addAura();
  void addSparkles();
  void addDebugDrawing();
  void fillOutline();
  void dropIllusion();
  void breathe(double hpRatio);

  UnitTokenContext context_;
  UnitLooks looks_;
  UnitTouchHost* host_ = nullptr;
  TokenLook look_ = TokenLook::Normal;
  std::optional<platform::Filter> lighting_;
  double lightDefaultAlpha_ = 0;
  ColorValue outlineDefault_ = colors::black;
  ColorValue imageDefault_ = colors::white;

  platform::Image* shadow_ = nullptr;
  platform::Group* sprite_ = nullptr;
  platform::Image* outline_ = nullptr;
  platform::Image* image_ = nullptr;
  platform::Image* light_ = nullptr;
  TouchArea* touchArea_ = nullptr;
  platform::Image* assistIcon_ = nullptr;
  platform::Image* focusIcon_ = nullptr;
  std::vector<platform::DisplayObject*> aura_;
  std::vector<platform::Image*> sparkles_;
  platform::TweenHandle illusionBlur_{};
  bool active_ = false;
  bool breathing_ = false;
  std::optional<double> blinker_, immaterialBlinker_, flyOffset_;

  // The drag: where it started and how far the start lay below the cell.
  std::optional<double> initialX_, initialY_;
  double initialYOffset_ = 0;
};

}  // namespace vostrel::battle
