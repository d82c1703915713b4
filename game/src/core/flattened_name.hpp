#pragma once
// The name under which a downloaded copy of a package file is stored in the documents folder:
// the path less "assets/", every "/" turned into "+" (assets/characters/ld/12.png is
// characters+ld+12.png).
#include <string>
#include <string_view>

namespace vostrel {

// What "/" becomes in a flattened name.
inline constexpr char kFlattenedSeparator = '+';

std::string flattenedName(std::string_view packagePath);

}  // namespace vostrel
