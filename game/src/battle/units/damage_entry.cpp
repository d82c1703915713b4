/*
 * Builds a post effect from a status name; when no status matches, `status` keeps its default and
 * `unknown` tells the two cases apart.
 */
#include "battle/units/damage_entry.hpp"

#include "util/xstring.hpp"

namespace vostrel::battle {

PostEffect PostEffect::named(std::string_view name, platform::Json options) {
  PostEffect p;
  p.options = std::move(options);
  const std::string shown = xstring::capitalize(std::string(name));
  if (const std::optional<Status> status = statusByName(shown)) {
    p.status = *status;
  } else {
    p.unknown = shown;
  }
  return p;
}

}  // namespace vostrel::battle
