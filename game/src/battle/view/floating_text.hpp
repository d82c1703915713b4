#pragma once
// The texts that float up over a unit: damage and healing numbers that count up, "KO", combo
// counts and status names (those in a glowing bubble). Callers chain their next step on the
// completion, so its time is fixed: about 950 ms after the call, or the next frame with
// `parallel`. The completion fires from a timer of its own, so it comes exactly once even
// when the token goes first.
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "assets/asset_manager.hpp"
#include "core/colors.hpp"
#include "core/random.hpp"
#include "platform/display/group.hpp"
#include "platform/timer.hpp"
#include "platform/tween.hpp"

namespace vostrel::fx {
class Effects;
}

namespace vostrel::battle {

class UnitToken;

// A number shows counting up to its ceiling; a text other than "KO" shows in a bubble.
using FloatingValue = std::variant<double, std::string>;

struct FloatingTextOptions {
  std::optional<ColorValue> color{};  // red when absent
  std::optional<double> fontSize{};
  std::optional<double> width{};
  int loops = 1;     // of the bubble's glow
  double speed = 1;  // of the bubble's glow
  bool parallel = false;
  std::function<void()> onComplete{};
};

inline constexpr double kFloatingDoneMs = 950;
inline constexpr double kFloatingGoneMs = 1750;
inline constexpr double kImportantFontSize = 36;
inline constexpr double kImportantWidth = 320;

// The text as shown: a number as its ceiling.
std::string floatingText(const FloatingValue& value);
bool showsBubble(const FloatingValue& value);
// 24, or 18 for a text of more than six characters, unless the options say.
double floatingFontSize(const std::string& text, const FloatingTextOptions& options);
double floatingWidth(const FloatingTextOptions& options);
// A long single-line text wider than 180 px has its labels cut to 80 % of the width.
bool cutsLabels(const std::string& text, double measuredWidth);
// What the count shows at step k of 12.
double countStep(double number, int k);

struct FloatingContext {
  assets::AssetManager& assets;
  platform::Tweens& tweens;
  platform::Timers& timers;
  Random& cosmetic;                // tilt, offset and the neon flicker
  fx::Effects* effects = nullptr;  // the bubble's glow sheet; without it no glow is played
  bool dark = false;               // the battle is dark: labels mix with white, else grey
  // The completion's timer goes quiet once this owner ends (the presenter that asked): what
  // the completion reaches goes with it.
  platform::Watch owner{};
};

// Floats the value over the token. Without a token (gone from the display) it shows nothing
// and completes at once.
void displayCharacterChange(const FloatingContext& context, UnitToken* token,
                            const FloatingValue& value, FloatingTextOptions options);

// Gives the options the large message's font size and width where the caller set none.
void fillImportant(FloatingTextOptions& options);
// The large message (a skill's banner): the floating text at the large size, on the same time.
void displayMessageImportant(const FloatingContext& context, UnitToken* token,
                             const FloatingValue& value, FloatingTextOptions options);

}  // namespace vostrel::battle
