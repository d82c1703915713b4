#pragma once
// The light rays that turn behind the title screen's logo and in the intro: long yellow beams
// born at one point, each at its own angle and size, fading in and out as they slowly turn.
#include "fx/effects.hpp"
#include "platform/particles/particles.hpp"

namespace vostrel::fx {

class ShiningLayer : public platform::Group {
 public:
  // Emission starts from its first moment; the layer shows nothing before.
  void start();
  // No more beams; those alive fade out their lives.
  void stop();

  // The kit's emitter; null once the kit has been cleared or the layer removed.
  platform::Emitter* emitter() const { return emitter_.get(); }

 private:
  friend ShiningLayer& shining(Effects&, platform::Particles&, platform::Group&);
  platform::Ref<platform::Emitter> emitter_;
};

// A new group on top of `parent` with an idle emitter of the particle kit at its origin. The
// beam picture is the package's "assets/fx/beam.png", read as a file rather than by asset
// class. The kit is moved on by its owner's frame handler.
ShiningLayer& shining(Effects& effects, platform::Particles& particles, platform::Group& parent);

}  // namespace vostrel::fx
