#pragma once
// The save-state fields of the application as a whole: the client version that wrote the
// state, the A/B-test settings and the version of the last completed image download.
#include <optional>

#include "core/ab_test.hpp"
#include "model/save_state.hpp"
#include "platform/json.hpp"

namespace vostrel {

class AppSaveFields final : public SaveStatePart {
 public:
  AppSaveFields(double clientVersion, AbTest& abTest)
      : clientVersion_(clientVersion), abTest_(abTest) {}
  AppSaveFields(const AppSaveFields&) = delete;
  AppSaveFields& operator=(const AppSaveFields&) = delete;

  double clientVersion() const { return clientVersion_; }
  // Whether a stored state was written by another client version (one without a version
  // counts as this one's).
  bool fromOtherVersion(const platform::Json& state) const;

  // Hands new A/B-test settings to the A/B-test values; none changes nothing.
  void updateABSettings(const platform::Json& newSettings);

  // Nothing until the start-up download completed or a stored state was restored: until then
  // the game is not saved.
  const std::optional<double>& downloadComplete() const { return downloadComplete_; }
  void setDownloadComplete(double version) { downloadComplete_ = version; }

  // The download version (0 when absent) and the A/B settings ({} when absent).
  void restore(const platform::Json& state);
  bool ownsField(SaveField field) const override;
  platform::Json saveField(SaveField field) const override;

 private:
  double clientVersion_;
  AbTest& abTest_;
  std::optional<double> downloadComplete_;
};

}  // namespace vostrel
