#pragma once
// The developer switches of the build info, `dev` among them. A switch is off while it is
// false or absent; on, it may hold a number, a text or a list (devTeam {10, 20, 30, 60}).
//
// The developer record's switches are an ordinary table that the debug menu writes while the
// game runs. The release record's are read-only: reading a switch it lacks (devTime,
// devTimeOffset, devLoginBonus, devShed) raises, as does any write, so release code reads
// such switches only behind a true `dev`.
#include <string_view>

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
  // The release record raises "Attempt to modify read-only table (name=value)".
  void set(std::string_view name, platform::Json value);

  bool readOnly() const { return readOnly_; }
  const platform::Json& values() const { return values_; }

 private:
  DevSwitches(platform::Json values, bool readOnly)
      : values_(std::move(values)), readOnly_(readOnly) {}
  platform::Json values_;
  bool readOnly_;
};

}  // namespace vostrel
