#pragma once
// What a battle overlay reads of a unit: its tests, figures and pictures, and no more. The
// menus and mini-games hold an OverlayUnit, never a battle unit, so they run the same against
// the battle's own units (CharacterOverlayUnit) and against a record of answers in tests.
//
// Units reached through another unit (a supporting ally, a flanker, the one a Hate points at)
// are named by id; the battle's MissionView turns an id back into an OverlayUnit.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/units/character.hpp"
#include "battle/view/item_row.hpp"
#include "platform/display/group.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {

// An ally that supports the unit with its boost.
struct SupportingAlly {
  int unitId = 0;
  int boost = 0;  // C::BOOSTS::KINDS
  friend bool operator==(const SupportingAlly&, const SupportingAlly&) = default;
};

// The unit's situation for an action against a target, as the menus read it.
struct OverlayExtra {
  std::map<int, int> totalBoosts{};      // kind 1..4 -> count, never below 0
  std::vector<SupportingAlly> boosts{};  // allies with a boost, civilians left out
  std::optional<std::map<int, int>> comboBoosts{};  // the target's combo; set whenever a target is
  std::vector<int> targetFlankList{};    // units holding the target in their zone
  int coverRatio = 0;                    // whole percent, 0..100
  bool lineOfSight = false;
  int boostAttack = 0, boostHealing = 0, boostSpeed = 0;  // 10 per boost of the kind
  int assistTeamSync = 0;
  int moveDistance = 0;

  int total(int kind) const {
    const auto it = totalBoosts.find(kind);
    return it == totalBoosts.end() ? 0 : it->second;
  }
};

// One of the unit's attack skills, in slot order.
struct AttackSkillView {
  int id = 0;  // an id of the skill registry
  std::string name{};
  std::string description{};
  int rank = 0;              // below 0 locked, 0 not learned, above 0 the learned rank
  std::vector<int> combo{};  // the boost kinds, in order, that set it off in the mini-game
  friend bool operator==(const AttackSkillView&, const AttackSkillView&) = default;
};

// A slot of the unit's item row as a touch reports it; `item` is the unit's own record, so a
// change made to it stays with the unit (null for an empty slot).
struct ItemSlotTouch {
  int slot = 0;    // from 1
  int itemId = 0;  // 0 for an empty slot
  battle::UnitItem* item = nullptr;
};
using ItemSlotTouched = std::function<void(const ItemSlotTouch&)>;

struct ItemRow {
  platform::Group* group = nullptr;
  std::vector<battle::SlotView> slots{};
};

class OverlayUnit {
 public:
  virtual ~OverlayUnit() = default;

  // --- who it is
  virtual int id() const = 0;
  virtual int charId() const = 0;
  virtual int visualId() const = 0;
  virtual bool isGuest() const = 0;
  virtual int boost() const = 0;  // its own boost kind, 0 for none
  virtual int i() const = 0;
  virtual int j() const = 0;
  virtual int dangerRating() const = 0;  // 0..6

  // --- team and statuses
  virtual bool isHero() const = 0;
  virtual bool isPlayer() const = 0;
  virtual bool isNeutral() const = 0;
  virtual bool isEnemy() const = 0;
  virtual bool isObject() const = 0;
  virtual bool isBoss() const = 0;
  virtual bool isAmnesia() const = 0;
  virtual bool isIntoxicate() const = 0;
  virtual bool isBlind() const = 0;
  virtual bool isHide() const = 0;
  virtual bool isOutOfCombat() const = 0;
  virtual bool isHate() const = 0;
  // The unit a Hate makes this one attack; nothing without Hate.
  virtual std::optional<int> hateSourceId() const = 0;
  // The count of the BrokenShields record; nothing without the status.
  virtual std::optional<int> brokenShields() const = 0;
  virtual void breakShield() = 0;
  virtual int comboCount() const = 0;

  // --- health
  virtual int getHp() const = 0;
  virtual int getHpMax() const = 0;
  virtual double getHpRatio() const = 0;
  virtual double getRedRatio() const = 0;
  virtual bool isWeak() const = 0;
  virtual bool isWounded() const = 0;
  virtual bool isKO() const = 0;

  // --- stats
  virtual int getMinigameTime() const = 0;  // whole seconds
  virtual int getSupportRange() const = 0;

  // --- what it can do
  virtual bool canAttack() const = 0;
  virtual bool canAssist() const = 0;
  virtual bool canFocus() const = 0;
  virtual bool canInteract() const = 0;
  virtual bool canItem() const = 0;
  virtual bool canSkill() const = 0;
  // The interactions with `target`; the cell-taking ones use the unit's own cell.
  virtual bool canSwing(const OverlayUnit& target) const = 0;
  virtual bool canPush(const OverlayUnit& target) const = 0;
  virtual bool canRush(const OverlayUnit& target) const = 0;
  virtual bool canPull(const OverlayUnit& target) const = 0;
  virtual bool canDrag(const OverlayUnit& target) const = 0;
  virtual bool canSwap(const OverlayUnit& target) const = 0;
  virtual bool canUse(const OverlayUnit& target) const = 0;
  virtual bool withinZoc(const OverlayUnit& other) const = 0;
  virtual std::optional<battle::FocusNeeds> needsFocus() const = 0;
  virtual std::optional<battle::AssistNeeds> needsAssist() const = 0;
  virtual battle::BoardDamageForecast willGetBoardDamage(bool forced = false) const = 0;
  // Empty while the unit cannot use skills.
  virtual std::vector<AttackSkillView> getAttackSkills() const = 0;
  // Whether every self-condition the skill registry gives the skill holds for the unit now;
  // the first that fails is logged as "INFO".
  virtual bool selfConditionsHold(int skillId) const = 0;
  // A copy of the ability ({id, name, description, ...}); nothing when it has none or cannot
  // use skills.
  virtual std::optional<platform::Json> getFocusAbility() const = 0;
  virtual std::optional<platform::Json> getAssistAbility() const = 0;
  // The situation against `target` (none: on its own).
  virtual OverlayExtra combatExtra(const OverlayUnit* target) const = 0;

  // --- the shield list the attack menu and mini-game fill before making blades
  virtual platform::Json& obstacles() = 0;

  // --- pictures: each builds a new group in `parent` for the caller to place and remove
  virtual platform::Group& renderZoomPortrait(platform::Group& parent) const = 0;
  virtual platform::Group& renderFullCloseup(platform::Group& parent) const = 0;
  virtual platform::Group& renderPortrait(platform::Group& parent) const = 0;
  virtual platform::Group& renderIcon(platform::Group& parent) const = 0;
  virtual ItemRow renderItemList(platform::Group& parent, ItemSlotTouched touch) const = 0;
};

}  // namespace vostrel::overlays
