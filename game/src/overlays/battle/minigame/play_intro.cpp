#include "overlays/battle/minigame/play_intro.hpp"

#include <utility>

#include "overlays/battle/minigame/minigame_overlay.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kGoAfterMs = 1450;

}  // namespace

void PlayIntro::run(std::function<void()> go) {
  overlay_.startTimer(kGoAfterMs, [go = std::move(go)](const platform::TimerEvent&) { go(); });
}

void PlayIntro::removeHelp() {}

}  // namespace vostrel::overlays
