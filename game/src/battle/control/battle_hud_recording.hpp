#pragma once
// The HUD's rules over views that draw nothing, for the headless presentations. Each view call
// is kept as a line through `note` ("status panel 3", "menu column in lit", "strip icon 7 slot
// 10") and each completion is handed to `complete`, or without it run on the hosts' next tick
// while the HUD lives. As on the display, a slide or fade that the next one overtakes completes
// at once.
#include <functional>
#include <memory>
#include <string>

#include "battle/control/battle_presenter.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::battle {

class RecordedHud {
 public:
  using Note = std::function<void(const std::string& line)>;
  using Complete = std::function<void(const std::string& line, Completion done)>;

  RecordedHud(const HudHosts& hosts, Note note, Complete complete);
  ~RecordedHud();
  RecordedHud(const RecordedHud&) = delete;
  RecordedHud& operator=(const RecordedHud&) = delete;

  HudRules& rules() { return rules_; }

 private:
  class Views;
  std::unique_ptr<Views> views_;
  std::unique_ptr<StatusPanel> status_;
  std::unique_ptr<SideMenu> menu_;
  std::unique_ptr<OrderStrip> order_;
  HudRules rules_;
  platform::Lifetime lifetime_;  // last: it ends first, before the rules its tasks reach
};

}  // namespace vostrel::battle
