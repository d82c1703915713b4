/*
 * Turns the "characters" JSON table into rows of CharacterTemplate and hands them out by id. load
 * runs in a fixed order: each row is read through readTemplate, the fallback row is looked for,
 * the chains of parents are walked, and last a second pass over the raw table fills in the skill
 * ids. The parent walk leans on the fallback row being there, so those two checks cannot change
 * places. Once load has succeeded, the lookups only read the stored rows.
 */
#include "data/character_template.hpp"

#include <cmath>
#include <limits>
#include <set>

#include "core/defines_core.hpp"
#include "data/record_reader.hpp"

namespace vostrel::data {

// Multiplies before dividing, so a whole range at level 99 comes out exact instead of losing 1 to
// floor through rounding. For 100 to 180 at level 50, 80 x 50 / 99 is 40.4, which gives 140.
double StatRange::atLevel(int level) const {
  return std::floor(min + (max - min) * level / kLevelOfMax);
}

namespace {

constexpr int kHighestDanger = 6;  // the danger grades' lists end there

constexpr std::array kDamageKinds{
    C::DAMAGE::KINDS::NORMAL,   C::DAMAGE::KINDS::SERIOUS, C::DAMAGE::KINDS::ACID,
    C::DAMAGE::KINDS::FIRE,     C::DAMAGE::KINDS::ICE,     C::DAMAGE::KINDS::SONIC,
    C::DAMAGE::KINDS::ELECTRIC, C::DAMAGE::KINDS::ORGANIC, C::DAMAGE::KINDS::PSYCHIC};

bool isDamageKind(std::string_view kind) {
  for (const std::string_view known : kDamageKinds)
    if (kind == known) return true;
  return false;
}

// A missing stat gives the StatRange defaults, 1 and 1, which is a stat of 1 at every level.
StatRange readStat(RecordReader& row, std::string_view key) {
  const std::optional<std::array<double, 2>> range = row.find<std::array<double, 2>>(key);
  if (!range) return {};
  return {(*range)[0], (*range)[1]};
}

// The members' initial values in the header serve as the defaults passed to read, so a default is
// changed there and not here. Skill ids are left at 0 for readSkillIds.
CharacterTemplate readTemplate(int id, RecordReader& row) {
  const Bounds none = Bounds::atLeast(0);
  CharacterTemplate t;
  t.charId = id;
  t.released = row.read("released", t.released);
  t.parentId = row.find<int>("parentId", none);
  t.role = row.find<int>("role", Bounds::between(C::ROLES::NONE, C::ROLES::PROTECTOR));
  t.team = row.find<int>("team", none);
  t.aiId = row.find<int>("aiId", none);
  t.danger = row.find<int>("danger", Bounds::between(0, kHighestDanger));
  t.xpBase = row.find<int>("xpBase", none);
  t.boost =
      row.find<int>("boost", Bounds::between(C::BOOSTS::KINDS::ATTACK, C::BOOSTS::KINDS::MAX));
  t.baseSlots = row.find<int>("baseSlots", none);
  t.specialSlots = row.find<std::array<int, 3>>("specialSlots", none);
  t.supportRange = row.read("supportRange", t.supportRange, none);
  t.movement = row.read("movement", t.movement, none);
  t.range = row.read("range", t.range, none);
  t.ranged = row.read("ranged", t.ranged);
  t.minigameTime = row.read("minigameTime", t.minigameTime, Bounds::above(0));
  t.lethal = row.read("lethal", t.lethal, none);
  t.piercing = row.read("piercing", t.piercing, none);
  t.coverRatio = row.read("coverRatio", t.coverRatio, none);
  t.accuracy = row.read("accuracy", t.accuracy, none);
  t.height = row.read("height", t.height, Bounds::above(0));
  t.scale = row.read("scale", t.scale, Bounds::above(0));
  t.attack = readStat(row, "attack");
  t.defense = readStat(row, "defense");
  t.health = readStat(row, "health");
  t.speed = readStat(row, "speed");
  t.damageKind = row.read("damageKind", t.damageKind);
  // The default kind is itself in kDamageKinds, so a row that leaves the field out passes.
  if (!isDamageKind(t.damageKind)) row.fail("damageKind", "expected a damage kind");
  t.clearance = row.read("clearance", t.clearance, Bounds::atLeast(1));
  return t;
}

// Resolving a template builds its parent first, so a chain of parents must end. A parent the
// table lacks resolves to the fallback row, whose own parent is followed in turn; a parent
// equal to the row's own id is ignored.
std::optional<DataError> findParentLoop(const std::map<int, CharacterTemplate>& rows) {
  // Each row starts a walk of its own, so the error names the lowest id whose chain runs into a
  // loop, which need not be part of it: with 1 -> 2 -> 3 -> 2, row 1 is reported.
  for (const auto& [id, row] : rows) {
    std::set<int> seen{id};
    const CharacterTemplate* at = &row;
    while (at->parentId && *at->parentId != at->charId) {
      // Falling back can close a loop too: if row 0 names a parent 5 that the table lacks, the
      // next step is row 0 again and the table is refused.
      const int next = rows.contains(*at->parentId) ? *at->parentId
                                                    : CharacterTemplates::kFallbackId;
      if (!seen.insert(next).second)
        return DataError{std::string(CharacterTemplates::kTable), std::to_string(id),
                         "parentId", "the chain of parents loops"};
      // Cannot throw: next is either a row just found or the fallback row, which load has checked
      // for beforehand.
      at = &rows.at(next);
    }
  }
  return std::nullopt;
}

// A skill id as the skill registry reads it; anything else names no skill here, the
// registry's own checks being the ones that refuse it.
int skillIdOf(const platform::Json& row, std::string_view key) {
  const auto it = row.find(key);
  // The value is measured as long long before it is narrowed, so 3000000000 gives 0 and not a
  // wrapped id. A fraction, even 5.0, is no integer and gives 0 as well.
  if (it == row.end() || !it->is_number_integer() || it->get<long long>() < 0 ||
      it->get<long long>() > std::numeric_limits<int>::max())
    return 0;
  return it->get<int>();
}

void readSkillIds(const platform::Json& row, CharacterTemplate& t) {
  if (!row.is_object()) return;
  // Entries past the fifth are ignored and a short list leaves the rest at 0. A bad entry keeps
  // its place: [7, "x", 9] becomes 7, 0, 9, 0, 0.
  if (const auto skills = row.find("skills"); skills != row.end() && skills->is_array()) {
    // The entry is wrapped in a small object so that list entries pass the same test as named
    // fields.
    for (std::size_t i = 0; i < t.skills.size() && i < skills->size(); ++i)
      t.skills[i] = skillIdOf(platform::Json{{"id", (*skills)[i]}}, "id");
  }
  t.leader = skillIdOf(row, "leader");
  t.moveAbility = skillIdOf(row, "moveAbility");
  t.focusAbility = skillIdOf(row, "focusAbility");
  t.assistAbility = skillIdOf(row, "assistAbility");
  t.reactiveAbility = skillIdOf(row, "reactiveAbility");
  t.defaultAbility = skillIdOf(row, "defaultAbility");
  // Absent and unusable stay apart here: no key leaves the optional empty, a value that is no id
  // stores 0.
  if (row.contains("headAbilityId")) t.headAbilityId = skillIdOf(row, "headAbilityId");
}

}  // namespace

std::variant<CharacterTemplates, DataError> CharacterTemplates::load(
    const platform::Json& table) {
  auto rows = readKeyedRows<CharacterTemplate>(kTable, table, "a character id", readTemplate);
  if (auto* error = std::get_if<DataError>(&rows)) return std::move(*error);
  auto& read = std::get<std::map<int, CharacterTemplate>>(rows);
  if (!read.contains(kFallbackId))
    return DataError{std::string(kTable), "", "",
                     "the fallback row " + std::to_string(kFallbackId) + " is missing"};
  if (auto loop = findParentLoop(read)) return std::move(*loop);
  // Looks the row up again by its id in plain decimal, so a key has to be spelled the way
  // std::to_string writes it.
  for (auto& [id, row] : read) readSkillIds(table.at(std::to_string(id)), row);
  return CharacterTemplates(std::move(read));
}

// The pointer leads into rows_, so it must not outlive this object.
const CharacterTemplate* CharacterTemplates::find(int charId) const {
  const auto found = rows_.find(charId);
  return found == rows_.end() ? nullptr : &found->second;
}

// Returns a copy, so the caller may change it. With no row 999, templateOf(999) has the values of
// row 0 but charId 999; find tells the two cases apart. Values of a parent are not merged in here.
CharacterTemplate CharacterTemplates::templateOf(int charId) const {
  const CharacterTemplate* own = find(charId);
  CharacterTemplate out = own ? *own : rows_.at(kFallbackId);
  out.charId = charId;
  return out;
}

}  // namespace vostrel::data
