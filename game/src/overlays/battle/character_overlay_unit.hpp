/*
 * Puts a battle::Character behind the OverlayUnit interface, so that menus can work with a hero
 * and a target without naming the battle's own unit type. Questions about state, permitted actions
 * and forecasts, as well as the drawing calls, go through the same object. The menus ask again
 * whenever they need an answer, so what they show follows the unit at the moment of the call.
 */
#pragma once
// A battle unit as the overlays read it: every answer comes from the Character itself, every
// picture from the battle's own unit pictures. Holds the unit, does not own it; built per unit
// id by the battle's MissionView and valid while the unit is.
#include <optional>
#include <vector>

#include "battle/units/character.hpp"
#include "battle/view/unit_pictures.hpp"
#include "overlays/battle/overlay_unit.hpp"

namespace vostrel::overlays {

class CharacterOverlayUnit final : public OverlayUnit {
 public:
  // Takes a non-const reference, so neither null nor a temporary can be passed.
  CharacterOverlayUnit(battle::Character& unit, const battle::PictureContext& pictures);

  // Hands out a mutable unit even from a const adapter: const here protects the binding, not the
  // Character behind it.
  battle::Character& character() const { return unit_; }

  int id() const override;
  int charId() const override;
  int visualId() const override;
  bool isGuest() const override;
  int boost() const override;
  int i() const override;
  int j() const override;
  int dangerRating() const override;

  bool isHero() const override;
  bool isPlayer() const override;
  bool isNeutral() const override;
  bool isEnemy() const override;
  bool isObject() const override;
  bool isBoss() const override;
  bool isAmnesia() const override;
  bool isIntoxicate() const override;
  bool isBlind() const override;
  bool isHide() const override;
  bool isOutOfCombat() const override;
  bool isHate() const override;
  std::optional<int> hateSourceId() const override;
  std::optional<int> brokenShields() const override;
  // This and obstacles() are the only calls not marked const, so code holding a const OverlayUnit
  // can reach neither.
  void breakShield() override;
  int comboCount() const override;

  int getHp() const override;
  int getHpMax() const override;
  double getHpRatio() const override;
  double getRedRatio() const override;
  bool isWeak() const override;
  bool isWounded() const override;
  bool isKO() const override;

  int getMinigameTime() const override;
  int getSupportRange() const override;

  bool canAttack() const override;
  bool canAssist() const override;
  bool canFocus() const override;
  bool canInteract() const override;
  bool canItem() const override;
  bool canSkill() const override;
  // The other unit arrives as the interface type here and in the checks below, so an
  // implementation can rely only on what OverlayUnit offers.
  bool canSwing(const OverlayUnit& target) const override;
  bool canPush(const OverlayUnit& target) const override;
  bool canRush(const OverlayUnit& target) const override;
  bool canPull(const OverlayUnit& target) const override;
  bool canDrag(const OverlayUnit& target) const override;
  bool canSwap(const OverlayUnit& target) const override;
  bool canUse(const OverlayUnit& target) const override;
  bool withinZoc(const OverlayUnit& other) const override;
  std::optional<battle::FocusNeeds> needsFocus() const override;
  std::optional<battle::AssistNeeds> needsAssist() const override;
  // Default arguments follow the static type of the call, so this one must stay equal to the base
  // class's.
  battle::BoardDamageForecast willGetBoardDamage(bool forced = false) const override;
  std::vector<AttackSkillView> getAttackSkills() const override;
  bool selfConditionsHold(int skillId) const override;
  std::optional<platform::Json> getFocusAbility() const override;
  std::optional<platform::Json> getAssistAbility() const override;
  // The target is a pointer and may be absent; the result comes by value, so a caller keeping it
  // holds a snapshot.
  OverlayExtra combatExtra(const OverlayUnit* target) const override;

  platform::Json& obstacles() override;

  platform::Group& renderZoomPortrait(platform::Group& parent) const override;
  platform::Group& renderFullCloseup(platform::Group& parent) const override;
  platform::Group& renderPortrait(platform::Group& parent) const override;
  platform::Group& renderIcon(platform::Group& parent) const override;
  ItemRow renderItemList(platform::Group& parent, ItemSlotTouched touch) const override;

 private:
  battle::Character& unit_;
  // Held by value, so the context given to the constructor may go away, though whatever it refers
  // to must stay.
  battle::PictureContext pictures_;
};

}  // namespace vostrel::overlays
