/*
 * Places small labels along the window's bottom edge, measured from the overlay's centre and size.
 * All of them are added to the window group, so the frame must have been built first, and that
 * group owns them: callers get plain pointers or a reference, valid as long as the texts are.
 */
#include "overlays/challenges/challenge_counter.hpp"

#include <string>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/challenges/challenge_rows.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kCounterCentreX = 45;  // from the window's left edge
constexpr double kWordY = 27;           // above the window's bottom edge
constexpr double kFiguresY = 13;
constexpr double kCounterSize = 11;
constexpr double kTimeRight = 15;  // from the window's right edge
constexpr double kTimeY = 20;
constexpr double kTimeSize = 12;

platform::Text& bottomText(Overlay& overlay, const std::string& words, double size) {
  auto& text = overlay.windowGroup()->add<platform::Text>(platform::TextOptions{
      .text = words, .font = std::string(fonts().calculator), .fontSize = size});
  text.setFillColor(hexColor(colors::white));
  return text;
}

}  // namespace

UnlockedCounter drawUnlockedCounter(Overlay& overlay, std::size_t unlocked, std::size_t total,
                                    bool flicker) {
  // originX and originY are the window's centre, so half the width and half the height lead to its
  // edges.
  const double left = overlay.originX - Overlay::kWidth / 2;
  const double bottom = overlay.originY + Overlay::kHeight / 2;
  UnlockedCounter counter;
  counter.word = &bottomText(overlay, L(kUnlockedCounterText), kCounterSize);
  counter.word->x = left + kCounterCentreX;
  counter.word->y = bottom - kWordY;
  // Stands 14 below the word, at the same x. With 3 of 20 unlocked it reads "(3/20)".
  counter.figures = &bottomText(overlay,
                                progressText(static_cast<std::int64_t>(unlocked),
                                             static_cast<std::int64_t>(total)),
                                kCounterSize);
  counter.figures->x = left + kCounterCentreX;
  counter.figures->y = bottom - kFiguresY;
  if (flicker) {
    // Word and figures are separate texts, so each needs a flicker of its own.
    ui::makeNeon(overlay.runtime().tweens(), *counter.word, overlay.context().random);
    ui::makeNeon(overlay.runtime().tweens(), *counter.figures, overlay.context().random);
  }
  return counter;
}

platform::Text& drawTimeLeftLabel(Overlay& overlay, bool flicker) {
  auto& label = bottomText(overlay, "", kTimeSize);
  // Anchored by its right edge, so whatever text the caller sets later grows to the left and keeps
  // its distance of 15 from the window's edge.
  label.anchorX = 1;
  label.x = overlay.originX + Overlay::kWidth / 2 - kTimeRight;
  label.y = overlay.originY + Overlay::kHeight / 2 - kTimeY;
  if (flicker) ui::makeNeon(overlay.runtime().tweens(), label, overlay.context().random);
  return label;
}

}  // namespace vostrel::overlays
