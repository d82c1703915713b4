/*
 * Reads and writes the links by which an overlay finds its opener.
 */
#include "overlays/frame/back_chain.hpp"

namespace vostrel::overlays {

std::string fromOf(const OverlayParams& params) {
  const auto it = params.data.find("from");
  return it != params.data.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

OverlayParamsRef fromParamsOf(const OverlayParams& params) { return params.fromParams; }

// next must not be null. A null current, or one without "overlayName", stores an empty name.
void linkBack(const OverlayParamsRef& next, const OverlayParamsRef& current) {
  next->data["from"] = current ? current->data.value("overlayName", std::string{}) : std::string{};
  next->fromParams = current;
}

}  // namespace vostrel::overlays
