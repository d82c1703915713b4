/*
 * Translates between the game's character data and the records the battle's units read. A token
 * spec is reduced to a storable base, the character builder turns that base into a full character
 * record, and the result is flattened into a unit record with its items and skills as JSON.
 * Template and override lookups go to the builder or the Game directly, and a missing row comes
 * back as an empty value instead of an exception.
 */
#include "scenes/mission/game_unit_model.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "data/spec_master.hpp"

namespace vostrel::scenes {
namespace {

using platform::Json;

constexpr const char* kSkillOverrides = "skillOverrides";
constexpr const char* kSkillsTable = "skills";
// The text keys of the quotes: a prefix, a letter and the character id.
constexpr std::array<std::string_view, 4> kQuoteKeys{"ChooseQuote:", "StartQuote:", "WinQuote:",
                                                     "FailQuote:"};

// A template counts as absent both when it is no object, such as null, and when it is an object
// without fields.
bool isEmptyTemplate(const SkillTemplate& skill) {
  return !skill.is_object() || skill.empty();
}

// Keys follow the place and not a running count: with skills in the first and third places alone
// the result has "1" and "3", so the third keeps its number. The leader skill and the abilities
// are written even when they are empty.
Json skillInfoOf(const SkillInfo& info) {
  Json out = Json::object();
  // The attack skills by their place, 1 to 5; an empty place is left out so that the unit
  // lists only the skills it has.
  for (std::size_t n = 0; n < info.skills.size(); ++n) {
    if (!isEmptyTemplate(info.skills[n])) out[std::to_string(n + 1)] = info.skills[n];
  }
  out["leader"] = info.leader;
  out["moveAbility"] = info.moveAbility;
  out["focusAbility"] = info.focusAbility;
  out["assistAbility"] = info.assistAbility;
  out["reactiveAbility"] = info.reactiveAbility;
  out["defaultAbility"] = info.defaultAbility;
  return out;
}

// Zeros mark unused places and are left out while the order is kept, so 3, 0, 5 becomes [3, 5].
Json nonZero(const std::array<int, data::ItemTemplate::kBoostSize>& kinds) {
  Json out = Json::array();
  for (const int kind : kinds) {
    if (kind != 0) out.push_back(kind);
  }
  return out;
}

// Matches on the prefix alone, so whatever letter and id follow it, a line such as "WinQuote:A12"
// is taken for a key.
bool isQuoteKey(const std::string& line) {
  return std::ranges::any_of(kQuoteKeys, [&line](std::string_view key) {
    return line.starts_with(key);
  });
}

template <std::size_t N>
void emptyStandIns(std::array<std::string, N>& lines) {
  // Lines are emptied in place and not removed, so the other quotes keep their positions in the
  // array.
  for (std::string& line : lines) {
    if (isQuoteKey(line)) line.clear();
  }
}

}  // namespace

CharacterQuotes spokenQuotes(CharacterQuotes quotes) {
  // A hero without stock lines stays silent rather than speak the keys that stand in for them.
  emptyStandIns(quotes.choose);
  emptyStandIns(quotes.start);
  emptyStandIns(quotes.win);
  emptyStandIns(quotes.fail);
  return quotes;
}

// Values the spec leaves out become zero or false, and lists of the wrong JSON type are passed
// over, so a sparse spec still gives a usable base.
CharacterBase baseOfSpec(const battle::TokenSpec& spec) {
  CharacterBase base;
  base.charId = spec.charId;
  base.xp = spec.xp.value_or(0);
  base.sp = spec.sp.value_or(0);
  if (spec.skillRanks && spec.skillRanks->is_array()) {
    // The shorter of the two lists sets the end: surplus ranks in the spec are ignored, and places
    // it does not reach keep the base's own default.
    for (std::size_t n = 0; n < base.skillRanks.size() && n < spec.skillRanks->size(); ++n) {
      const Json& rank = (*spec.skillRanks)[n];
      // A rank that is no number is stored as 0 instead of being skipped, which would shift the
      // later ranks onto the wrong skills.
      base.skillRanks[n] = rank.is_number() ? rank.get<int>() : 0;
    }
  }
  base.slots = spec.slots.value_or(0);
  if (const auto items = spec.rest.find("items"); items != spec.rest.end() && items->is_array()) {
    for (const Json& item : *items) {
      InventoryEntry entry = InventoryEntry::fromJson(item);
      // Blank entries are dropped, so the items that follow one move up and their index may differ
      // from that in the spec.
      if (!entry.blank()) base.items.push_back(std::move(entry));
    }
  }
  base.isGuest = spec.isGuest.value_or(false);
  base.locked = spec.locked.value_or(false);
  if (const auto table = spec.rest.find("skillUseTable");
      table != spec.rest.end() && table->is_object())
    base.skillUseTable = *table;
  base.alterSet = spec.alterSet.value_or(0);
  if (const auto list = spec.rest.find("alterList"); list != spec.rest.end() && list->is_array()) {
    for (const Json& id : *list) {
      if (id.is_number_integer()) base.alterList.push_back(id.get<int>());
    }
  }
  return base;
}

// Used for worn items as well as for item templates, so both carry the same keys; a field added
// here reaches both.
Json itemFields(const ItemRecord& item) {
  return Json{{"id", item.id},
              {"name", item.name},
              {"description", item.description},
              {"kind", item.kind},
              {"rarity", item.rarity},
              {"usable", item.usable},
              {"usableMax", item.usableMax},
              {"movement", item.movement},
              {"attack", item.attack},
              {"defense", item.defense},
              {"speed", item.speed},
              {"health", item.health},
              {"range", item.range},
              {"supportRange", item.supportRange},
              {"minigameTime", item.minigameTime},
              {"lethalBonus", item.lethalBonus},
              {"piercingBonus", item.piercingBonus},
              {"accuracyBonus", item.accuracyBonus},
              {"coverRatioBonus", item.coverRatioBonus},
              {"boostBonuses", nonZero(item.boostBonuses)},
              {"boostPenalties", nonZero(item.boostPenalties)}};
}

// Copies the built record field by field. An absent id becomes 0 here, and the callers then put
// the spec's id in its place if it has one.
battle::UnitRecord unitRecordOf(const CharacterRecord& record) {
  battle::UnitRecord r;
  r.id = record.id.value_or(0);
  r.charId = record.charId;
  r.visualId = record.visualId;
  r.alterCharId = record.alterCharId;
  r.alterList = Json(record.alterList);
  r.alterSet = record.alterSet;
  // Without an owner the unit record keeps its own default, so that a missing player is not turned
  // into player 0 here.
  if (record.playerId) r.playerId = static_cast<int>(*record.playerId);
  r.name = record.name;
  for (const ItemRecord& item : record.items)
    r.items.push_back(battle::UnitItem{.id = item.id, .fields = itemFields(item), .used = item.used});
  r.slots = record.slots;
  r.openSlots = record.openSlots;
  r.xpBase = record.xpBase.value_or(0);
  r.xp = static_cast<int>(record.xp);
  r.sp = static_cast<int>(record.sp);
  r.level = record.level;
  r.team = record.team;
  r.supportRange = record.supportRange;
  r.movement = record.movement;
  r.range = record.range;
  r.ranged = record.ranged;
  r.minigameTime = record.minigameTime;
  r.lethal = record.lethal;
  r.piercing = record.piercing;
  r.coverRatio = record.coverRatio;
  r.accuracy = record.accuracy;
  r.danger = record.danger;
  r.height = record.height;
  r.health = record.health;
  r.attack = record.attack;
  r.defense = record.defense;
  r.speed = record.speed;
  r.damageKind = record.damageKind;
  r.clearance = record.clearance;
  r.boost = record.boost;
  r.aiId = record.aiId.value_or(0);
  r.scale = record.scale;
  r.skillInfo = skillInfoOf(record.skillInfo);
  return r;
}

// The builder's skill lookup holds the Game by reference, so the Game must outlive this model.
GameUnitModel::GameUnitModel(GameUnitModelUses uses)
    : game_(uses.game),
      developerBuild_(uses.developerBuild),
      builder_({.tables = uses.game.tables(),
                .skillTable = [&game = uses.game](int skillId) -> Json {
                  try {
                    return game.getSpecs(kSkillsTable, Json(std::to_string(skillId)));
                  } catch (const SpecError&) {
                    // A null row reports that the table lacks the skill, which lets the builder
                    // turn to the registry instead of failing the whole character.
                    return Json();
                  }
                },
                .registry = uses.registry,
                .alert = std::move(uses.alert)}) {}

data::CharacterTemplate GameUnitModel::getCharacterTemplate(int charId) const {
  return builder_.getCharacterTemplate(charId);
}

CharacterQuotes GameUnitModel::getQuotes(int charId) const {
  // The quotes are taken from the template by value and cleaned as a copy, so the builder's
  // template keeps its keys.
  return spokenQuotes(builder_.getCharacterTemplate(charId).quotes);
}

// Differs from rebuildRecord in passing the token's level, danger and owner to the builder as
// extra fields of the base.
battle::UnitRecord GameUnitModel::makeRecord(const battle::TokenSpec& spec) const {
  CharacterBase base = baseOfSpec(spec);
  // A mission token gives a level (and a danger) instead of experience; the builder reads them
  // from the base's other fields.
  if (spec.level) base.extra["level"] = *spec.level;
  if (spec.danger) base.extra["danger"] = *spec.danger;
  if (const auto owner = spec.rest.find("playerId");
      owner != spec.rest.end() && owner->is_number_integer())
    base.extra["playerId"] = *owner;
  battle::UnitRecord record = unitRecordOf(builder_.makeCharacter(base));
  // The spec's id wins; without one the id from the built record stays.
  record.id = spec.id.value_or(record.id);
  return record;
}

// The extras of makeRecord are left out on purpose of the storable base: for a spec with level 12
// and 300 experience the builder is given the 300 and not the 12.
battle::UnitRecord GameUnitModel::rebuildRecord(const battle::TokenSpec& spec) const {
  // Only the storable base counts: the record comes out as the roster would make it.
  battle::UnitRecord record = unitRecordOf(builder_.makeCharacter(baseOfSpec(spec)));
  record.id = spec.id.value_or(record.id);
  return record;
}

Json GameUnitModel::getItemTemplate(int itemId) const {
  const std::optional<ItemRecord> item = game_.getItemTemplate(itemId);
  // An unknown item gives an empty object, whereas the two skill lookups below give null; callers
  // have to test for the right one.
  return item ? itemFields(*item) : Json::object();
}

Json GameUnitModel::skillOverride(int skillId) const {
  try {
    Json row = game_.getSpecs(kSkillOverrides, Json(std::to_string(skillId)));
    // A row that is no object is treated like a missing one, so a caller gets either an object or
    // null.
    return row.is_object() ? row : Json();
  } catch (const SpecError&) {
    return Json();
  }
}

Json GameUnitModel::getSkillTemplate(int skillId) const {
  SkillTemplate skill = builder_.getSkillTemplate(skillId);
  // An empty template is turned into null, so that callers have one form of "no such skill" to
  // test for.
  return isEmptyTemplate(skill) ? Json() : skill;
}

bool GameUnitModel::isFriendlyMatch() const {
  const Json& state = game_.getMissionState();
  if (!state.is_object()) return false;
  const auto flag = state.find("isFriendlyMatch");
  // The type is checked before the value is read, so an absent state, an absent flag or one that
  // is no boolean all count as not friendly.
  return flag != state.end() && flag->is_boolean() && flag->get<bool>();
}

}  // namespace vostrel::scenes
