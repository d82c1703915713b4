/*
 * Builds the one record a skill runs from by stacking JSON objects key by key, then reading typed
 * fields out of the result. mergeEffectRecord does the stacking and Effect::fromRecord does the
 * reading. Types are checked at two points: game-data rows while they are laid, and the number,
 * boolean and string fields again when read. A wrong type from an unchecked source therefore reads
 * as an absent or default value. No state is kept between calls, and the source pointers are only
 * read during the merge.
 */
#include "battle/units/effect.hpp"

#include <string>
#include <string_view>

#include "platform/log.hpp"

namespace vostrel::battle {

namespace {

using platform::Json;

// Replaces whole values and does not merge nested keys: conditions {"self": 1} followed by
// conditions {"target": 2} leaves only target. A null is laid over as well, so a null rate later
// reads as no rate.
void layOver(Json& into, const Json* source) {
  if (!source || !source->is_object()) return;
  for (const auto& item : source->items()) into[item.key()] = item.value();
}

// Whether a value may stand in a field the pipeline reads; fields it does not read take any.
bool fitsSpecField(std::string_view key, const Json& v) {
  // These must be stored as integers, so 2.0 is refused just as "2" is.
  static constexpr std::string_view kWhole[] = {"target", "filter", "reach", "range", "modulus"};
  static constexpr std::string_view kTables[] = {"damageTable",      "rangeTable",
                                                 "waveTable",        "smokeTable",
                                                 "damageRatioTable", "lethalRatioTable"};
  for (std::string_view k : kWhole) {
    if (key == k) return v.is_number_integer() || v.is_number_unsigned();
  }
  for (std::string_view k : kTables) {
    if (key == k) return v.is_array();
  }
  if (key == "rate" || key == "pvpRate") return v.is_number();
  if (key == "isStaged" || key == "withLineOfSight") return v.is_boolean();
  if (key == "kind") return v.is_string();
  if (key == "conditions" || key == "environment") return v.is_object();
  return true;
}

// A game-data row over the spec: a field of the wrong type is left out, so the spec's own
// value stands, and named in a warning.
void layRowOver(Json& into, const Json* row, std::string_view table, int id) {
  if (!row || !row->is_object()) return;
  for (const auto& item : row->items()) {
    if (!fitsSpecField(item.key(), item.value())) {
      platform::log("WARN", std::string(table) + " " + std::to_string(id) + " " + item.key() +
                                ": wrong type, ignored");
      continue;
    }
    into[item.key()] = item.value();
  }
}

template <class T>
std::optional<T> numberAt(const Json& r, std::string_view key) {
  const auto it = r.find(key);
  if (it == r.end() || !it->is_number()) return std::nullopt;
  return it->get<T>();
}

// One condition or a list of them; anything else reads as none.
std::vector<int> conditionList(const Json& group, std::string_view key) {
  std::vector<int> out;
  const auto it = group.find(key);
  if (it == group.end()) return out;
  // A lone 3 gives {3}, and [3, "x", 5] gives {3, 5}: entries that are not numbers are dropped.
  if (it->is_number()) out.push_back(it->get<int>());
  if (it->is_array()) {
    for (const Json& c : *it) {
      if (c.is_number()) out.push_back(c.get<int>());
    }
  }
  return out;
}

}  // namespace

Json referenceRecord(const SkillRef& r) {
  // The free fields go in first so that the typed ones below win over equal keys. Rank, input and
  // streak are written only when given, which lets the spec's own values stand in the merge.
  Json out = r.fields.is_object() ? r.fields : Json::object();
  out["id"] = r.id;
  if (r.rank) out["rank"] = *r.rank;
  if (!r.input.is_null()) out["input"] = r.input;
  if (r.streak) out["streak"] = *r.streak;
  out["applied"] = r.applied;
  return out;
}

Json mergeEffectRecord(const EffectSources& s) {
  Json out = Json::object();
  const int id = s.reference ? s.reference->id : 0;
  layOver(out, s.spec);
  layRowOver(out, s.dataOverride, "skillOverrides", id);
  if (s.reference) {
    const Json ref = referenceRecord(*s.reference);
    layOver(out, &ref);
  }
  // The template comes after the reference: with rate 0.5 in the spec, 0.3 in the reference and
  // 0.4 here, the effect gets 0.4 unless the unit's own override names a rate.
  layRowOver(out, s.skillTemplate, "skills", id);
  layOver(out, s.unitOverride);
  return out;
}

Effect Effect::fromRecord(Json merged) {
  Effect e;
  if (!merged.is_object()) merged = Json::object();
  e.id = numberAt<int>(merged, "id").value_or(0);
  e.rank = numberAt<int>(merged, "rank").value_or(0);
  if (const auto it = merged.find("input"); it != merged.end()) e.input = *it;
  e.streak = numberAt<int>(merged, "streak");
  if (const auto it = merged.find("applied"); it != merged.end() && it->is_boolean()) {
    e.applied = it->get<bool>();
  }
  e.rate = numberAt<double>(merged, "rate");
  e.pvpRate = numberAt<double>(merged, "pvpRate");
  e.modulus = numberAt<int>(merged, "modulus");
  if (const auto it = merged.find("conditions"); it != merged.end() && it->is_object()) {
    e.conditions.self = conditionList(*it, "self");
    e.conditions.other = conditionList(*it, "other");
    e.conditions.target = conditionList(*it, "target");
  }
  if (const auto it = merged.find("environment"); it != merged.end() && !it->is_null()) {
    e.environment = *it;
  }
  e.target = numberAt<int>(merged, "target");
  e.range = numberAt<int>(merged, "range");
  if (const auto it = merged.find("withLineOfSight"); it != merged.end() && it->is_boolean()) {
    e.withLineOfSight = it->get<bool>();
  }
  e.filter = numberAt<int>(merged, "filter");
  e.reach = numberAt<int>(merged, "reach");
  if (const auto it = merged.find("isStaged"); it != merged.end() && it->is_boolean()) {
    e.isStaged = it->get<bool>();
  }
  if (const auto it = merged.find("kind"); it != merged.end() && it->is_string()) {
    e.kind = it->get<std::string>();
  }
  // Moved last, because every lookup above still reads from merged.
  e.fields = std::move(merged);
  return e;
}

}  // namespace vostrel::battle
