/*
 * Lays a token's JSON fields over an already filled unit record. Each field goes through the take
 * overload that its C++ type selects, which finds the key with given and assigns only when the
 * JSON value has the matching kind. A missing key or a value of another kind is passed over
 * silently.
 */
#include "battle/units/spec_overrides.hpp"

#include <optional>
#include <string>

namespace vostrel::battle {
namespace {

using platform::Json;

const Json* given(const Json& rest, const char* key) {
  if (!rest.is_object()) return nullptr;
  const auto it = rest.find(key);
  return it == rest.end() ? nullptr : &*it;
}

// Only JSON integers count here: 3 replaces the field, while 3.0 is ignored rather than truncated.
void take(const Json& rest, const char* key, int& field) {
  if (const Json* v = given(rest, key); v && v->is_number_integer()) field = v->get<int>();
}
// A JSON null cannot clear the optional; the record's earlier value stays.
void take(const Json& rest, const char* key, std::optional<int>& field) {
  if (const Json* v = given(rest, key); v && v->is_number_integer()) field = v->get<int>();
}
// Integers are accepted too, so 2 is stored as 2.0.
void take(const Json& rest, const char* key, double& field) {
  if (const Json* v = given(rest, key); v && v->is_number()) field = v->get<double>();
}
void take(const Json& rest, const char* key, bool& field) {
  if (const Json* v = given(rest, key); v && v->is_boolean()) field = v->get<bool>();
}
void take(const Json& rest, const char* key, std::optional<std::string>& field) {
  if (const Json* v = given(rest, key); v && v->is_string()) field = v->get<std::string>();
}

}  // namespace

void overrideRecordFields(UnitRecord& record, const Json& rest) {
  take(rest, "visualId", record.visualId);
  take(rest, "alterCharId", record.alterCharId);
  // The array is assigned whole, not merged, and its elements are not checked.
  if (const Json* list = given(rest, "alterList"); list && list->is_array()) {
    record.alterList = *list;
  }
  take(rest, "playerId", record.playerId);
  take(rest, "openSlots", record.openSlots);
  take(rest, "xpBase", record.xpBase);
  take(rest, "supportRange", record.supportRange);
  take(rest, "range", record.range);
  take(rest, "ranged", record.ranged);
  take(rest, "minigameTime", record.minigameTime);
  take(rest, "lethal", record.lethal);
  take(rest, "piercing", record.piercing);
  take(rest, "coverRatio", record.coverRatio);
  take(rest, "accuracy", record.accuracy);
  take(rest, "height", record.height);
  take(rest, "damageKind", record.damageKind);
  take(rest, "clearance", record.clearance);
  take(rest, "scale", record.scale);
}

}  // namespace vostrel::battle
