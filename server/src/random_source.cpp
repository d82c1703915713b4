/*
 * Draws bytes from the system's secure source or from a seeded generator whose state moves on as
 * bytes are drawn, so equal output needs equal calls in equal order.
 */
#include "random_source.hpp"

#include "platform/crypto.hpp"

namespace vostrel::server {

RandomSource::RandomSource(std::optional<std::uint64_t> seed) {
  if (seed) seeded_.emplace(*seed);
}

std::string RandomSource::hex(std::size_t bytes) {
  if (!seeded_) return platform::toHex(platform::secureRandomBytes(bytes));
  std::string drawn;
  drawn.reserve(bytes);
  constexpr unsigned kByteBits = 8;
  constexpr std::uint64_t kByteMask = 0xFF;
  while (drawn.size() < bytes) {
    std::uint64_t word = (*seeded_)();
    // Low byte first; what is left of the last word is dropped, so 10 bytes take two words and
    // waste six.
    for (unsigned i = 0; i < sizeof word && drawn.size() < bytes; ++i, word >>= kByteBits) {
      drawn.push_back(static_cast<char>(word & kByteMask));
    }
  }
  return platform::toHex(drawn);
}

}  // namespace vostrel::server
