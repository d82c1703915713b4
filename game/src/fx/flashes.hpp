#pragma once
// Full-screen colour flashes, each a shield of its own that fades in, holds and fades out: the
// hit, explosion and weather flashes of the battle, and the white light of the shipment screen.
#include <functional>
#include <optional>
#include <string>

#include "core/colors.hpp"
#include "fx/effects.hpp"
#include "ui/ui.hpp"

namespace vostrel::fx {

struct FlashOptions {
  // Initialised so that designated initialisers may leave any of them out.
  ColorValue color{};  // white
  // Fade-in plus fade-out; each half stands in where preTime or postTime is not given.
  std::optional<double> time{};
  std::optional<double> preTime{};   // ms of the fade-in; else half of time, else 500
  std::optional<double> postTime{};  // ms of the fade-out; else half of time, else 1000
  double delay = 0;                  // ms held at full strength between the fades
  std::optional<platform::BlendMode> blendMode{};  // additive when not given
  bool ignoreTouch = false;                        // touches pass through the flash
  std::function<void()> onMid{};                   // when the fade-in ends
  std::function<void()> onComplete{};              // when the fade-out ends
};

struct LightOptions {
  std::function<void()> onMid{};       // at full strength
  std::function<void()> onComplete{};  // when it has faded out again
};

// A flash on a shield of its own name, on top of the stage.
void fadeInOut(Effects& effects, ui::Ui& ui, FlashOptions options = {});
// A white additive flash, 500 ms in and 500 ms out, on the shield "goToLight": one at a time
// (a second one while the first runs shows nothing and calls nothing).
void goToLight(Effects& effects, ui::Ui& ui, LightOptions options);

// A shield name no shown shield has: two fractions drawn from the toolkit's generator, written
// one after the other (drawn again in the unlikely case that the name is taken).
std::string newShieldName(ui::Ui& ui);

}  // namespace vostrel::fx
