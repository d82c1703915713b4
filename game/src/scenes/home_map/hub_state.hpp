#pragma once
// The home map's two readiness flags, shared by the hub and its weather band: a control acts
// only while both hold.
namespace vostrel::scenes::home {

struct HubState {
  // The hub may take input and the chain its next step.
  bool navReady = false;
  // The weather band has been filled at least once.
  bool weatherIsDone = false;

  bool enabled() const { return navReady && weatherIsDone; }
};

}  // namespace vostrel::scenes::home
