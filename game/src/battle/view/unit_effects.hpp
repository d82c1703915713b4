#pragma once
// Effect sheets over a unit's token: any sheet played on it (behind the picture, on top, or
// floating at its place outside it), the power-up beam and the shield. Each completion keeps
// to the sheet's own time on the battle's timers, so a unit that leaves the display before
// its effect ends still hears of it once. An endless effect (loops 0) never completes.
#include <optional>
#include <string>

#include "battle/view/unit_token.hpp"
#include "core/colors.hpp"
#include "fx/effects.hpp"
#include "fx/sheets/sheet_id.hpp"
#include "platform/display/sprite.hpp"
#include "platform/timer.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

inline constexpr int kDefaultEffectSheet = 2;
inline constexpr int kPowerUpSheet = 39;
inline constexpr int kShieldSheet = 38;
inline constexpr double kPowerUpSecondBeamMs = 250;

struct UnitEffect {
  fx_sheets::SheetId id = kDefaultEffectSheet;
  int loops = 1;  // 0 plays for ever
  double speed = 1;  // negative plays backwards
  std::optional<ColorValue> color{};
  bool behind = false;    // right above the shadow, under the picture
  bool floating = false;  // outside the unit, at its place plus x and y
  double x = 0, y = 0, xScale = 1, yScale = 1, rotation = 0, anchorX = 0.5, anchorY = 0.5;
  double alpha = 1;
  platform::BlendMode blendMode = platform::BlendMode::Screen;
};

// What the effects play on: the library (none in headless battles, where nothing is shown and
// each completion comes on the next frame), the timers, and the layer of floating effects.
struct EffectStage {
  fx::Effects* effects = nullptr;
  platform::Timers& timers;
  platform::Group& floating;
  // The completions go quiet once this owner ends (the presenter that asked).
  platform::Watch owner{};
};

// A sheet id as data writes it: digits are a number, anything else a name; empty is the
// default sheet.
fx_sheets::SheetId sheetIdOf(const std::string& text);

// A blend mode as data writes it ("normal", "add", "multiply", "screen"); empty or unknown
// gives `fallback`.
platform::BlendMode blendModeNamed(const std::string& name, platform::BlendMode fallback);

// Plays the sheet on the unit and removes it once played, then done; returns the sprite, or
// nothing when it cannot be shown (done then comes on the next frame).
platform::Sprite* displayUnitEffect(const EffectStage& stage, UnitToken& unit,
                                    const UnitEffect& effect, Completion done);

// Two beams upside down in the colour, the second 250 ms after the first; done when it ends.
void renderPowerUp(const EffectStage& stage, UnitToken& unit, ColorValue color, Completion done);

// The shield sheet in the colour with the outline tinted meanwhile; done when it ends.
void displayShield(const EffectStage& stage, UnitToken& unit, ColorValue color, Completion done);

}  // namespace vostrel::battle
