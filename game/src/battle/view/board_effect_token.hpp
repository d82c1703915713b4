#pragma once
// A board effect as drawn: a display group lying on a grid cell with its kind's picture and
// look (pulses, rings, plumes, flames). The group owns its pictures; its tweens watch them, so
// they end with the token. Its delayed visuals wait on timers that only hold a Ref to it: one
// that fires after the token is gone logs one warning and adds nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "assets/asset_class.hpp"
#include "assets/asset_id.hpp"
#include "assets/asset_manager.hpp"
#include "battle/rules/board_effect_spec.hpp"
#include "battle/rules/grid_model.hpp"
#include "core/random.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/timer.hpp"
#include "platform/tween.hpp"

namespace vostrel::fx {
class Effects;
}

namespace vostrel::battle {

class BoardEffectToken;

// What the tokens use of the battle, lent for their whole life.
struct BoardEffectContext {
  assets::AssetManager& assets;
  platform::Tweens& tweens;
  platform::Timers& timers;
  Random& random;  // cosmetic: tilts, flickers and the smoke's and flames' timings
  // The smoke plumes and fire flames are effect sheets; without them none are shown.
  fx::Effects* effects = nullptr;
  // Opens a named overlay about the token; onClosed runs once it closes.
  std::function<void(std::string_view overlay, BoardEffectToken& token, std::function<void()> onClosed)>
      showOverlay{};
  // Shows a number of damage over a unit.
  std::function<void(GridUnit& unit, double amount)> displayDamage{};
};

// The main picture: its asset class and id.
struct SpriteId {
  assets::AssetClass cls = assets::AssetClass::Base;
  assets::AssetId id{};
};

class BoardEffectToken final : public platform::Group, public GridEffect {
 public:
  BoardEffectToken(const BoardEffectContext& context, const BoardEffectSpec& spec);

  // The spec with its kind's defaults; `i` and `j` follow the cell.
  const BoardEffectSpec& spec() const { return spec_; }
  const BoardEffectFlags& flags() const { return flags_; }
  const SpriteId& spriteId() const { return spriteId_; }
  platform::Image& mainImage() const { return *image_; }
  platform::Image* cracks() const { return cracks_; }
  // The group the delayed visuals went into; nothing before they came.
  platform::Group* delayedVisuals() const { return delayed_; }
  // The tint the kind's look uses (boost colour, smoke colour, flame colour).
  std::uint32_t lookColor() const { return lookColor_; }

  GridCell* area() const { return area_; }
  std::optional<double> snapY() const { return snapY_; }
  bool isRemoved() const { return isRemoved_; }
  bool activated = false;  // units set it when a trap springs

  void render() {}
  void returnToSnapPoint(GridDone onComplete);
  void removeFromGrid(GridCell* cell);
  void clear();
  void fade() { alpha = kFadedAlpha; }
  void unfade() { alpha = 1; }
  void animate();
  bool drag() { return true; }
  bool doubleTap(const GridDone&) { return true; }
  bool openInfoView(std::function<void()> onComplete = {});
  void use(GridUnit* target, std::function<void(bool)> onComplete = {});

  // GridEffect
  int kind() const override { return spec_.effectsKind; }
  bool isFloor() const override { return flags_.floor; }
  int team() const override;
  bool isActivated() const override { return activated; }
  void setVisible(bool visible) override;
  bool hurts() const override { return spec_.damage.has_value() || spec_.damageRatio.has_value(); }
  bool hasSubKind() const override { return vostrel::hasSubKind(spec_.subKind); }
  std::optional<int> gridRow() const override { return spec_.j; }
  std::optional<double> snapX() const override { return snapX_; }
  double currentX() const override { return x; }
  void toFront() override { platform::Group::toFront(); }
  void setGridPosition(GridCell& cell, GridDone onComplete) override;

  static constexpr double kFadedAlpha = 0.5;
  static constexpr std::string_view kRemovedWarning = "boardEffect is already removed";

 private:
  void chooseImage();
  void applyLook();
  // Runs `show` on the token after `delayMs`, or at once for 0.
  void later(double delayMs, void (BoardEffectToken::*show)());
  void showGlowRings();
  void showSmokePlumes();
  void showFlames();
  platform::Group& delayedGroup();

  BoardEffectContext context_;
  BoardEffectSpec spec_;
  BoardEffectFlags flags_;
  SpriteId spriteId_;
  platform::Image* image_ = nullptr;
  platform::Image* cracks_ = nullptr;
  platform::Group* delayed_ = nullptr;
  std::uint32_t lookColor_ = 0xFFFFFF;
  GridCell* area_ = nullptr;
  std::optional<double> snapX_, snapY_;
  bool isRemoved_ = false;
  double rockStep_ = -0.5;
};

// Makes the token inside `parent` (the battle's behind or tokens view), not yet on a cell.
BoardEffectToken& makeBoardEffect(const BoardEffectContext& context, platform::Group& parent,
                             const BoardEffectSpec& spec);

// The overlay a token's info view opens, and the data it is given about the token:
// {"boardEffect": {"effectsKind", "id", "i", "j"}} (what is known of them).
inline constexpr std::string_view kInfoEffectOverlay = "infoEffect";
platform::Json infoViewData(const BoardEffectToken& token);

}  // namespace vostrel::battle
