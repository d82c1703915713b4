#pragma once
// Working memory for the filters. Buffers only grow, so once a scratch has served the largest
// image it is used for, filtering allocates nothing. One scratch per thread that filters.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/filters/pixels.hpp"

namespace platform {

class FilterScratch {
 public:
  static constexpr std::size_t kImages = 3;

  // Slots are 0, 1 and 2.
  // A tight width x height image; what it holds is left over from earlier use.
  PixelView image(std::size_t slot, int width, int height);
  // The pixels of `source` copied into a tight image in `slot`.
  PixelView copy(std::size_t slot, const PixelView& source);
  // Plain arrays, also left as they were.
  std::span<std::int32_t> ints(std::size_t count) { return grow(ints_, count); }
  std::span<float> floats(std::size_t count) { return grow(floats_, count); }
  std::span<std::uint8_t> bytes(std::size_t count) { return grow(bytes_, count); }
  std::span<std::int16_t> shorts(std::size_t slot, std::size_t count) {
    return grow(shorts_.at(slot), count);
  }

  std::size_t bytesHeld() const;

 private:
  template <class T>
  static std::span<T> grow(std::vector<T>& buffer, std::size_t count) {
    if (buffer.size() < count) buffer.resize(count);
    return std::span<T>(buffer.data(), count);
  }

  std::array<std::vector<std::uint32_t>, kImages> images_;
  std::vector<std::int32_t> ints_;
  std::vector<float> floats_;
  std::vector<std::uint8_t> bytes_;
  std::array<std::vector<std::int16_t>, kImages> shorts_;
};

}  // namespace platform
