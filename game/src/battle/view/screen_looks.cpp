#include "battle/view/screen_looks.hpp"

#include <utility>

#include "fx/flashes.hpp"
#include "fx/reward_popups.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::battle {
namespace {

void after(const ScreenStage& stage, double ms, Completion done) {
  stage.timers.start(
      ms, [done = std::move(done)](const platform::TimerEvent&) { done(); }, 1, stage.owner);
}

// From `ms` on, looks each frame whether the pop-up is gone without having completed (swept
// away with the stage, its closing tweens dropped) and completes it then.
void completeOnceSwept(platform::Timers& timers, platform::Watch shown, platform::Watch owner,
                       double ms, Completion done) {
  timers.start(
      ms,
      [&timers, shown, owner, done = std::move(done)](const platform::TimerEvent&) {
        if (done.called()) return;
        if (!shown.alive()) {
          done();
          return;
        }
        completeOnceSwept(timers, shown, owner, 0, done);
      },
      1, owner);
}

}  // namespace

void flashScreen(const ScreenStage& stage, ScreenFlash flash, Completion done) {
  const double endsAt = flash.delayMs + flash.inMs + flash.outMs;
  auto start = [effects = stage.effects, ui = stage.ui, color = flash.color, inMs = flash.inMs,
                outMs = flash.outMs, onStart = std::move(flash.onStart)] {
    if (onStart) onStart();
    if (!effects || !ui) return;
    fx::fadeInOut(*effects, *ui, {.color = color, .preTime = inMs, .postTime = outMs});
  };
  if (flash.delayMs <= 0) {
    start();
  } else {
    stage.timers.start(
        flash.delayMs, [start](const platform::TimerEvent&) { start(); }, 1, stage.owner);
  }
  // The toolkit's own end comes a frame or two after the fades' time, and never when its
  // shield is swept away: the caller's next step keeps to the time.
  after(stage, endsAt, std::move(done));
}

void popItem(const ScreenStage& stage, int itemImageId, Completion done) {
  if (!stage.effects || !stage.ui) {
    after(stage, kItemPopupMs, std::move(done));
    return;
  }
  // The pop-up lives on the stage, beyond the battle screen that asked.
  platform::Group& popup = fx::gainItem(
      *stage.effects, *stage.ui,
      {.image = itemImageId, .onComplete = [done, owner = stage.owner] {
         if (owner.alive()) done();
       }});
  completeOnceSwept(stage.timers, popup.lifetime().watch(), stage.owner, kItemPopupMs,
                    std::move(done));
}

}  // namespace vostrel::battle
