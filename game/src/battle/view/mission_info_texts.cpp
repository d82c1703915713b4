/*
 * Turns the scene's JSON fields into the card's strings, counts and moon picture. The small
 * readers at the top absorb missing or wrongly typed fields by returning a default, so the line
 * builders can switch on a code without checking the record themselves. Nothing is kept between
 * calls; the one side effect is the warning that moonLine logs.
 */
#include "battle/view/mission_info_texts.hpp"

#include <charconv>
#include <string_view>

#include "core/defines_core.hpp"
#include "core/i18n.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

namespace E = C::ENVIRONMENT;
namespace MISSION = C::MISSION;

constexpr int kNewPicture = 1;
constexpr int kFullPicture = 5;
constexpr int kOtherPicture = 3;
constexpr int kLastWaxingPhase = 4;

// Gives 0 for a record that is no object, a missing key or a value that is no number, so callers
// cannot tell these from a stored 0. A fraction is cut off: 2.7 reads as 2.
int code(const platform::Json& record, const char* key) {
  if (!record.is_object()) return 0;
  const auto it = record.find(key);
  if (it == record.end() || !it->is_number()) return 0;
  return it->get<int>();
}

// Absent and null are false; any other value that is not a boolean counts as true, even 0 or an
// empty string.
bool flag(const platform::Json& record, const char* key) {
  if (!record.is_object()) return false;
  const auto it = record.find(key);
  if (it == record.end() || it->is_null()) return false;
  return it->is_boolean() ? it->get<bool>() : true;
}

// A number as the card writes it: whole numbers without a fraction.
std::string numberText(const platform::Json& record, const char* key) {
  if (!record.is_object()) return "0";
  const auto it = record.find(key);
  if (it == record.end()) return "0";
  if (it->is_number_integer()) return std::to_string(it->get<long long>());
  if (it->is_number()) {
    const double value = it->get<double>();
    // 5.0 is written as "5", while 2.5 fails this test and is written by dump as "2.5".
    if (value == static_cast<double>(static_cast<long long>(value))) {
      return std::to_string(static_cast<long long>(value));
    }
    return it->dump();
  }
  // Text is passed through as it stands, so "10" and 10 read the same on the card.
  if (it->is_string()) return it->get<std::string>();
  return "0";
}

// Callers use kind - 1 as an index into four counts, so this check must come before any indexing.
bool isGoodKind(int kind) { return kind >= C::BOOSTS::KINDS::ATTACK && kind <= C::BOOSTS::KINDS::MAX; }

std::optional<int> kindOfKey(const std::string& key) {
  int kind = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), kind);
  // The whole key has to be a number: "3" gives 3, while "3x", " 3" and an empty key give nothing.
  if (error != std::errc{} || end != key.data() + key.size()) return std::nullopt;
  return kind;
}

}  // namespace

ObjectiveLines objectiveLines(const platform::Json& objective, int waveLast) {
  switch (code(objective, "type")) {
    case MISSION::RUSH:
      return {"EMERGENCY", "Finish in " + numberText(objective, "waves") + " Waves"};
    case MISSION::SURVIVAL:
      return {"SURVIVAL", "Survive for " + numberText(objective, "waves") + " Waves"};
    case MISSION::PUZZLE: {
      // find is called only on an object; hasHint repeats that test before the iterator is
      // compared or read.
      const auto hint = objective.is_object() ? objective.find("hint") : objective.end();
      const bool hasHint = objective.is_object() && hint != objective.end() && hint->is_string() &&
                           !hint->get<std::string>().empty();
      // The hint goes through L like the fallback text. The hint flag is true in both cases, so
      // "secret objective" is also laid out small and left-aligned.
      return {"SPECIAL", L(hasHint ? hint->get<std::string>() : std::string("secret objective")),
              true};
    }
    default:
      // Uses the count passed in, not the objective's own "waves" that rush and survival read.
      return {"COVER UP", "Neutralize " + std::to_string(waveLast) + " Waves"};
  }
}

ConditionLine weatherLine(const platform::Json& spec) {
  constexpr const char* kLabel = "WEATHER:   ";
  constexpr const char* kLowVisibility = "low visibility";
  constexpr const char* kSnowNote = "low visibility, movement -1";
  // Matters for rain and snow only, and changes just the wording: the note is the same for light
  // and heavy.
  const bool little = flag(spec, "little");
  switch (code(spec, "weather")) {
    case E::CLOUDY: return {std::string(kLabel) + "  Cloudy", ""};
    case E::RAIN:
      return {std::string(kLabel) + (little ? "   Showers" : "   Raining"), kLowVisibility};
    case E::SNOW: return {std::string(kLabel) + (little ? "Light Snow" : "   Snowing"), kSnowNote};
    case E::INTERIOR: return {std::string(kLabel) + "   Indoors", ""};
    default: return {std::string(kLabel) + "   Clear", ""};
  }
}

ConditionLine windLine(const platform::Json& spec) {
  constexpr const char* kLabel = "  WINDS:   ";
  switch (code(spec, "wind")) {
    case E::STORM: return {std::string(kLabel) + "   Storm", "extreme cover, movement -2"};
    case E::STRONG: return {std::string(kLabel) + "   Gale", "extreme cover, movement -1"};
    case E::WINDY: return {std::string(kLabel) + "   Breeze", "increased cover"};
    // Fog is one of the wind codes, so it can appear together with any weather, but never with a
    // storm or a breeze.
    case E::FOG: return {std::string(kLabel) + "Mist / Fog", "extreme cover"};
    default: return {std::string(kLabel) + "   Calm", ""};
  }
}

ConditionLine temperatureLine(const platform::Json& spec) {
  constexpr const char* kLabel = "ENVIRON:   ";
  switch (code(spec, "temp")) {
    case E::FREEZING: return {std::string(kLabel) + "  Frozen", "speed down 20%"};
    case E::COLD: return {std::string(kLabel) + "   Cold", ""};
    case E::WARM: return {std::string(kLabel) + "   Warm", ""};
    case E::HOT: return {std::string(kLabel) + "   Hot", "defense down 20%"};
    default: return {std::string(kLabel) + "   Mild", ""};
  }
}

// Worked example: stage boosts [1, 1, -3] and a timed boost with key "4" turn {1, 1, 1, 1} into
// {3, 1, 0, 2}. Repeated entries each count, and there is no lower limit, so a second -3 would
// leave health at -1.
BoostCounts missionBoostCounts(const platform::Json& stageBoosts, const platform::Json& timeBoosts) {
  BoostCounts counts{1, 1, 1, 1};
  if (stageBoosts.is_array()) {
    for (const platform::Json& entry : stageBoosts) {
      if (!entry.is_number()) continue;
      const int signedKind = entry.get<int>();
      // The size names the kind and the sign says whether to add or take away.
      const int kind = signedKind < 0 ? -signedKind : signedKind;
      if (!isGoodKind(kind)) continue;
      counts[static_cast<std::size_t>(kind - 1)] += signedKind > 0 ? 1 : -1;
    }
  }
  if (timeBoosts.is_object()) {
    // Only the key decides; the value stored under it is not looked at.
    for (const auto& [key, value] : timeBoosts.items()) {
      const std::optional<int> kind = kindOfKey(key);
      if (kind && isGoodKind(*kind)) ++counts[static_cast<std::size_t>(*kind - 1)];
    }
  }
  return counts;
}

// Reorders from kind order to card order, swapping the last two: {3, 1, 0, 2} becomes {3, 1, 2,
// 0}.
std::array<int, 4> inCardOrder(const BoostCounts& counts) {
  std::array<int, 4> shown{};
  for (std::size_t k = 0; k < kCardBoostOrder.size(); ++k) {
    shown[k] = counts[static_cast<std::size_t>(kCardBoostOrder[k] - 1)];
  }
  return shown;
}

MoonLine moonLine(const platform::Json& spec) {
  constexpr const char* kLabel = "   MOON ";
  const int moon = code(spec, "moon");
  std::optional<int> phase;
  if (spec.is_object()) {
    const auto it = spec.find("moonState");
    // Only a JSON integer is accepted, so 5.0 counts as absent just like 9 or a string.
    if (it != spec.end() && it->is_number_integer()) {
      const int value = it->get<int>();
      if (value >= 1 && value <= kMoonPhases) phase = value;
    }
  }
  MoonLine line;
  if (phase) {
    line.picture = *phase;
  } else {
    line.picture = moon == E::NEWMOON ? kNewPicture : moon == E::FULLMOON ? kFullPicture : kOtherPicture;
    line.warned = true;
    platform::log("WARN", "mission info: moonState absent or outside 1-8, showing picture " +
                              std::to_string(line.picture));
  }
  // The moon code decides first and the picture only after it, so a full moon with moonState 2
  // reads "Full" beside picture 2. For another moon, moonState 6 gives "Waning", and the fallback
  // picture 3 gives "Waxing".
  const char* label = moon == E::FULLMOON   ? "      Full"
                      : moon == E::NEWMOON  ? "      New"
                      : line.picture <= kLastWaxingPhase ? "      Waxing"
                                                         : "      Waning";
  line.text = std::string(kLabel) + label;
  return line;
}

}  // namespace vostrel::battle
