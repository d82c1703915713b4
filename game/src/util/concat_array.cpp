#include "util/concat_array.hpp"

#include <cstddef>

namespace vostrel::util {
namespace {

// The first two arguments may be missing; after them a missing one stops the join.
constexpr std::size_t kOptionalLeading = 2;

}  // namespace

platform::Json concatArray(std::initializer_list<const platform::Json*> lists) {
  platform::Json joined = platform::Json::array();
  std::size_t position = 0;
  for (const platform::Json* list : lists) {
    const bool absent = list == nullptr || list->is_null();
    if (absent && position >= kOptionalLeading) break;
    ++position;
    if (absent || !list->is_array()) continue;
    for (const platform::Json& element : *list) joined.push_back(element);
  }
  return joined;
}

}  // namespace vostrel::util
