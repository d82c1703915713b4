#include "core/dev_switches.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "util/util_format.hpp"

namespace vostrel {
namespace {

using platform::Json;

struct Default {
  std::string_view name;
  bool developer;
  std::optional<bool> release;  // nothing: the release record has no such switch
};

// Developer / release values. Every switch is off but these: dev, logView, devMenu and
// devViewStats in developer builds, the carried devHideArcs and devLocationsOpen, and
// skipNews in release builds. The debug menu later writes numbers, texts and lists into some.
constexpr Default kDefaults[] = {
    // General.
    {"dev", true, false},
    {"logView", true, false},
    {"useDebugger", false, false},
    {"devMenu", true, false},
    {"devLayout", false, false},
    // Start-up, account and clock.
    {"devCleanStart", false, false},
    {"devStartScene", false, false},
    {"devQuitMission", false, false},
    {"devMission", false, false},
    {"devFakeGooglePlayAccount", false, false},
    {"devFakeGameCenterAccount", false, false},
    {"devForceSpecDownload", false, false},
    {"devLocalRewards", false, false},
    {"devTime", false, std::nullopt},
    {"devTimeOffset", false, std::nullopt},
    // Team and battle.
    {"devTeam", false, false},
    {"devGhostTeam", false, false},
    {"devGhostId", false, false},
    {"devTeamLevel", false, false},
    {"devTeamSkillLevel", false, false},
    {"devTeamSync", false, false},
    {"devViewStats", true, false},
    {"skipStory", false, false},
    {"devMinigameNoTime", false, false},
    {"devCounterGameSlow", false, false},
    {"devXpBoost", false, false},
    {"devDebugGrid", false, false},
    // Battle weather.
    {"devWeather", false, false},
    {"devWeatherLittle", false, false},
    {"devWind", false, false},
    {"devTemperature", false, false},
    {"devMoon", false, false},
    {"devDay", false, false},
    {"devDusk", false, false},
    {"devDark", false, false},
    // Economy, services and screens.
    {"devCashShop", false, false},
    {"devFakeLoginBonus", false, false},
    {"devLoginBonus", false, std::nullopt},
    {"devFreePurchase", false, false},
    {"devNoAds", false, false},
    {"devNoMusic", false, false},
    {"devNoSocial", false, false},
    {"devGPSPosition", false, false},
    {"devRadar", false, false},
    {"devTextCheck", false, false},
    {"skipAchievement", false, false},
    // Carried without a reader.
    {"devHideArcs", true, false},
    {"devLocationsOpen", true, false},
    {"devQuickMission", false, false},
    {"devStore", false, false},
    {"skipNews", false, true},
    {"skipShowMarket", false, false},
    // Read behind `dev` by the game-data access and the asset loader.
    {"devLocalData", false, std::nullopt},
    {"devLocalAssets", false, std::nullopt},
};

constexpr std::string_view kDevSwitch = "dev";

// The setting's text as a value: JSON when it reads as such, else the text itself.
Json settingValue(const std::string& text) {
  auto decoded = platform::decodeJson(text);
  if (Json* json = std::get_if<Json>(&decoded)) return std::move(*json);
  return Json(text);
}

std::string valueText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) return util::numberText(value.get<double>());
  return value.dump();
}

}  // namespace

DevSwitches DevSwitches::developer() {
  Json values = Json::object();
  for (const Default& d : kDefaults) values[std::string(d.name)] = d.developer;
  return DevSwitches(std::move(values), false);
}

DevSwitches DevSwitches::release() {
  Json values = Json::object();
  for (const Default& d : kDefaults) {
    if (d.release) values[std::string(d.name)] = *d.release;
  }
  return DevSwitches(std::move(values), true);
}

const Json& DevSwitches::operator[](std::string_view name) const {
  static const Json kAbsent;
  if (auto it = values_.find(name); it != values_.end()) return *it;
  if (readOnly_) {
    throw std::out_of_range("Non-existing property (" + std::string(name) +
                            ") on read-only table");
  }
  return kAbsent;
}

bool DevSwitches::on(std::string_view name) const {
  const Json& value = (*this)[name];
  return !value.is_null() && value != false;
}

DevSwitches DevSwitches::with(std::string_view name, Json value) const {
  if (readOnly_) {
    throw std::logic_error("Attempt to modify read-only table (" + std::string(name) + "=" +
                           valueText(value) + ")");
  }
  DevSwitches changed = *this;
  changed.values_[std::string(name)] = std::move(value);
  return changed;
}

}  // namespace vostrel

namespace vostrel {

DevSwitches DevSwitches::withSettings(const Settings& settings) const {
  if (readOnly_) return *this;
  DevSwitches changed = *this;
  for (const Default& d : kDefaults) {
    if (d.name == kDevSwitch || !settings.has(d.name)) continue;
    changed.values_[std::string(d.name)] = settingValue(settings.text(d.name));
  }
  return changed;
}

}  // namespace vostrel
