/*
 * Numbers names from one atomic counter, so concurrent calls differ too.
 */
#include "fx/temp_name.hpp"

#include <atomic>
#include <cstdint>

namespace vostrel::fx {

std::string createTempName() {
  static std::atomic<std::uint64_t> counter{0};
  return "fxTemp" + std::to_string(++counter);
}

}  // namespace vostrel::fx
