#pragma once
// The developer switches of the build info, `dev` among them. A switch is off while it is
// false or absent; on, it may hold a number, a text or a list (devTeam {10, 20, 30, 60}).
//
// A record of switches is a value, read-only once made: the build info holds one for the
// whole run. The developer debug menu changes switches by making a new record with with()
// and a new build info around it. The release record takes no change at all: reading a switch
// it lacks (devTime, devTimeOffset, devLoginBonus, devShed) raises, as does asking it for a
// changed record, so release code reads such switches only behind a true `dev`.
//
// A developer sets a switch for a run through the settings: a setting named as the switch, in a
// settings file or as its variable (devMission is VOSTREL_DEV_MISSION, devTeamLevel
// VOSTREL_DEV_TEAM_LEVEL).
#include <string_view>

#include "core/settings.hpp"
#include "platform/json.hpp"

namespace vostrel {

class DevSwitches {
 public:
  static DevSwitches developer();
  static DevSwitches release();

  // The switch's value: null when the developer record lacks it; the release record raises
  // "Non-existing property (name) on read-only table".
  const platform::Json& operator[](std::string_view name) const;
  // Set to anything but false (a developer record's missing switch is off).
  bool on(std::string_view name) const;
  // A copy with the switch set to `value`. The release record raises "Attempt to modify
  // read-only table (name=value)".
  DevSwitches with(std::string_view name, platform::Json value) const;
  // A copy with every known switch a setting of its name gives, `dev` itself apart. A value
  // that reads as JSON (a number, true or false, a list) is taken as such, any other as a text
  // ("beta.125"). The release record takes none and comes back unchanged.
  DevSwitches withSettings(const Settings& settings) const;

  bool readOnly() const { return readOnly_; }
  const platform::Json& values() const { return values_; }

 private:
  DevSwitches(platform::Json values, bool readOnly)
      : values_(std::move(values)), readOnly_(readOnly) {}
  platform::Json values_;
  bool readOnly_;
};

}  // namespace vostrel
