#include "platform/audio/mix_mode.hpp"

namespace platform {

// Desktop audio has no per-app mixing policy: every app's sound mixes already.
bool setAudioMixMode(AudioMixMode) { return false; }

}  // namespace platform
