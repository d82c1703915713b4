/*
 * Seeds a new generator with a single integer drawn from the given stream, advancing that stream.
 */
#include "overlays/battle/overlay_random.hpp"

#include <cstdint>
#include <limits>

namespace vostrel::overlays {

Random overlayRandom(Random& cosmetic) {
  constexpr long kSeedMax = std::numeric_limits<std::uint32_t>::max();
  return Random(static_cast<std::uint32_t>(cosmetic.integer(0, kSeedMax)));
}

}  // namespace vostrel::overlays
