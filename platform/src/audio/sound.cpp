/*
 * Reads a handle's path and length from its asset, or gives an empty path and 0.
 */
#include "platform/audio/sound.hpp"

#include "audio/device.hpp"

namespace platform {

const std::string& AudioHandle::path() const {
  static const std::string kNone;
  return asset_ ? asset_->path : kNone;
}

double AudioHandle::lengthMs() const { return asset_ ? asset_->lengthMs : 0; }

}  // namespace platform
