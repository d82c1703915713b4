/*
 * One object stands in for the status panel, side menu and order strip hosts at once, and hosts()
 * bundles it with a scheduler and two callbacks for the HUD. Requests that carry a completion run
 * it before returning, so a chain of HUD steps never waits on an animation here. Pinch scales
 * collect in a list in arrival order.
 */
#pragma once
// Hosts for a drawn HUD without a battle: every question gets a plain answer, and what the
// rules ask for is written down.
#include <string>
#include <vector>

#include "battle/control/battle_presenter.hpp"
#include "util/scheduler.hpp"

namespace vostrel::testing {

class QuietHudHosts final : public battle::StatusPanelHost,
                            public battle::SideMenuHost,
                            public battle::OrderStripHost {
 public:
  // Both lambdas capture this object's address, so it must stay alive and in place while the
  // returned bundle is in use.
  battle::HudHosts hosts() {
    return battle::HudHosts{.status = *this,
                            .menu = *this,
                            .order = *this,
                            .scheduler = scheduler,
                            .pinched = [this](double scale) { pinches.push_back(scale); },
                            .isLeader = [this](const battle::Character& unit) { return &unit == leader; }};
  }

  void zoomIn(battle::Character*) override {}
  battle::Character* currentCharacter() const override { return nullptr; }
  void restartZoomTimer() override {}
  void cameraZoomOut() override {}
  void cameraZoomInOnCurrent() override {}
  void unfadeTokens() override {}
  void switchFadeTokens() override {}
  bool isInspecting() const override { return false; }
  void hideStatus(Completion slidOut) override { slidOut(); }
  void closeInspection() override {}
  bool canQuit() const override { return true; }
  void retireMission() override {}
  void openSettings() override {}
  void renderMissionInfo(Completion closed) override { closed(); }
  bool isDeveloperBuild() const override { return false; }
  // Picks 1 whatever the choices are, even for an empty list, and does so inside the call.
  void select(const std::string&, const std::vector<std::string>&, BasicCompletion<int> picked) override {
    picked(1);
  }
  void forceResult(bool) override {}
  void skipWaitingHero() override {}
  int wave() const override { return 1; }
  int waveLast() const override { return 3; }
  // Returned by reference, hence the member: a temporary array would dangle.
  const platform::Json& objectives() const override { return objectives_; }
  bool isPvP() const override { return false; }
  void updateWaveIcon(int) override {}
  void fadeTokens(battle::Character*) override {}
  bool isMenuFocusing() const override { return false; }
  void menuZoomIn() override {}
  void showStatus(battle::Character&, Completion slidIn) override { slidIn(); }
  void showPhaseBanner(const char*, Completion closed) override { closed(); }
  bool isInstanceShield() override { return false; }

  ManualScheduler scheduler;
  const battle::Character* leader = nullptr;
  std::vector<double> pinches;

 private:
  platform::Json objectives_ = platform::Json::array();
};

}  // namespace vostrel::testing
