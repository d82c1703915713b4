#include "battle/control/weather_conditions.hpp"

#include "core/defines_core.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

namespace Env = C::ENVIRONMENT;

// A code of the record; false, absent and non-numeric values read as 0 (nothing).
int codeOf(const platform::Json& record, const char* key) {
  if (!record.is_object()) return 0;
  const auto it = record.find(key);
  return it != record.end() && it->is_number() ? it->get<int>() : 0;
}

bool refuse(const char* field, int condition, int battle) {
  platform::print("INFO", "doWeatherConditionsMatch", "not", field, condition, battle);
  return false;
}

// Day, darkness, moon and sky: the state itself, or anything but it.
bool exactMatches(const char* field, int condition, int battle) {
  if (condition > 0 && condition != battle) return refuse(field, condition, battle);
  if (condition < 0 && -condition == battle) return refuse(field, condition, battle);
  return true;
}

// A cold condition holds when the battle is at least as cold, a warm one when it is at least
// as warm; an exclusion can only leave out room temperature.
bool tempMatches(int condition, int battle) {
  if (condition > 0) {
    if (condition == Env::ROOMTEMP && battle != Env::ROOMTEMP) return refuse("temp", condition, battle);
    if (condition < Env::ROOMTEMP && condition < battle) return refuse("temp", condition, battle);
    if (condition > Env::ROOMTEMP && condition > battle) return refuse("temp", condition, battle);
    return true;
  }
  if (condition < 0) {
    if (-condition == Env::ROOMTEMP && battle == Env::ROOMTEMP) {
      return refuse("temp", condition, battle);
    }
    platform::print("ERROR", "temp cannot be negative range", condition);
  }
  return true;
}

// Fog and calm are states of their own; any other wind holds at its strength or above (fog
// counts above a storm).
bool windMatches(int condition, int battle) {
  if (condition > 0) {
    if (condition == Env::FOG && battle != Env::FOG) return refuse("wind", condition, battle);
    if (condition == Env::CALM && battle != Env::CALM) return refuse("wind", condition, battle);
    if (condition > battle) return refuse("wind", condition, battle);
    return true;
  }
  if (condition < 0) {
    if (-condition == Env::FOG && battle == Env::FOG) return refuse("wind", condition, battle);
    if (-condition == Env::CALM && battle == Env::CALM) return refuse("wind", condition, battle);
    platform::print("ERROR", "wind cannot be negative range", condition);
  }
  return true;
}

}  // namespace

bool weatherConditionsMatch(const platform::Json& conditions, const platform::Json& weatherSpec) {
  if (!conditions.is_object()) return true;
  for (const char* field : {"day", "dark", "moon", "weather"}) {
    if (!exactMatches(field, codeOf(conditions, field), codeOf(weatherSpec, field))) return false;
  }
  return tempMatches(codeOf(conditions, "temp"), codeOf(weatherSpec, "temp")) &&
         windMatches(codeOf(conditions, "wind"), codeOf(weatherSpec, "wind"));
}

WaveIconFlags waveIconFlags(const platform::Json& objectives, int wave) {
  WaveIconFlags flags;
  if (!objectives.is_array()) return flags;
  for (const platform::Json& objective : objectives) {
    const int type = codeOf(objective, "type");
    if (type != C::MISSION::RUSH && type != C::MISSION::SURVIVAL) continue;
    if (!objective.contains("waves") || !objective["waves"].is_number()) continue;
    const bool reached = objective["waves"].get<int>() <= wave;
    (type == C::MISSION::RUSH ? flags.isLast : flags.isGoal) = reached;
  }
  return flags;
}

bool tokenRandomChance(const platform::Json& spec, BattleRandom& rules) {
  if (!spec.is_object() || !spec.contains("random") || !spec["random"].is_number()) return true;
  return rules.rules().uniform() < spec["random"].get<double>();
}

}  // namespace vostrel::battle
