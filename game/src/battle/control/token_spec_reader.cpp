/*
 * Turns loosely typed JSON records into typed specs. Each scalar field is looked up by key and
 * checked against its type, and a mismatch reads as absent. The two readers differ in what they do
 * with unknown keys: the unit reader copies them into `rest`, the board effect reader drops them.
 * A record that is not an object yields a default spec.
 */
#include "battle/control/token_spec_reader.hpp"

#include <optional>
#include <set>
#include <string>

#include "battle/control/mission_trigger_fields.hpp"

namespace vostrel::battle {
namespace {

using platform::Json;

// The type check is picked at compile time. A JSON 2.0 is a floating number, so an int field reads
// it as absent, while a double field takes both 2 and 2.5. A null value fits none of the types and
// reads as absent.
template <class T>
std::optional<T> read(const Json& record, const char* key) {
  const auto it = record.find(key);
  if (it == record.end()) return std::nullopt;
  if constexpr (std::is_same_v<T, bool>) {
    return it->is_boolean() ? std::optional<bool>(it->get<bool>()) : std::nullopt;
  } else if constexpr (std::is_same_v<T, int>) {
    return it->is_number_integer() ? std::optional<int>(it->get<int>()) : std::nullopt;
  } else if constexpr (std::is_same_v<T, double>) {
    return it->is_number() ? std::optional<double>(it->get<double>()) : std::nullopt;
  } else {
    return it->is_string() ? std::optional<std::string>(it->get<std::string>()) : std::nullopt;
  }
}

// A negative id counts as none: -3 gives nothing, 0 is kept.
std::optional<int> readId(const Json& record) {
  const std::optional<int> id = read<int>(record, "id");
  return id && *id >= 0 ? id : std::nullopt;
}

}  // namespace

// The spec has no id both when the field was missing and when it was bad; only the raw record
// tells the two apart. An `id` of null is present and so malformed.
bool hasMalformedId(const Json& record) {
  return record.is_object() && record.contains("id") && !readId(record);
}

TokenSpec readTokenSpec(const Json& record) {
  // A key listed here stays out of `rest` even when its value was dropped for its type. A new
  // typed field has to be added here as well as read below, or its key also ends up in `rest`.
  static const std::set<std::string> kTyped{
      "charId", "id", "i", "j", "team", "isBoss", "isPvP", "isGuest", "locked", "isPlaced",
      "danger", "level", "hpMax", "xpReward", "health", "attack", "defense", "speed",
      "movement", "aiId", "boost", "xp", "sp", "name", "alterSet", "skillRanks", "slots",
      "statusEffects"};
  TokenSpec spec;
  if (!record.is_object()) return spec;
  spec.charId = read<int>(record, "charId").value_or(0);
  spec.id = readId(record);
  spec.i = read<int>(record, "i");
  spec.j = read<int>(record, "j");
  spec.team = read<int>(record, "team");
  spec.isBoss = read<bool>(record, "isBoss");
  spec.isPvP = read<bool>(record, "isPvP");
  spec.isGuest = read<bool>(record, "isGuest");
  spec.locked = read<bool>(record, "locked");
  spec.isPlaced = read<bool>(record, "isPlaced");
  spec.danger = read<int>(record, "danger");
  spec.level = read<int>(record, "level");
  spec.hpMax = read<int>(record, "hpMax");
  spec.xpReward = read<int>(record, "xpReward");
  spec.health = read<double>(record, "health");
  spec.attack = read<double>(record, "attack");
  spec.defense = read<double>(record, "defense");
  spec.speed = read<double>(record, "speed");
  spec.movement = read<int>(record, "movement");
  spec.aiId = read<int>(record, "aiId");
  spec.boost = read<int>(record, "boost");
  spec.xp = read<int>(record, "xp");
  spec.sp = read<int>(record, "sp");
  spec.name = read<std::string>(record, "name");
  spec.alterSet = read<int>(record, "alterSet");
  spec.slots = read<int>(record, "slots");
  // Taken whatever its type, unlike `statusEffects` below, which has to be an object.
  if (record.contains("skillRanks")) spec.skillRanks = record["skillRanks"];
  if (record.contains("statusEffects") && record["statusEffects"].is_object()) {
    spec.statusEffects = record["statusEffects"];
  }
  // `waves` and `proxyLink` are not typed, so they land in `rest`, where the turn loop looks for
  // them on a unit.
  for (const auto& [key, value] : record.items()) {
    if (!kTyped.contains(key)) spec.rest[key] = value;
  }
  return spec;
}

BoardEffectSpec readBoardEffectSpec(const Json& record) {
  BoardEffectSpec spec;
  if (!record.is_object()) return spec;
  spec.effectsKind = read<int>(record, "effectsKind").value_or(0);
  // A whole number is tried first, then text; with anything else the spec's default stays.
  if (const auto code = read<int>(record, "subKind")) {
    spec.subKind = *code;
  } else if (const auto text = read<std::string>(record, "subKind")) {
    spec.subKind = *text;
  }
  spec.i = read<int>(record, "i");
  spec.j = read<int>(record, "j");
  spec.id = readId(record);
  spec.image = read<std::string>(record, "image");
  spec.isVisible = read<bool>(record, "isVisible");
  // The spec's color is unsigned: without the sign test, -1 would turn into 4294967295.
  if (const auto color = read<int>(record, "color"); color && *color >= 0) {
    spec.color = static_cast<std::uint32_t>(*color);
  }
  spec.delay = read<double>(record, "delay");
  spec.trapId = read<int>(record, "trapId");
  spec.team = read<int>(record, "team");
  spec.damage = read<double>(record, "damage");
  spec.damageRatio = read<double>(record, "damageRatio");
  spec.damageBonus = read<double>(record, "damageBonus");
  spec.damageMultiplier = read<double>(record, "damageMultiplier");
  spec.lethal = read<double>(record, "lethal");
  spec.piercing = read<double>(record, "piercing");
  spec.damageKind = read<std::string>(record, "damageKind");
  // For this flag absent, wrong type and false are all the same; `isVisible` above stays optional,
  // so its absence can still be seen.
  spec.isWeak = read<bool>(record, "isWeak").value_or(false);
  spec.noVisual = read<bool>(record, "noVisual").value_or(false);
  spec.ornerId = read<int>(record, "ornerId");
  spec.waves = read<int>(record, "waves");
  if (record.contains("weather")) spec.weather = record["weather"];
  spec.linkedId = read<int>(record, "linkedId");
  spec.triggerId = read<int>(record, "triggerId");
  if (const auto teams = record.find("targetTeam"); teams != record.end()) {
    spec.targetTeams = readTeams(*teams);
  }
  spec.once = read<bool>(record, "once").value_or(false);
  spec.floor = read<bool>(record, "floor");
  spec.aiTargetPriority = read<double>(record, "aiTargetPriority");
  if (record.contains("attractList") && record["attractList"].is_array()) {
    // Bad entries are skipped one by one and the others keep their order: [4, "a", 7] gives 4, 7.
    for (const Json& id : record["attractList"]) {
      if (id.is_number_integer()) spec.attractList.push_back(id.get<int>());
    }
  }
  spec.noSummonEffect = read<bool>(record, "noSummonEffect").value_or(false);
  return spec;
}

}  // namespace vostrel::battle
