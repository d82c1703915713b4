/*
 * Reads and writes the application-wide part of a saved state, handing the A/B settings to the
 * shared `abTest_` and keeping the download version itself. `restore` leaves that version set, to
 * 0 at worst, so a restored game counts as ready to be saved.
 */
#include "model/app_save_fields.hpp"

#include <cmath>

namespace vostrel {

bool AppSaveFields::fromOtherVersion(const platform::Json& state) const {
  // A version that is present but is not a number counts as another client's.
  const platform::Json& version = savedField(state, SaveField::ClientVersion);
  if (version.is_null()) return false;
  return !version.is_number() || version.get<double>() != clientVersion_;
}

void AppSaveFields::updateABSettings(const platform::Json& newSettings) {
  if (newSettings.is_null()) return;
  abTest_.update(newSettings);
}

void AppSaveFields::restore(const platform::Json& state) {
  const platform::Json& version = savedField(state, SaveField::DownloadComplete);
  const bool usable = version.is_number() && std::isfinite(version.get<double>());
  downloadComplete_ = usable ? version.get<double>() : 0;
  const platform::Json& ab = savedField(state, SaveField::AbSettings);
  // Absent settings are passed on as {} because `updateABSettings` ignores null.
  updateABSettings(ab.is_null() ? platform::Json::object() : ab);
}

bool AppSaveFields::ownsField(SaveField field) const {
  return field == SaveField::ClientVersion || field == SaveField::AbSettings ||
         field == SaveField::DownloadComplete;
}

platform::Json AppSaveFields::saveField(SaveField field) const {
  switch (field) {
    case SaveField::ClientVersion:
      return clientVersion_;
    case SaveField::AbSettings:
      return abTest_.getSettings();
    case SaveField::DownloadComplete:
      return downloadComplete_ ? platform::Json(*downloadComplete_) : platform::Json();
    default:
      return platform::Json();
  }
}

}  // namespace vostrel
