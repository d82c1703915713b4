/*
 * Turns loosely typed JSON values into optionals, text, statuses and effect cues, so that trigger
 * code can test for a missing value instead of handling type errors. readTriggerId is the strict
 * reader for ids and also serves teams and effect sheets. The field readers look up a key and
 * treat a wrong type like an absent one. Nothing here keeps state or logs.
 */
#include "battle/control/mission_trigger_fields.hpp"

#include <charconv>

#include "util/xstring.hpp"

namespace vostrel::battle {

std::optional<int> readTriggerId(const platform::Json& value) {
  if (value.is_number_integer()) return value.get<int>();
  if (value.is_number_float()) {
    const double v = value.get<double>();
    // The round trip through int lets 12.0 pass as 12 and turns 12.5 away.
    if (v == static_cast<double>(static_cast<int>(v))) return static_cast<int>(v);
    return std::nullopt;
  }
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  int id = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The whole text must be used up: "12" and "-3" are read, "12a" and " 12" are not.
  if (err != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return id;
}

// Drops the fraction instead of refusing it, so 2.9 gives 2, and does not read numbers written as
// text.
std::optional<int> intField(const platform::Json& record, const char* key) {
  const auto it = record.find(key);
  if (it == record.end() || !it->is_number()) return std::nullopt;
  return static_cast<int>(it->get<double>());
}

std::optional<double> numberField(const platform::Json& record, const char* key) {
  const auto it = record.find(key);
  if (it == record.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

std::string textField(const platform::Json& record, const char* key) {
  const auto it = record.find(key);
  if (it == record.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

std::optional<Status> statusOfName(const std::string& name) {
  return statusByName(xstring::capitalize(name));
}

std::vector<int> readTeams(const platform::Json& value) {
  std::vector<int> teams;
  // A lone team becomes a list of one, so callers handle a single form.
  if (const std::optional<int> one = readTriggerId(value)) {
    teams.push_back(*one);
  } else if (value.is_array()) {
    for (const platform::Json& entry : value) {
      if (const std::optional<int> team = readTriggerId(entry)) teams.push_back(*team);
    }
  }
  return teams;
}

std::optional<EffectCue> triggerEffectCue(const platform::Json& value,
                                          const platform::Json& record) {
  const std::optional<int> sheet = readTriggerId(value);
  if (!sheet) return std::nullopt;
  EffectCue cue;
  cue.effect = *sheet;
  cue.color = textField(record, "color");
  cue.blendMode = textField(record, "blendMode");
  // Options the record lacks keep the cue's own defaults.
  cue.speed = numberField(record, "speed").value_or(cue.speed);
  cue.scaleX = numberField(record, "xScale").value_or(cue.scaleX);
  cue.scaleY = numberField(record, "yScale").value_or(cue.scaleY);
  cue.anchorX = numberField(record, "anchorX").value_or(cue.anchorX);
  cue.anchorY = numberField(record, "anchorY").value_or(cue.anchorY);
  cue.rotation = numberField(record, "rotation").value_or(cue.rotation);
  cue.alpha = numberField(record, "alpha").value_or(cue.alpha);
  return cue;
}

}  // namespace vostrel::battle
