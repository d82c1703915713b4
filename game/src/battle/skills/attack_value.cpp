/*
 * Reads numbers from an effect's JSON lists by 1-based position, holding the position inside the
 * list. A field that is absent, not an array or empty counts as no list, which yields rank 1 and
 * value 0.
 */
#include "battle/skills/attack_value.hpp"

#include <algorithm>

namespace vostrel::battle::skills {
namespace {

const platform::Json* listOf(const Effect& effect, const char* key) {
  const auto it = effect.fields.find(key);
  return it != effect.fields.end() && it->is_array() && !it->empty() ? &*it : nullptr;
}

// Needs a list that is not empty, which listOf ensures, since std::clamp requires its upper bound
// to be at least 1.
double numberAt(const platform::Json& list, int at) {
  const int last = static_cast<int>(list.size());
  const platform::Json& v = list[static_cast<std::size_t>(std::clamp(at, 1, last) - 1)];
  return v.is_number() ? v.get<double>() : 0.0;
}

}  // namespace

int clampedRank(const Effect& effect) {
  const platform::Json* values = listOf(effect, "values");
  const int top = values ? std::min(kMaxRank, static_cast<int>(values->size())) : 1;
  // With three values, rank 7 becomes 3 and rank 0 becomes 1.
  return std::clamp(effect.rank, 1, std::max(top, 1));
}

double skillValue(const Effect& effect) {
  const platform::Json* values = listOf(effect, "values");
  return values ? numberAt(*values, clampedRank(effect)) : 0.0;
}

double ratioAt(const Effect& effect, const char* table, int at) {
  const platform::Json* list = listOf(effect, table);
  return list ? numberAt(*list, at) : 0.0;
}

}  // namespace vostrel::battle::skills
