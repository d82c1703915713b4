#pragma once
// The player's own settings (volumes, units, sort orders, reminders), saved with the game as
// "settings". A key nobody has read yet is created by its first read with that reader's
// default, so whichever screen reads a key first fixes its value for the others.
#include <string>
#include <string_view>

#include "model/save_state.hpp"
#include "platform/json.hpp"
#include "services/analytics.hpp"

namespace vostrel {

// The keys in use, and the defaults their readers give.
namespace user_setting {
inline constexpr std::string_view kSoundVolume = "soundVolume";  // 0 to 1 in steps of 0.1
inline constexpr std::string_view kMusicVolume = "musicVolume";
inline constexpr std::string_view kCelsius = "celsius";
inline constexpr std::string_view kAchievementSortOrder = "achievementSortOrder";
inline constexpr std::string_view kChallengeSortOrder = "challengeSortOrder";
inline constexpr std::string_view kAlliesSortOrder = "alliesSortOrder";
inline constexpr std::string_view kGarageSortOrder = "garageSortOrder";
inline constexpr std::string_view kShedSortOrder = "shedSortOrder";
inline constexpr std::string_view kRosterSortOrder = "rosterSortOrder";
inline constexpr std::string_view kShipmentReminder = "shipmentReminder";

inline constexpr std::string_view kAchievementSortDefault = "unlocked";
inline constexpr std::string_view kChallengeSortDefault = "unlocked";
inline constexpr std::string_view kAlliesSortDefault = "registered";
inline constexpr std::string_view kGarageSortDefault = "material";
inline constexpr std::string_view kShedSortDefault = "kind";
inline constexpr std::string_view kRosterSortDefault = "level";
}  // namespace user_setting

// The settings screens' reading of "celsius": Fahrenheit for players the server places in the
// United States, Celsius for everyone else.
bool celsiusByCountry(std::string_view country);

class UserSettings final : public SaveStatePart {
 public:
  explicit UserSettings(dorvex::Analytics& analytics) : analytics_(analytics) {}
  UserSettings(const UserSettings&) = delete;
  UserSettings& operator=(const UserSettings&) = delete;

  // The stored value; a key not stored yet is stored with `fallback` first.
  platform::Json getSetting(std::string_view setting, platform::Json fallback = true);
  // Stores the value; a change is logged to analytics ("settings:" key ":" value).
  void setSetting(std::string_view setting, platform::Json value);

  // The stored record's settings; none when it has no record of them.
  void restore(const platform::Json& state);
  bool ownsField(SaveField field) const override { return field == SaveField::Settings; }
  platform::Json saveField(SaveField field) const override;

  const platform::Json& values() const { return values_; }

 private:
  dorvex::Analytics& analytics_;
  platform::Json values_ = platform::Json::object();
};

}  // namespace vostrel
