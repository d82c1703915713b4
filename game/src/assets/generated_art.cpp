/*
 * Yields the art folder fixed at compile time, or an empty path.
 */
#include "assets/generated_art.hpp"

namespace vostrel::assets {

std::filesystem::path generatedArtRoot() {
#ifdef VOSTREL_ART_ROOT
  return VOSTREL_ART_ROOT;
#else
  return {};
#endif
}

}  // namespace vostrel::assets
