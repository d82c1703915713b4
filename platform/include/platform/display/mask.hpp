#pragma once
// An image mask: its brightness decides how much of the masked object shows (white fully,
// black not at all), and everything outside the mask image is hidden. A mask is centred on
// the masked object's origin, moved by maskX/maskY and scaled by maskScaleX/maskScaleY, all in
// the object's local units; one mask pixel covers one content unit.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/texture.hpp"

namespace platform {

class Mask {
 public:
  explicit Mask(const Texture& picture);
  static std::shared_ptr<const Mask> from(const std::shared_ptr<const Texture>& picture) {
    return picture ? std::make_shared<const Mask>(*picture) : nullptr;
  }

  int width() const { return width_; }
  int height() const { return height_; }
  // Coverage 0..255 at a point in mask pixels (0..width, 0..height); 0 outside.
  std::uint8_t coverage(double x, double y) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> levels_;  // brightness times alpha, row after row
};

}  // namespace platform
