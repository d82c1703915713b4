#pragma once
// Analytics, as far as the navigation and the tutorials need it: the sub-area the player is in
// (the overlay on screen, "none" otherwise) and design events, such as flows
// ("start:overlay:settingsTop") and tutorials seen ("tutorial:agency:rankup:03"). For now it only
// logs them at "DEBUG"; the analytics service proper (areas, events, the uploads) fills this
// class in behind the same calls.
#include <string>
#include <string_view>

namespace vostrel::dorvex {

class Analytics {
 public:
  static constexpr std::string_view kNoSubArea = "none";

  void setSubArea(std::string subArea);
  void clearSubArea();  // back to "none"
  // A design event "flow:" followed by the flow.
  void logFlow(std::string_view flow);
  // Any design event ("tutorial:agency:rankup:03").
  void logDesign(std::string_view event);

  const std::string& subArea() const { return subArea_; }

 private:
  std::string subArea_{kNoSubArea};
};

}  // namespace vostrel::dorvex
