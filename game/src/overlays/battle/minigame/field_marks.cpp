/*
 * Builds two ready-made marks from the overlay's effects, tweens and random generator, keeping no
 * state of its own; the caller chooses the parent layer and may hold on to the result.
 */
#include "overlays/battle/minigame/field_marks.hpp"

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "overlays/battle/minigame/minigame_overlay.hpp"
#include "platform/runtime.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kOneShotScale = 0.7;
constexpr long kLastDegree = 359;

constexpr double kLineBelowTop = 80;
constexpr double kLineSize = 18;
constexpr double kBlinkMs = 500;

}  // namespace

// The returned reference is good only until the effect removes itself. Each call takes one number
// from the overlay's generator, so an added or dropped effect shifts the later draws.
platform::Sprite& playOneShot(MinigameOverlay& overlay, platform::Group& layer, int sheet,
                              platform::Color colour, FieldPoint at) {
  platform::Sprite& effect =
      overlay.effects().spriteSheet(layer, sheet, {.loop = 1, .cleanUp = true});
  effect.x = at.x;
  effect.y = at.y;
  effect.xScale = effect.yScale = kOneShotScale;
  effect.rotation = static_cast<double>(overlay.random().integer(0, kLastDegree));
  effect.blendMode = platform::BlendMode::Add;
  effect.setFillColor(colour);
  effect.play();
  return effect;
}

platform::Text& blinkingLine(MinigameOverlay& overlay, platform::Group& parent,
                             const std::string& words) {
  const platform::Bounds screen = overlay.runtime().screenBounds();
  auto& line = parent.add<platform::Text>(platform::TextOptions{
      .text = words, .font = std::string(fonts().text), .fontSize = kLineSize});
  line.x = screen.centre().x;
  // Measured from the screen's own top edge, which need not be at zero.
  line.y = screen.yMin + kLineBelowTop;
  line.setFillColor(hexColor(colors::yellow));
  ui::blinker(overlay.runtime().tweens(), line, kBlinkMs);
  return line;
}

}  // namespace vostrel::overlays
