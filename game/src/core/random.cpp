/*
 * Derives seeds from the clock and makes uniform and weighted choices. The weighted ones first
 * check the whole list with malformedEntry, then share walk; they differ in where the draw comes
 * from and in its scale.
 */
#include "core/random.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace vostrel {

// Leading zeros after the reversal vanish: 1766258600 gives "006852", so 6852. Shorter times use
// the digits they have.
std::uint32_t seedFromTime(std::int64_t unixSeconds) {
  std::string digits = std::to_string(unixSeconds < 0 ? -unixSeconds : unixSeconds);
  std::reverse(digits.begin(), digits.end());
  return static_cast<std::uint32_t>(std::stoul(digits.substr(0, 6)));
}

void refreshRandomSeed(Random& random, std::int64_t unixSeconds) {
  random.seed(seedFromTime(unixSeconds));
}

std::optional<std::size_t> anyIndex(Random& random, std::size_t n) {
  // Without this the range would run from 0 to -1, which the distribution does not allow.
  if (n == 0) return std::nullopt;
  return static_cast<std::size_t>(random.integer(0, static_cast<long>(n) - 1));
}

namespace {

std::optional<double> ratioOf(const platform::Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  auto it = entry.find("ratio");
  if (it == entry.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

std::optional<RatioError> malformedEntry(const platform::Json& list) {
  // A value that is no array is not an error: it passes here and walk then chooses nothing.
  if (!list.is_array()) return std::nullopt;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (ratioOf(list[i])) continue;
    const std::size_t entry = i + 1;
    return RatioError{entry,
                      "entry " + std::to_string(entry) + " of the ratio list has no number ratio"};
  }
  return std::nullopt;
}

// Walks a list whose ratios are checked.
const platform::Json* walk(const platform::Json& list, double r, double scale) {
  if (!list.is_array()) return nullptr;
  for (const auto& entry : list) {
    const double share = *ratioOf(entry) * scale;
    // With ratios 0.2 and 0.5, a draw of 0.6 leaves 0.4 after the first entry and picks the
    // second; 0.9 runs past the end.
    if (r <= share) return &entry;
    r -= share;
  }
  return nullptr;
}

}  // namespace

PickResult pick(Random& random, const platform::Json& ratioList) {
  if (auto error = malformedEntry(ratioList)) return *error;
  return walk(ratioList, random.uniform(), 1);
}

PickResult pickWithDraw(const platform::Json& ratioList, double r) {
  if (auto error = malformedEntry(ratioList)) return *error;
  return walk(ratioList, r, 1);
}

PickResult getOne(Random& random, const platform::Json& ratioList) {
  if (auto error = malformedEntry(ratioList)) return *error;
  double sum = 0;
  if (ratioList.is_array()) {
    for (const auto& entry : ratioList) sum += *ratioOf(entry);
  }
  // Ratios from outside may sum past any whole number, even to infinity; the draw stays
  // defined and lands among the first entries.
  constexpr double kLargestTop = 1e15;
  // The draw spans the list's own sum: ratios 0.2 and 0.3 give 1 to 50, where 35 leaves 15 and
  // picks the second.
  const double scaled = std::ceil(sum * 100);
  // Written as a negation so that NaN stops here too, as does an empty list, before any draw.
  if (!(scaled >= 1)) return nullptr;
  const auto top = static_cast<long>(std::min(scaled, kLargestTop));
  return walk(ratioList, static_cast<double>(random.integer(1, top)), 100);
}

}  // namespace vostrel
