#pragma once
// The game's shared random generator (a Mersenne twister) and the random choices made with it.
// One instance lives with the game; seeding it replays the same draws, which the item skills
// and the tests rely on.
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/json.hpp"

namespace vostrel {

class Random {
 public:
  explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}
  void seed(std::uint32_t seed) { engine_.seed(seed); }
  // Uniform in [0, 1).
  double uniform() { return std::uniform_real_distribution<double>(0, 1)(engine_); }
  // Uniform whole number from lo to hi, both included.
  long integer(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(engine_); }

 private:
  std::mt19937 engine_;
};

// The clock seed: the time in whole seconds written out, reversed, its first six digits read
// as a number, so the fastest-changing digits lead (1766258616 gives 616852).
std::uint32_t seedFromTime(std::int64_t unixSeconds);
void refreshRandomSeed(Random& random, std::int64_t unixSeconds);

// A uniformly drawn index into n elements, or nothing for n = 0.
std::optional<std::size_t> anyIndex(Random& random, std::size_t n);

// An entry of a ratio list that is not a record with a number "ratio": the list is malformed.
struct RatioError {
  std::size_t entry;    // its position, from 1, as the data's lists count
  std::string message;  // "entry 2 of the ratio list has no number ratio"
};
// The chosen entry, nullptr for none, or the list's first malformed entry.
using PickResult = std::variant<const platform::Json*, RatioError>;

// Weighted choice over entries with a number field "ratio" (fractions of 1): one draw r in
// [0, 1); the first entry with r <= its ratio wins, else r loses that ratio; past the end,
// nothing. Every entry is checked before the draw, so a malformed list fails whatever the
// draw would have been and takes no draw.
PickResult pick(Random& random, const platform::Json& ratioList);
// The entry a given draw r picks.
PickResult pickWithDraw(const platform::Json& ratioList, double r);
// The same with a whole-number draw from 1 to ceil(sum of ratios x 100), ratios read x 100.
PickResult getOne(Random& random, const platform::Json& ratioList);

// Shuffles in place: each position, from the last down to the first, swaps with one drawn
// over the whole array, not only the places not yet settled. That takes one draw per element
// and its orders are not all equally likely, but it is the order every seeded shuffle of the
// game (the AI's knock-outs, the item skills' cells) gives.
template <class T>
void shuffle(Random& random, std::span<T> items) {
  if (items.empty()) return;
  const long last = static_cast<long>(items.size()) - 1;
  for (std::size_t i = items.size(); i-- > 0;) {
    std::swap(items[i], items[static_cast<std::size_t>(random.integer(0, last))]);
  }
}
template <class T>
void shuffle(Random& random, std::vector<T>& items) {
  shuffle(random, std::span<T>(items));
}

}  // namespace vostrel
