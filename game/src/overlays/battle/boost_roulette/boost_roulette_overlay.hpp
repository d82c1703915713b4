#pragma once
// "missionBoostRoulette": a strip of boost icons slides across the screen over the running
// battle; the player taps one to pick it and taps again to close, and the picked kind (the bad
// kind 5 too) is the one answer. Opened with no record of its own: the running battle gives
// the strip's kinds. With no battle running it says so and answers 0 at once.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "nav/full_screen_overlay.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/battle/battle_overlay_opening.hpp"
#include "overlays/battle/boost_roulette/roulette_strip.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "platform/display/image.hpp"
#include "platform/events.hpp"
#include "services/audio.hpp"

namespace vostrel::overlays {

inline constexpr const char* kBoostRouletteName = "missionBoostRoulette";
inline constexpr const char* kRouletteTutorial = "rules:roulette:01";
inline constexpr const char* kRouletteShield = "rouletteShield";

// The picked icon grows this long before the pick counts; closing grows and fades it this long.
inline constexpr double kRoulettePickGrowMs = 250;
inline constexpr double kRouletteCloseMs = 350;

struct BoostRouletteUses {
  OverlayContext context;
  MissionViewMaker view{};  // none: the game's running battle
};

class BoostRouletteOverlay : public nav::FullScreenOverlay {
 public:
  explicit BoostRouletteOverlay(BoostRouletteUses uses);
  ~BoostRouletteOverlay() override;

  // Every frame while nothing is picked: the strip slides.
  void enterFrame(const platform::FrameEvent& event) override;

  // --- what tests read
  // The strip, from entry; null before or without a battle.
  const RouletteStrip* strip() const { return strip_ ? &*strip_ : nullptr; }
  // The icon pictures in the strip's order; empty before entry.
  std::size_t iconCount() const { return icons_.size(); }
  platform::Image* icon(std::size_t index) const { return icons_.at(index).get(); }
  // Whether the strip still slides: nothing has been picked.
  bool sliding() const { return sliding_; }
  // The pick once its grow has ended, until the closing tap takes it.
  std::optional<int> pickedKind() const {
    return recorded_ ? std::optional(recorded_->kind) : std::nullopt;
  }
  // Whether the tutorial arrow is still up (no pick until it has gone).
  bool tutorialUp() const { return tutorialUp_; }
  bool answered() const { return answered_; }

 protected:
  void createScene(const platform::SceneParams& params) final;
  void enterScene(const platform::SceneParams& params) final;
  void exitScene() final;
  void touch(const platform::TouchEvent& event) override;

 private:
  struct Pick {
    platform::Ref<platform::Image> icon;
    int kind = 0;
  };

  ui::Ui& ui() const { return uses_.context.ui; }
  dorvex::Audio& audio() const { return uses_.context.ui.services().audio; }
  Random& random() { return start_->random; }

  void showTutorial();
  void buildStrip();
  void placeIcons();
  void pick(std::size_t index);
  void dim(platform::Image& other);
  void close();
  void answer(int kind);

  BoostRouletteUses uses_;
  std::optional<BattleOverlayStart> start_;
  std::optional<RouletteStrip> strip_;
  platform::Ref<platform::Group> stripHolder_;  // under the tutorial's shield and arrow
  std::vector<platform::Ref<platform::Image>> icons_;
  std::optional<Pick> recorded_;
  bool sliding_ = false;
  bool tutorialUp_ = false;
  bool created_ = false;  // creation ran for a Game: the exit restores the music
  bool answered_ = false;
};

void registerBoostRoulette(nav::ScreenRegistry& screens, const BoostRouletteUses& uses);

}  // namespace vostrel::overlays
