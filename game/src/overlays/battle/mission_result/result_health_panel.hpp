#pragma once
// The health panel along the bottom of the mission result: the health bonus bar, the text of
// the bonus it adds to the experience, and the Perfect banner above them, shown only after a
// perfect clear. The bar and the text count at W; after a perfect clear they swell at H.
#include <string>

#include "assets/asset_manager.hpp"
#include "core/random.hpp"
#include "fx/effects.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/geometry.hpp"
#include "platform/tween.hpp"
#include "overlays/battle/mission_result/result_hero_row.hpp"
#include "services/audio.hpp"
#include "ui/gauge_bar.hpp"

namespace vostrel::overlays {

struct HealthPanelUses {
  platform::Group& parent;
  assets::AssetManager& assets;
  platform::Tweens& tweens;  // the bar's move and the banner's flicker
  ResultTween tween;         // the flourish
  fx::Effects& effects;      // the counts
  Random& random;        // the banner's flicker
  dorvex::Audio& audio;
  platform::Bounds screen;
};

class ResultHealthPanel {
 public:
  // Built at 0: the bar empty and "+0% XP"; the banner only when `perfect`.
  ResultHealthPanel(const HealthPanelUses& uses, bool perfect);

  // W: the bar to factor − 1 and the text counting from +0% while h runs from hpCurrent to 0.
  void count(double factor, double hpCurrent);
  // H after a perfect clear: banner, text and bar swell, the text counts 100 to 200 and all
  // settle back.
  void flourish();

  const std::string& text() const { return text_->text(); }
  double barRatio() const;
  platform::Image* banner() const { return banner_.get(); }
  const platform::Rect& outline() const { return *outline_; }

 private:
  void writeBonus(int percent);

  const HealthPanelUses uses_;
  platform::Ref<platform::Group> group_;
  platform::Ref<ui::GaugeBar> bar_;
  platform::Ref<platform::Rect> outline_;
  platform::Ref<platform::Text> text_;
  platform::Ref<platform::Image> banner_;
};

}  // namespace vostrel::overlays
