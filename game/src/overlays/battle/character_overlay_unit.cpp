/*
 * Presents one battle unit to the overlays by passing their questions on to it. It refers to the
 * unit and copies none of its state, so each answer is the current one and the unit must outlive
 * the wrapper. On the way out battle types become plain ones: pointers to units become ids,
 * missing values become defaults and JSON records become small structs. Where another overlay unit
 * is passed in, the battle unit behind it is found first.
 */
#include "overlays/battle/character_overlay_unit.hpp"

#include <string>
#include <type_traits>
#include <utility>

#include "battle/ai/ai_handoff.hpp"
#include "battle/units/status_names.hpp"
#include "battle/view/item_row.hpp"
#include "overlays/battle/self_conditions.hpp"

namespace vostrel::overlays {
namespace {

using battle::Character;
using battle::Status;

constexpr const char* kHateSource = "sourceId";
constexpr const char* kShieldCount = "count";

// The battle unit behind another overlay unit; null for one that stands for no battle unit.
const Character* characterOf(const OverlayUnit* unit) {
  // The cast gives null for a null pointer as well as for another kind of overlay unit, so callers
  // need no check of their own.
  const auto* adapted = dynamic_cast<const CharacterOverlayUnit*>(unit);
  return adapted ? &adapted->character() : nullptr;
}

// A test against a unit that stands for no battle unit fails.
template <class Test>
bool onUnit(const OverlayUnit& other, Test test) {
  // The test runs only with a battle unit in hand, so the lambdas below can use their argument
  // unchecked.
  const Character* unit = characterOf(&other);
  return unit && test(*unit);
}

// Empty for a null record, one that is no object, a missing key or a value that is no number.
// Callers choose what empty means.
std::optional<int> wholeAt(const platform::Json* record, const char* key) {
  if (!record || !record->is_object()) return std::nullopt;
  const auto it = record->find(key);
  if (it == record->end() || !it->is_number()) return std::nullopt;
  return it->get<int>();
}

std::vector<int> idsOf(const std::vector<Character*>& units) {
  std::vector<int> ids;
  for (const Character* unit : units) {
    // Null entries are dropped, so the list can be shorter than the one given.
    if (unit) ids.push_back(unit->getId());
  }
  return ids;
}

// A missing key, a null and a value of the wrong type all give the fallback: a rank stored as the
// text "3" reads as 0. T is deduced from the fallback, so text fields need std::string() there,
// not a bare literal.
template <class T>
T fieldOr(const platform::Json& record, const char* key, T fallback) {
  const auto it = record.find(key);
  if (it == record.end() || it->is_null()) return fallback;
  if constexpr (std::is_same_v<T, std::string>) {
    return it->is_string() ? it->get<std::string>() : fallback;
  } else {
    return it->is_number() ? it->get<T>() : fallback;
  }
}

AttackSkillView attackSkillOf(const platform::Json& skill) {
  AttackSkillView view;
  // A record that is no object gives a view with its default values.
  if (!skill.is_object()) return view;
  view.id = fieldOr(skill, "id", 0);
  view.name = fieldOr(skill, "name", std::string());
  view.description = fieldOr(skill, "description", std::string());
  view.rank = fieldOr(skill, "rank", 0);
  if (const auto combo = skill.find("combo"); combo != skill.end() && combo->is_array()) {
    for (const platform::Json& kind : *combo) {
      // Entries that are no numbers are left out and the rest keep their order, so [1, "x", 3]
      // becomes 1, 3.
      if (kind.is_number()) view.combo.push_back(kind.get<int>());
    }
  }
  return view;
}

std::optional<battle::SlotItem> slotItemOf(const battle::UnitItem& item) {
  // Id 0 marks an empty slot. It becomes an empty optional instead of being dropped, so the slots
  // after it keep their numbers.
  if (item.id == 0) return std::nullopt;
  const platform::Json& f = item.fields;  // finds nothing in a record that is no object
  return battle::SlotItem{.itemId = item.id,
                          .rarity = fieldOr(f, "rarity", 0),
                          .image = item.id,
                          .usable = fieldOr(f, "usable", 0),
                          .usableMax = fieldOr(f, "usableMax", 0)};
}

}  // namespace

CharacterOverlayUnit::CharacterOverlayUnit(Character& unit,
                                           const battle::PictureContext& pictures)
    : unit_(unit), pictures_(pictures) {}

int CharacterOverlayUnit::id() const { return unit_.getId(); }
int CharacterOverlayUnit::charId() const { return unit_.state().charId; }
int CharacterOverlayUnit::visualId() const { return unit_.state().visualId; }
bool CharacterOverlayUnit::isGuest() const { return unit_.state().isGuest; }
// A unit with no boost set reads as 0.
int CharacterOverlayUnit::boost() const { return unit_.state().boost.value_or(0); }
// Missing i and j read as 0 too, so a caller cannot tell a missing value from a real 0.
int CharacterOverlayUnit::i() const { return unit_.state().i.value_or(0); }
int CharacterOverlayUnit::j() const { return unit_.state().j.value_or(0); }
int CharacterOverlayUnit::dangerRating() const { return battle::getDangerRating(unit_); }

bool CharacterOverlayUnit::isHero() const { return unit_.isHero(); }
bool CharacterOverlayUnit::isPlayer() const { return unit_.isPlayer(); }
bool CharacterOverlayUnit::isNeutral() const { return unit_.isNeutral(); }
bool CharacterOverlayUnit::isEnemy() const { return unit_.isEnemy(); }
bool CharacterOverlayUnit::isObject() const { return unit_.isObject(); }
bool CharacterOverlayUnit::isBoss() const { return unit_.isBoss(); }
bool CharacterOverlayUnit::isAmnesia() const { return unit_.is(Status::Amnesia); }
bool CharacterOverlayUnit::isIntoxicate() const { return unit_.is(Status::Intoxicate); }
bool CharacterOverlayUnit::isBlind() const { return unit_.isBlind(); }
bool CharacterOverlayUnit::isHide() const { return unit_.isHide(); }
bool CharacterOverlayUnit::isOutOfCombat() const { return unit_.isOutOfCombat(); }
bool CharacterOverlayUnit::isHate() const { return unit_.is(Status::Hate); }

// Id 0 names no unit, as the turn's end reads the record.
std::optional<int> CharacterOverlayUnit::hateSourceId() const {
  const std::optional<int> source = wholeAt(unit_.getData(Status::Hate), kHateSource);
  // An empty optional does not equal 0, so it passes through unchanged and both cases end as no
  // source.
  return source == 0 ? std::nullopt : source;
}

std::optional<int> CharacterOverlayUnit::brokenShields() const {
  const platform::Json* record = unit_.getData(Status::BrokenShields);
  // No record gives no value, while a record without a usable count gives 0. Callers can thus tell
  // a unit that lacks the status from one whose count is zero.
  if (!record) return std::nullopt;
  return wholeAt(record, kShieldCount).value_or(0);
}

// Unlike the questions around it, this changes the unit in the battle itself.
void CharacterOverlayUnit::breakShield() { unit_.breakShield(); }
int CharacterOverlayUnit::comboCount() const { return unit_.comboCount(); }

int CharacterOverlayUnit::getHp() const { return unit_.getHp(); }
int CharacterOverlayUnit::getHpMax() const { return unit_.getHpMax().whole(); }
double CharacterOverlayUnit::getHpRatio() const { return unit_.getHpRatio(); }
double CharacterOverlayUnit::getRedRatio() const { return unit_.getRedRatio(); }
bool CharacterOverlayUnit::isWeak() const { return unit_.isWeak(); }
bool CharacterOverlayUnit::isWounded() const { return unit_.isWounded(); }
bool CharacterOverlayUnit::isKO() const { return unit_.isKO(); }

int CharacterOverlayUnit::getMinigameTime() const { return unit_.getMinigameTime().whole(); }
int CharacterOverlayUnit::getSupportRange() const { return unit_.getSupportRange().whole(); }

bool CharacterOverlayUnit::canAttack() const { return unit_.canAttack(); }
bool CharacterOverlayUnit::canAssist() const { return unit_.canAssist(); }
bool CharacterOverlayUnit::canFocus() const { return unit_.canFocus(); }
bool CharacterOverlayUnit::canInteract() const { return unit_.canInteract(); }
bool CharacterOverlayUnit::canItem() const { return unit_.canItem(); }
bool CharacterOverlayUnit::canSkill() const { return unit_.canSkill(); }

bool CharacterOverlayUnit::canSwing(const OverlayUnit& target) const {
  return onUnit(target, [&](const Character& t) { return unit_.canSwing(t); });
}
bool CharacterOverlayUnit::canPush(const OverlayUnit& target) const {
  // Push, rush, pull and drag are asked with the unit's own i and j as they are at the call, with
  // 0 for a missing one.
  return onUnit(target, [&](const Character& t) { return unit_.canPush(t, i(), j()); });
}
bool CharacterOverlayUnit::canRush(const OverlayUnit& target) const {
  return onUnit(target, [&](const Character& t) { return unit_.canRush(t, i(), j()); });
}
bool CharacterOverlayUnit::canPull(const OverlayUnit& target) const {
  return onUnit(target, [&](const Character& t) { return unit_.canPull(t, i(), j()); });
}
bool CharacterOverlayUnit::canDrag(const OverlayUnit& target) const {
  return onUnit(target, [&](const Character& t) { return unit_.canDrag(t, i(), j()); });
}
bool CharacterOverlayUnit::canSwap(const OverlayUnit& target) const {
  return onUnit(target, [&](const Character& t) { return unit_.canSwap(t); });
}
bool CharacterOverlayUnit::canUse(const OverlayUnit& target) const {
  return onUnit(target, [&](const Character& t) { return unit_.canUse(t); });
}
bool CharacterOverlayUnit::withinZoc(const OverlayUnit& other) const {
  // The place is built around the other unit just for this call.
  return onUnit(other, [&](const Character& t) { return unit_.withinZoc(battle::Place{&t}); });
}

std::optional<battle::FocusNeeds> CharacterOverlayUnit::needsFocus() const {
  return unit_.needsFocus();
}
std::optional<battle::AssistNeeds> CharacterOverlayUnit::needsAssist() const {
  return unit_.needsAssist();
}
battle::BoardDamageForecast CharacterOverlayUnit::willGetBoardDamage(bool forced) const {
  return unit_.willGetBoardDamage(forced);
}

std::vector<AttackSkillView> CharacterOverlayUnit::getAttackSkills() const {
  std::vector<AttackSkillView> skills;
  for (const platform::Json* skill : unit_.getAttackSkills()) {
    // Null entries are skipped, so a position in the result need not match the one in the unit's
    // own list; use the skill's id to tell them apart.
    if (skill) skills.push_back(attackSkillOf(*skill));
  }
  return skills;
}
bool CharacterOverlayUnit::selfConditionsHold(int skillId) const {
  // The qualifier is needed: inside the class the plain name finds this one-argument member and
  // hides the free function.
  return overlays::selfConditionsHold(unit_.skillRegistry(), unit_, skillId);
}
std::optional<platform::Json> CharacterOverlayUnit::getFocusAbility() const {
  return unit_.getFocusAbility();
}
std::optional<platform::Json> CharacterOverlayUnit::getAssistAbility() const {
  return unit_.getAssistAbility();
}

OverlayExtra CharacterOverlayUnit::combatExtra(const OverlayUnit* target) const {
  // With no target, or one that stands for no battle unit, the battle is asked with a null target.
  const battle::CombatExtra extra = unit_.getCombatExtra(characterOf(target));
  // A missing cover ratio becomes 0 and a missing line of sight false. The boosts start empty
  // because their entries need converting one by one below.
  OverlayExtra out{.totalBoosts = extra.totalBoosts,
                   .boosts = {},
                   .comboBoosts = extra.comboBoosts,
                   .targetFlankList = idsOf(extra.targetFlankList),
                   .coverRatio = extra.coverRatio.value_or(0),
                   .lineOfSight = extra.lineofSight.value_or(false),
                   .boostAttack = extra.boostAttack,
                   .boostHealing = extra.boostHealing,
                   .boostSpeed = extra.boostSpeed,
                   .assistTeamSync = extra.assistTeamSync,
                   .moveDistance = extra.moveDistance};
  for (const battle::SupportBoost& ally : extra.boosts) {
    // Supporters without a unit are left out of the list, while totalBoosts is passed on as the
    // battle gave it.
    if (ally.character) out.boosts.push_back({ally.character->getId(), ally.boost});
  }
  return out;
}

// Hands out the unit's own record, not a copy, so what a caller writes there changes the battle's
// state.
platform::Json& CharacterOverlayUnit::obstacles() { return unit_.state().obstacles; }

platform::Group& CharacterOverlayUnit::renderZoomPortrait(platform::Group& parent) const {
  // The picture facts are taken anew at each call, so a portrait shows the unit as it is when
  // drawn and does not follow later changes.
  return battle::renderZoomPortrait(pictures_, parent, battle::pictureFacts(unit_));
}
platform::Group& CharacterOverlayUnit::renderFullCloseup(platform::Group& parent) const {
  return battle::renderFullCloseup(pictures_, parent, battle::pictureFacts(unit_));
}
platform::Group& CharacterOverlayUnit::renderPortrait(platform::Group& parent) const {
  return battle::renderPortrait(pictures_, parent, battle::pictureFacts(unit_));
}
platform::Group& CharacterOverlayUnit::renderIcon(platform::Group& parent) const {
  return battle::renderIcon(pictures_, parent, battle::pictureFacts(unit_));
}

ItemRow CharacterOverlayUnit::renderItemList(platform::Group& parent,
                                             ItemSlotTouched touch) const {
  std::vector<battle::UnitItem>& items = unit_.state().items;
  std::vector<std::optional<battle::SlotItem>> slots;
  // One entry for each item, empty ones included, so that slot 3 on the screen is items[2] when a
  // touch comes back.
  for (const battle::UnitItem& item : items) slots.push_back(slotItemOf(item));
  auto& row = parent.add<platform::Group>();
  // The touch looks the record up when it comes, so it is the unit's own at that moment.
  Character& unit = unit_;
  auto onSlot = [&unit, touch = std::move(touch)](const battle::SlotView& slot) {
    if (!touch) return;
    std::vector<battle::UnitItem>& now = unit.state().items;
    // Slots count from 1 and the list from 0. A slot of 0 would turn into a huge index, which the
    // size test below refuses.
    const auto at = static_cast<std::size_t>(slot.slot - 1);
    // Null for an empty slot, or when the list has become shorter since the row was drawn; the
    // touch is still reported. The pointer leads into the unit's vector, so it must not be kept
    // past a change to the list.
    battle::UnitItem* record = slot.filled && at < now.size() ? &now[at] : nullptr;
    touch({.slot = slot.slot, .itemId = slot.itemId, .item = record});
  };
  return {.group = &row,
          .slots = battle::renderItemList(pictures_.assets, row, slots, unit_.state().openSlots,
                                          std::move(onSlot))};
}

}  // namespace vostrel::overlays
