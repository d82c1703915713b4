/*
 * Turns the command menu's parameters into a JSON record and back, with the same key names both
 * ways. Writing merges into a record that may already hold other fields; reading insists on the
 * two unit ids and keeps the defaults for what else is absent.
 */
#include "battle/view/action_menu_params.hpp"

namespace vostrel::battle {
namespace {

constexpr const char* kCharacter = "character";
constexpr const char* kTarget = "target";
constexpr const char* kTeam = "team";
constexpr const char* kBoosts = "boosts";
constexpr const char* kIsTutorial = "isTutorial";

// A number stored as a float, even 3.0, gives nothing, just as a missing key does.
std::optional<int> unitIdAt(const platform::Json& data, const char* key) {
  const auto it = data.find(key);
  if (it == data.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int>();
}

}  // namespace

void ActionMenuParams::writeTo(platform::Json& data) const {
  if (!data.is_object()) data = platform::Json::object();
  data[kCharacter] = character;
  data[kTarget] = target;
  data[kTeam] = team;
  data[kBoosts] = boosts;
  // Unset, the flag adds no key, and one already in `data` stays as it was.
  if (isTutorial) data[kIsTutorial] = *isTutorial;
}

platform::Json ActionMenuParams::toJson() const {
  platform::Json data = platform::Json::object();
  writeTo(data);
  return data;
}

std::optional<ActionMenuParams> ActionMenuParams::fromJson(const platform::Json& data) {
  if (!data.is_object()) return std::nullopt;
  const std::optional<int> character = unitIdAt(data, kCharacter);
  const std::optional<int> target = unitIdAt(data, kTarget);
  if (!character || !target) return std::nullopt;
  ActionMenuParams params{.character = *character, .target = *target};
  if (const auto it = data.find(kTeam); it != data.end()) params.team = *it;
  if (const auto it = data.find(kBoosts); it != data.end()) params.boosts = *it;
  // A flag of another type is passed over without rejecting the record.
  if (const auto it = data.find(kIsTutorial); it != data.end() && it->is_boolean()) {
    params.isTutorial = it->get<bool>();
  }
  return params;
}

}  // namespace vostrel::battle
