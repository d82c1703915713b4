#include "battle/view/unit_lunge.hpp"

#include <utility>

#include "platform/easing.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::battle {

using platform::Property;

void lungeToken(platform::Tweens& tweens, platform::Timers& timers, UnitToken& token,
                platform::Point toward, Completion done) {
  const platform::Point from{token.x, token.y};
  const platform::Point half{from.x + (toward.x - from.x) / 2, from.y + (toward.y - from.y) / 2};
  tweens.to(token, {{Property::X, half.x}, {Property::Y, half.y}},
            {.time = kLungeOutMs, .easing = platform::easing::outBack});
  const platform::TweenHandle back =
      tweens.to(token, {{Property::X, from.x}, {Property::Y, from.y}},
                {.time = kLungeBackMs, .delay = kLungeOutMs, .easing = platform::easing::outBack});
  // Timers run before tweens in a frame: the completing timer lands the token itself, unless
  // something else (a glide) has cancelled the way back and moves the token now.
  platform::Ref<UnitToken> lunging(token);
  timers.start(kLungeOutMs + kLungeBackMs,
               [&tweens, lunging, back, from, done = std::move(done)](const platform::TimerEvent&) {
                 UnitToken* unit = lunging.get();
                 if (unit && tweens.running(back)) {
                   tweens.cancel(back);
                   unit->x = from.x;
                   unit->y = from.y;
                 }
                 done();
               });
}

}  // namespace vostrel::battle
