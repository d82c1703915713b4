#include "core/random.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace vostrel {

std::uint32_t seedFromTime(std::int64_t unixSeconds) {
  std::string digits = std::to_string(unixSeconds < 0 ? -unixSeconds : unixSeconds);
  std::reverse(digits.begin(), digits.end());
  return static_cast<std::uint32_t>(std::stoul(digits.substr(0, 6)));
}

void refreshRandomSeed(Random& random, std::int64_t unixSeconds) {
  random.seed(seedFromTime(unixSeconds));
}

std::optional<std::size_t> anyIndex(Random& random, std::size_t n) {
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

const platform::Json* walk(const platform::Json& list, double r, double scale) {
  if (!list.is_array()) return nullptr;
  for (const auto& entry : list) {
    const auto ratio = ratioOf(entry);
    if (!ratio) continue;
    const double share = *ratio * scale;
    if (r <= share) return &entry;
    r -= share;
  }
  return nullptr;
}

}  // namespace

const platform::Json* pick(Random& random, const platform::Json& ratioList) {
  return walk(ratioList, random.uniform(), 1);
}

const platform::Json* pickWithDraw(const platform::Json& ratioList, double r) {
  return walk(ratioList, r, 1);
}

const platform::Json* getOne(Random& random, const platform::Json& ratioList) {
  double sum = 0;
  if (ratioList.is_array()) {
    for (const auto& entry : ratioList) sum += ratioOf(entry).value_or(0);
  }
  const auto top = static_cast<long>(std::ceil(sum * 100));
  if (top < 1) return nullptr;
  return walk(ratioList, static_cast<double>(random.integer(1, top)), 100);
}

}  // namespace vostrel
