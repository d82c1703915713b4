/*
 * Builds the stored name on its own copy; one leading "assets/" is dropped, and a path without it
 * keeps every folder.
 */
#include "core/flattened_name.hpp"

namespace vostrel {

std::string flattenedName(std::string_view packagePath) {
  constexpr std::string_view kPackageFolder = "assets/";
  if (packagePath.starts_with(kPackageFolder)) packagePath.remove_prefix(kPackageFolder.size());
  std::string name(packagePath);
  for (char& c : name) {
    if (c == '/') c = kFlattenedSeparator;
  }
  return name;
}

}  // namespace vostrel
