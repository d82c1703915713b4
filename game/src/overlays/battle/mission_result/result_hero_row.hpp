#pragma once
// One shown hero of the mission result: its portrait (grey when knocked out), the experience
// it earned and its multiplier above it, the level label, the experience bar beneath and one
// skill-point icon pair per point earned, and its "HALF" stamp. The screen calls each phase at
// its mark; the row times what follows within a phase through the screen's own timers.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/asset_manager.hpp"
#include "core/random.hpp"
#include "fx/effects.hpp"
#include "overlays/battle/mission_result/result_plan.hpp"
#include "platform/audio/play_options.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/tween.hpp"
#include "services/audio.hpp"
#include "ui/gauge_bar.hpp"

namespace vostrel::overlays {

// Runs `step` `delayMs` from now on the screen's timers, which end when the screen leaves.
using ResultTimer = std::function<void(double delayMs, std::function<void()> step)>;
// A tween of the screen's own, which ends (callbacks and all) when the screen leaves.
using ResultTween = std::function<platform::TweenHandle(
    platform::DisplayObject& target, platform::TweenValues values, platform::TweenOptions options)>;

struct HeroRowUses {
  platform::Group& parent;
  assets::AssetManager& assets;
  platform::Tweens& tweens;  // the bar's moves
  ResultTween tween;
  fx::Effects& effects;  // the multiplier's count and the level-up burst
  Random& random;        // the burst's flicker
  dorvex::Audio& audio;
  ResultTimer after;
};

class ResultHeroRow {
 public:
  // Centred on its portrait at (x, y). Red multipliers for a knocked-out hero or a failure.
  ResultHeroRow(const HeroRowUses& uses, const ResultHero& hero, bool failure, int trainingBonus,
                double x, double y);

  // The stamp comes in (at its mark + 2500).
  void stampIn();
  // H: the labels swell with a beep loop while the multiplier counts up to the hero's own.
  void countMultiplier();
  // H + 1000: the bar moves within the level reached, through one level-up when it went up.
  void settleBar();
  // H + 2000: the yellow skill-point icons fly into the portrait one after another.
  void flySkillPoints();
  // Stops a beep loop still playing (the screen is leaving).
  void stopSounds();

  // --- what tests read
  const std::string& xpText() const { return xp_->text(); }
  const std::string& multiplierText() const { return multiplier_->text(); }
  platform::Color multiplierColor() const { return multiplier_->fillColor(); }
  const std::string& levelText() const { return level_->text(); }
  double barRatio() const;
  bool greyed() const { return greyed_; }
  // The stamp's opacity: 0 until it comes in; no stamp at all gives nullopt.
  std::optional<double> stampAlpha() const;
  std::size_t skillIconCount() const { return flyers_.size(); }
  int levelUpsShown() const { return levelUps_; }
  platform::Point portraitCentre() const;

 private:
  void levelUp();

  HeroRowUses uses_;
  ResultHero hero_;
  int trainingBonus_ = 0;
  platform::Ref<platform::Group> group_;
  platform::Ref<platform::Text> xp_, multiplier_, level_;
  platform::Ref<ui::GaugeBar> bar_;
  platform::Ref<platform::Group> stamp_;
  std::vector<platform::Ref<platform::Image>> flyers_;
  platform::Channel beep_{};
  bool greyed_ = false;
  int levelUps_ = 0;
};

}  // namespace vostrel::overlays
