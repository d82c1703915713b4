/*
 * Draws load-time choices in place, from the outside in: a choice is resolved first, then the
 * members of what it became.
 */
#include "data/load_picks.hpp"

#include <optional>

namespace vostrel::data {

using platform::Json;

bool isLoadPick(const Json& value) {
  if (!value.is_object() || value.size() != 1) return false;
  const auto it = value.find(kLoadPickKey);
  return it != value.end() && it->is_array();
}

void makeLoadPicks(Json& value, Random& random) {
  // Loops because the drawn alternative may itself be a choice.
  while (isLoadPick(value)) {
    const Json& alternatives = value[kLoadPickKey];
    const std::optional<std::size_t> chosen = anyIndex(random, alternatives.size());
    // The alternative is copied before the assignment, which destroys the list it lives in.
    value = chosen ? Json(alternatives[*chosen]) : Json();
  }
  if (value.is_object() || value.is_array()) {
    for (Json& member : value) makeLoadPicks(member, random);
  }
}

}  // namespace vostrel::data
