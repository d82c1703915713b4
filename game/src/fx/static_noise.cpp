/*
 * Puts a full-screen noise picture on the stage and mirrors it from a frame listener. The listener
 * watches the picture through a reference and, once it is gone, removes itself and the holder
 * group.
 */
#include "fx/static_noise.hpp"

#include <memory>

#include "platform/events.hpp"

namespace vostrel::fx {

platform::Image& staticNoise(Effects& effects) {
  platform::Events& events = effects.runtime().events();
  platform::Group& holder = effects.runtime().stage().add<platform::Group>();
  const platform::Bounds screen = effects.screen();
  platform::Image& image = effects.assets().newImage(holder, assets::AssetClass::Menu, "tvstatic",
                                                     screen.width(), screen.height());
  const platform::Point centre = effects.centre();
  image.x = centre.x;
  image.y = centre.y;
  image.blendMode = platform::BlendMode::Multiply;

  struct State {
    platform::Ref<platform::Image> image;
    platform::Ref<platform::Group> holder;
    platform::ListenerId listener = 0;
    int frames = 0;
  };
  // Shared on the heap because the listener needs its own id, which add returns only after the
  // listener has been built.
  auto state = std::make_shared<State>(State{image, holder});
  state->listener = events.frame.add([state, &events](const platform::FrameEvent&) {
    platform::Image* noise = state->image.get();
    if (!noise) {
      events.frame.remove(state->listener);
      if (platform::Group* group = state->holder.get()) group->removeSelf();
      return;
    }
    // Flipping y, x, y, x walks through all four mirrorings and is back at the first after four
    // frames.
    if (state->frames++ % 2 == 0) {
      noise->yScale = -noise->yScale;
    } else {
      noise->xScale = -noise->xScale;
    }
  });
  return image;
}

}  // namespace vostrel::fx
