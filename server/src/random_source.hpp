#pragma once
// Where tokens and nonces come from: the system's secure source, or, for tests that want the
// same replies byte for byte, a generator seeded with the server's seed.
#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace vostrel::server {

class RandomSource {
 public:
  explicit RandomSource(std::optional<std::uint64_t> seed);
  // `bytes` random bytes as lower-case hex (twice as many characters).
  std::string hex(std::size_t bytes);

 private:
  std::optional<std::mt19937_64> seeded_;
};

}  // namespace vostrel::server
