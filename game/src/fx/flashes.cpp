/*
 * Builds a flash as a chain of callbacks around one named shield: the end of the fade-in runs
 * onMid, then comes the hold, then the fade-out, whose end runs onComplete. The two public flashes
 * differ only in the settings they hand to that chain. Nothing here waits, so the calls return
 * while the flash is still to come.
 */
#include "fx/flashes.hpp"

#include <utility>

#include "util/util_format.hpp"

namespace vostrel::fx {
namespace {

constexpr double kPreMs = 500;
constexpr double kPostMs = 1000;
constexpr double kLightMs = 500;
constexpr std::string_view kLightShield = "goToLight";

struct Flash {
  std::string name;
  platform::Color color;
  std::optional<platform::BlendMode> blendMode;
  bool ignoreTouch = false;
  double preMs = kPreMs;
  double holdMs = 0;
  double postMs = kPostMs;
  std::function<void()> onMid;
  std::function<void()> onComplete;
};

// Effects and ui are captured by reference and used after this call has returned, so both must
// outlive the flash.
void flash(Effects& effects, ui::Ui& ui, Flash f) {
  // Keeps its own copy of the name, because the fade-out has to hide the very shield that was
  // shown.
  auto fadeOut = [&ui, name = f.name, postMs = f.postMs, onComplete = std::move(f.onComplete)] {
    ui.hideShield({.name = name, .time = postMs, .onComplete = onComplete});
  };
  ui.showShield(nullptr, {.name = f.name,
                          .color = f.color,
                          .blendMode = f.blendMode,
                          .alpha = 1,
                          .ignoreTouch = f.ignoreTouch,
                          .time = f.preMs,
                          .onComplete = [&effects, holdMs = f.holdMs, onMid = std::move(f.onMid),
                                         fadeOut = std::move(fadeOut)] {
                            if (onMid) onMid();
                            // Without a hold the fade-out starts in the same call as onMid, with
                            // no timer in between.
                            if (holdMs <= 0) {
                              fadeOut();
                            } else {
                              effects.runtime().timers().start(
                                  holdMs, [fadeOut](const platform::TimerEvent&) { fadeOut(); });
                            }
                          }});
}

}  // namespace

std::string newShieldName(ui::Ui& ui) {
  Random& random = ui.services().random;
  std::string name;
  // Only shields shown at this moment are checked, so the name is to be used at once, as fadeInOut
  // does.
  do {
    name = util::numberText(random.uniform()) + util::numberText(random.uniform());
  } while (ui.isShowShield(name));
  return name;
}

void fadeInOut(Effects& effects, ui::Ui& ui, FlashOptions options) {
  // With time 600 and preTime 100 the fade-in takes 100 ms and the fade-out 300 ms: a given
  // preTime does not lengthen the other half.
  const std::optional<double> half =
      options.time ? std::optional<double>(*options.time / 2) : std::nullopt;
  flash(effects, ui,
        {.name = newShieldName(ui),
         .color = hexColor(options.color),
         .blendMode = options.blendMode,
         .ignoreTouch = options.ignoreTouch,
         .preMs = options.preTime.value_or(half.value_or(kPreMs)),
         .holdMs = options.delay,
         .postMs = options.postTime.value_or(half.value_or(kPostMs)),
         .onMid = std::move(options.onMid),
         .onComplete = std::move(options.onComplete)});
}

void goToLight(Effects& effects, ui::Ui& ui, LightOptions options) {
  flash(effects, ui,
        {.name = std::string(kLightShield),
         .color = hexColor(colors::white),
         .blendMode = platform::BlendMode::Add,
         .preMs = kLightMs,
         .postMs = kLightMs,
         .onMid = std::move(options.onMid),
         .onComplete = std::move(options.onComplete)});
}

}  // namespace vostrel::fx
