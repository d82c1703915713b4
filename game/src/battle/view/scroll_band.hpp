#pragma once
// The scrolling text band of the cut-ins and the red alert: a dark band 900 x 60 under a
// blinking line in the calculator font (the text repeated to fill it) and its multiplied
// shadow. It pops open vertically in 500 ms and the line scrolls without end; the caller
// places it and removes it.
#include <string>

#include "assets/asset_manager.hpp"
#include "core/colors.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/tween.hpp"

namespace vostrel::battle {

inline constexpr double kScrollBandWidth = 900;
inline constexpr double kScrollBandHeight = 60;
inline constexpr double kScrollOpenMs = 500;
inline constexpr double kScrollRunMs = 3500;

class ScrollBand : public platform::Group {
 public:
  ScrollBand(assets::AssetManager& assets, platform::Tweens& tweens, const std::string& text,
             ColorValue color);
  platform::Text& line() const { return *line_; }
  platform::Text& shadow() const { return *shadow_; }

 private:
  platform::Text* line_ = nullptr;
  platform::Text* shadow_ = nullptr;
};

// renderScrollText: the band on top of `parent`, at its origin.
ScrollBand& renderScrollText(platform::Group& parent, assets::AssetManager& assets,
                             platform::Tweens& tweens, const std::string& text, ColorValue color);

}  // namespace vostrel::battle
