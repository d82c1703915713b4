// The rows of the character, item and AI tables: ranges, constant groups, skill ids inside
// their base, and the references between rows.
#include <array>
#include <variant>

#include "core/defines.hpp"
#include "data/character_template.hpp"
#include "data/lint/field_checks.hpp"
#include "data/lint/table_checks.hpp"

namespace vostrel::data::lint {
namespace {

namespace S = C::SKILLS;

// Skill bases lie 100000 apart, so an id belongs to the base below it within that span.
constexpr long long kBaseSpan = 100000;
constexpr long long kHighestTier = 3;  // item skills pick their strength by tiers 1 to 3

struct SkillBase {
  std::string_view name;
  long long low;
  long long high;  // excluded
};

constexpr SkillBase kAttack{"C.SKILLS.ATTACK", S::ATTACK, S::ITEM};
constexpr SkillBase kLeader{"C.SKILLS.LEADER", S::LEADER, S::TACTICAL::FOCUS};
constexpr SkillBase kDefault{"C.SKILLS.DEFAULT", S::DEFAULT, S::LEADER};
constexpr SkillBase kFocus{"C.SKILLS.TACTICAL.FOCUS", S::TACTICAL::FOCUS, S::TACTICAL::ASSIST};
constexpr SkillBase kAssist{"C.SKILLS.TACTICAL.ASSIST", S::TACTICAL::ASSIST, S::TACTICAL::MOVE};
constexpr SkillBase kMove{"C.SKILLS.TACTICAL.MOVE", S::TACTICAL::MOVE, S::TACTICAL::REACTIVE};
constexpr SkillBase kReactive{"C.SKILLS.TACTICAL.REACTIVE", S::TACTICAL::REACTIVE, S::ATTACK};
constexpr SkillBase kItem{"C.SKILLS.ITEM", S::ITEM, S::GEAR};
constexpr SkillBase kGear{"C.SKILLS.GEAR", S::GEAR, S::GEAR + kBaseSpan};

// A skill id of the base; the id, or nothing when it is missing or refused.
std::optional<long long> skillIn(const Json& value, const SkillBase& base, std::string_view place,
                                 FileFindings& out) {
  const auto id = whole(value);
  if (!id) {
    out.error(place, "expected a skill id");
    return std::nullopt;
  }
  if (*id < base.low || *id >= base.high) {
    out.error(place, show(*id) + " lies outside its base (" + std::string(base.name) + " " +
                         show(base.low) + " to " + show(base.high - 1) + ")");
    return std::nullopt;
  }
  return id;
}

void skillField(const Json& row, std::string_view key, const SkillBase& base, std::string_view at,
                FileFindings& out) {
  if (const Json* value = field(row, key)) skillIn(*value, base, member(at, key), out);
}

void characterRow(const Json& table, const Json& row, const std::string& at,
                  const DataSet& data, FileFindings& out) {
  if (const Json* skills = expectList(row, "skills", at, Need::Optional, out))
    for (std::size_t n = 0; n < entries(*skills).size(); ++n)
      skillIn((*skills)[n], kAttack, entry(member(at, "skills"), n), out);
  skillField(row, "leader", kLeader, at, out);
  skillField(row, "focusAbility", kFocus, at, out);
  skillField(row, "assistAbility", kAssist, at, out);
  skillField(row, "moveAbility", kMove, at, out);
  skillField(row, "reactiveAbility", kReactive, at, out);
  // The innate ability: DEFAULT + 0 (none), + a unit kind, or + a character id of its own.
  if (const Json* innate = field(row, "defaultAbility")) {
    const std::string place = member(at, "defaultAbility");
    if (const auto skill = skillIn(*innate, kDefault, place, out)) {
      const long long offset = *skill - S::DEFAULT;
      if (offset != 0 && !isMember(Group::UnitKind, offset) && !data.hasRow(&table, offset))
        out.error(place, "offset " + show(offset) +
                             " is neither a unit kind (C.CHARACTERS.KINDS) nor a character id");
    }
  }
  expectMember(row, "team", Group::Team, at, out);
  if (const Json* aiId = field(row, "aiId")) {
    expectMember(*aiId, Group::AiType, member(at, "aiId"), out);
    if (const auto type = whole(*aiId); type && isMember(Group::AiType, *type) && data.ai &&
                                        !data.hasRow(data.ai, *type))
      // The profiles are designed in turn; the finished set (--complete) needs every one.
      out.warning(member(at, "aiId"), show(*type) + " has no row in ai yet");
  }
  if (const Json* slots = field(row, "specialSlots"); slots && slots->is_array())
    for (std::size_t n = 0; n < slots->size(); ++n)
      expectMember((*slots)[n], Group::SpecialSlot, entry(member(at, "specialSlots"), n), out);
}

void ability(const Json& row, std::string_view key, const SkillBase& base, std::string_view at,
             FileFindings& out) {
  const Json* record = field(row, key);
  if (!record) return;
  const std::string in = member(at, key);
  if (!record->is_object()) {
    out.error(in, "expected {id, input}");
    return;
  }
  skillField(*record, "id", base, in, out);
  expectWhole(*record, "input", in, Need::Optional, out, 0, kHighestTier);
}

void itemRow(const Json& table, const Json& row, const std::string& at, FileFindings& out) {
  expectMember(row, "rarity", Group::Rarity, at, out);
  expectMember(row, "kind", Group::ItemKind, at, out);
  ability(row, "activeAbility", kItem, at, out);
  ability(row, "extraAbility", kItem, at, out);
  ability(row, "defaultAbility", kGear, at, out);
  expectWhole(row, "price", at, Need::Optional, out, 0);
  for (std::string_view key : {"boostBonuses", "boostPenalties"})
    if (const Json* kinds = field(row, key); kinds && kinds->is_array())
      for (std::size_t n = 0; n < kinds->size(); ++n)
        expectMember((*kinds)[n], Group::BoostKind, entry(member(at, key), n), out);
  // The recipe: 0 for an empty entry, else an item the table holds.
  if (const Json* base = expectList(row, "base", at, Need::Optional, out)) {
    for (std::size_t n = 0; n < entries(*base).size(); ++n) {
      const std::string place = entry(member(at, "base"), n);
      const auto id = whole((*base)[n]);
      if (!id) out.error(place, "expected an item id");
      else if (*id != 0 && !table.contains(show(*id)))
        out.error(place, show(*id) + " has no row in items");
    }
  }
}

// The AI cannot run on a profile that lacks a weight: those fields are required, the switches
// and the two factors may be left out (counting as off and as no multiplication).
constexpr std::array<std::string_view, 4> kProfilePoints{"focusPoint", "focusHpRatio",
                                                         "assistPoint", "moveTargetPoint"};
constexpr std::array<std::string_view, 7> kProfileOptional{
    "needsFocusFactor", "needsAssistFactor", "longRange", "boardEffect",
    "ignoreExplosive",  "ambush",            "crossFire"};
constexpr long long kTargetTypes = C::AI::TARGET_TYPE::MOVE;  // types run from KO 1 to MOVE 7

void profileRow(const Json& row, const std::string& at, FileFindings& out) {
  for (std::string_view key : kProfilePoints) expectNumber(row, key, at, Need::Required, out);
  for (std::string_view key : kProfileOptional) expectNumber(row, key, at, Need::Optional, out);
  if (const Json* ratio = field(row, "focusHpRatio");
      ratio && ratio->is_number() && (ratio->get<double>() < 0 || ratio->get<double>() > 1))
    out.error(member(at, "focusHpRatio"), "expected a ratio from 0 to 1");
  const Json* targets = expectObject(row, "target", at, Need::Required, out);
  if (!targets) return;
  for (long long type = 1; type <= kTargetTypes; ++type) {
    const std::string place = member(member(at, "target"), show(type));
    const Json* weight = field(*targets, show(type));
    if (!weight) out.error(place, "missing");
    else if (!weight->is_object()) out.error(place, "expected {point}");
    else expectWhole(*weight, "point", place, Need::Required, out, 0);
  }
}

}  // namespace

void checkCharacters(const Json& table, const DataSet& data, FileFindings& out) {
  // The game's own loader first: forms, ranges (danger 0 to 6), the fallback row and loops of
  // parents.
  auto loaded = CharacterTemplates::load(table);
  if (const auto* error = std::get_if<DataError>(&loaded)) out.error("", error->what());
  if (!table.is_object()) return;
  for (const auto& [key, row] : table.items()) {
    if (!wholeKey(key) || !row.is_object()) continue;  // the loader has said so
    characterRow(table, row, key, data, out);
  }
}

void checkItems(const Json& table, FileFindings& out) {
  if (!table.is_object()) {
    out.error("", "expected an object keyed by item id");
    return;
  }
  for (const auto& [key, row] : table.items()) {
    if (!wholeKey(key)) out.error(key, "the key is no item id");
    else if (!row.is_object()) out.error(key, "expected an item record");
    else itemRow(table, row, key, out);
  }
}

void checkAiProfiles(const Json& table, FileFindings& out) {
  if (!table.is_object()) {
    out.error("", "expected an object keyed by AI type");
    return;
  }
  for (const auto& [key, row] : table.items()) {
    const auto type = wholeKey(key);
    if (!type) out.error(key, "the key is no AI type");
    else if (!isMember(Group::AiType, *type))
      out.error(key, show(*type) + " is no " + std::string(describe(Group::AiType)));
    else if (!row.is_object()) out.error(key, "expected a profile record");
    else profileRow(row, key, out);
  }
}

}  // namespace vostrel::data::lint
