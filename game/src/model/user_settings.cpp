/*
 * Holds the settings as one JSON map, where even a read can add an entry that is then saved. Only
 * setSetting logs, and only when the value differs from the stored one.
 */
#include "model/user_settings.hpp"

#include <utility>

#include "util/util_format.hpp"

namespace vostrel {
namespace {

constexpr std::string_view kUnitedStates = "US";

// A setting's value as its analytics event spells it: texts as they are, true and false,
// numbers in their shortest form.
std::string valueText(const platform::Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_number()) return util::numberText(value.get<double>());
  return value.dump();
}

}  // namespace

// An exact match: "us" in small letters gives Celsius.
bool celsiusByCountry(std::string_view country) { return country != kUnitedStates; }

platform::Json UserSettings::getSetting(std::string_view setting, platform::Json fallback) {
  const std::string key(setting);
  const auto it = values_.find(key);
  if (it != values_.end()) return *it;
  // Stored without logging, since a default is not a choice of the player.
  values_[key] = fallback;
  return fallback;
}

void UserSettings::setSetting(std::string_view setting, platform::Json value) {
  const std::string key(setting);
  const auto it = values_.find(key);
  // Compared and logged before the move below, which empties `value`. A key not stored yet counts
  // as changed.
  const bool changed = it == values_.end() || *it != value;
  if (changed) analytics_.logSettings(setting, valueText(value));
  values_[key] = std::move(value);
}

void UserSettings::restore(const platform::Json& state) {
  const platform::Json& saved = savedField(state, SaveField::Settings);
  // Replaces all values, so keys missing from the save get their reader's default again.
  values_ = saved.is_object() ? saved : platform::Json::object();
}

platform::Json UserSettings::saveField(SaveField field) const {
  return field == SaveField::Settings ? values_ : platform::Json();
}

}  // namespace vostrel
