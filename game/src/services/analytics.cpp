#include "services/analytics.hpp"

#include <utility>

#include "platform/log.hpp"

namespace vostrel::dorvex {

void Analytics::setSubArea(std::string subArea) {
  subArea_ = std::move(subArea);
  platform::print("DEBUG", "analytics", "subArea", subArea_);
}

void Analytics::clearSubArea() { setSubArea(std::string(kNoSubArea)); }

void Analytics::logFlow(std::string_view flow) { logDesign("flow:" + std::string(flow)); }

void Analytics::logDesign(std::string_view event) {
  platform::print("DEBUG", "analytics", "design", std::string(event));
}

}  // namespace vostrel::dorvex
