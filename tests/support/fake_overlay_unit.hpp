/*
 * Answers the overlay unit interface out of one plain record: a test fills in the answers, hands
 * them to the fake, and queries read the record at the moment of the call. Most answers go back as
 * set, while the health ratios, weak, wounded, KO and hate are worked out from other fields. Calls
 * that would change or draw a real unit leave something to read back instead: counters, and the
 * last touch callback given for an item row.
 */
#pragma once
// An overlay unit made of set answers, for menu and mini-game tests that need no battle. The
// defaults are a fresh unit's: full health, every action open, no statuses, a 5 s mini-game
// and a support range of 2. Interactions and the zone of control answer by the other unit's
// id; each picture is an empty group in the parent.
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "overlays/battle/overlay_unit.hpp"
#include "platform/display/group.hpp"
#include "platform/json.hpp"

namespace vostrel::testing {

struct FakeUnitAnswers {
  int id = 1, charId = 0, visualId = 0;
  bool isGuest = false;
  int boost = 0;
  int i = 1, j = 1;
  int dangerRating = 0;

  // None of these flags is derived from or checked against another. Setting isHero leaves isPlayer
  // false, and isPlayer and isEnemy can both be true, so a test sets each side and role it relies
  // on.
  bool isHero = false, isPlayer = false, isNeutral = false, isEnemy = false;
  bool isObject = false, isBoss = false;
  bool isAmnesia = false, isIntoxicate = false, isBlind = false, isHide = false;
  bool isOutOfCombat = false;
  std::optional<int> hateSourceId{};   // Hate holds while set
  std::optional<int> brokenShields{};  // the BrokenShields count; unset without the status
  int comboCount = 0;

  // Ratio, weak, wounded and KO follow from these as a unit's do.
  int hp = 1, hpMax = 1;
  // Added to hp for the red ratio alone: hp 4, hpMax 10 and lightDamage 3 give a health ratio of
  // 0.4 and a red ratio of 0.7. Weak, wounded and KO ignore it.
  int lightDamage = 0;

  int minigameTime = 5;
  int supportRange = 2;

  // canSkill gates more than its own answer: when false, the attack skills and both abilities come
  // back empty even where they are set below. The id sets are not gated at all, so a unit with
  // canInteract false still reports its pushes.
  bool canAttack = true, canAssist = true, canFocus = true, canInteract = true;
  bool canItem = true, canSkill = true;
  // By the other unit's id.
  std::set<int> swings{}, pushes{}, rushes{}, pulls{}, drags{}, swaps{}, uses{}, zoc{};
  std::optional<battle::FocusNeeds> needsFocus{};
  std::optional<battle::AssistNeeds> needsAssist{};
  battle::BoardDamageForecast boardDamage{};
  // The forced forecast (a trap that costs the turn) where it differs from the plain one.
  std::optional<battle::BoardDamageForecast> forcedBoardDamage{};
  std::vector<overlays::AttackSkillView> attackSkills{};
  std::set<int> failingSkills{};  // skill ids whose self-conditions fail
  std::optional<platform::Json> focusAbility{}, assistAbility{};
  // The extra against a target of that id; `extra` on its own or against any other.
  overlays::OverlayExtra extra{};
  std::map<int, overlays::OverlayExtra> extraAgainst{};
};

class FakeOverlayUnit : public overlays::OverlayUnit {
 public:
  FakeOverlayUnit() = default;
  explicit FakeOverlayUnit(FakeUnitAnswers set) : answers(std::move(set)) {}

  // May be changed between calls. Changing the id after FakeMissionView::addUnit leaves the unit
  // under its old key there, while interactions aimed at it match the new id.
  FakeUnitAnswers answers;
  platform::Json shields = platform::Json::array();  // what obstacles() hands out
  int shieldsBroken = 0;
  // Mutable because the renderers are const and still have to count. An item row adds one, like
  // any other picture.
  mutable int pictures = 0;                  // groups the renderers made
  // Replaced by each renderItemList call, so after two rows only the second row's callback can be
  // reached.
  mutable overlays::ItemSlotTouched itemTouch;  // the last item row's touch

  int id() const override { return answers.id; }
  int charId() const override { return answers.charId; }
  int visualId() const override { return answers.visualId; }
  bool isGuest() const override { return answers.isGuest; }
  int boost() const override { return answers.boost; }
  int i() const override { return answers.i; }
  int j() const override { return answers.j; }
  int dangerRating() const override { return answers.dangerRating; }

  bool isHero() const override { return answers.isHero; }
  bool isPlayer() const override { return answers.isPlayer; }
  bool isNeutral() const override { return answers.isNeutral; }
  bool isEnemy() const override { return answers.isEnemy; }
  bool isObject() const override { return answers.isObject; }
  bool isBoss() const override { return answers.isBoss; }
  bool isAmnesia() const override { return answers.isAmnesia; }
  bool isIntoxicate() const override { return answers.isIntoxicate; }
  bool isBlind() const override { return answers.isBlind; }
  bool isHide() const override { return answers.isHide; }
  bool isOutOfCombat() const override { return answers.isOutOfCombat; }
  bool isHate() const override { return answers.hateSourceId.has_value(); }
  std::optional<int> hateSourceId() const override { return answers.hateSourceId; }
  std::optional<int> brokenShields() const override { return answers.brokenShields; }
  // Keeps two counts: shieldsBroken is the number of calls, brokenShields goes on from what the
  // test set. With brokenShields unset the first call makes it 1; from 2 it becomes 3 while
  // shieldsBroken is 1. The obstacles array stays as it was.
  void breakShield() override {
    ++shieldsBroken;
    answers.brokenShields = answers.brokenShields.value_or(0) + 1;
  }
  int comboCount() const override { return answers.comboCount; }

  int getHp() const override { return answers.hp; }
  int getHpMax() const override { return answers.hpMax; }
  // An hpMax of zero or less gives 0 instead of a division by zero, and so a weak unit. Nothing is
  // clamped: hp 12 of 10 gives 1.2. Without the cast, integer division would turn 3 of 4 into 0.
  double getHpRatio() const override {
    return answers.hpMax > 0 ? static_cast<double>(answers.hp) / answers.hpMax : 0.0;
  }
  double getRedRatio() const override {
    return answers.hpMax > 0 ? static_cast<double>(answers.hp + answers.lightDamage) / answers.hpMax
                             : 0.0;
  }
  // Strictly below a quarter: 1 of 4 is not weak, 1 of 5 is. At hp 0 with a positive hpMax the
  // unit is weak, wounded and KO at once.
  bool isWeak() const override { return getHpRatio() < kWeakRatio; }
  bool isWounded() const override { return answers.hp < answers.hpMax; }
  bool isKO() const override { return answers.hp <= 0; }

  int getMinigameTime() const override { return answers.minigameTime; }
  int getSupportRange() const override { return answers.supportRange; }

  bool canAttack() const override { return answers.canAttack; }
  bool canAssist() const override { return answers.canAssist; }
  bool canFocus() const override { return answers.canFocus; }
  bool canInteract() const override { return answers.canInteract; }
  bool canItem() const override { return answers.canItem; }
  bool canSkill() const override { return answers.canSkill; }
  // This and the checks after it look only in this unit's own set. They run one way: listing unit
  // 2 in unit 1's pushes does not let 2 push 1.
  bool canSwing(const OverlayUnit& t) const override { return answers.swings.contains(t.id()); }
  bool canPush(const OverlayUnit& t) const override { return answers.pushes.contains(t.id()); }
  bool canRush(const OverlayUnit& t) const override { return answers.rushes.contains(t.id()); }
  bool canPull(const OverlayUnit& t) const override { return answers.pulls.contains(t.id()); }
  bool canDrag(const OverlayUnit& t) const override { return answers.drags.contains(t.id()); }
  bool canSwap(const OverlayUnit& t) const override { return answers.swaps.contains(t.id()); }
  bool canUse(const OverlayUnit& t) const override { return answers.uses.contains(t.id()); }
  bool withinZoc(const OverlayUnit& o) const override { return answers.zoc.contains(o.id()); }
  std::optional<battle::FocusNeeds> needsFocus() const override { return answers.needsFocus; }
  std::optional<battle::AssistNeeds> needsAssist() const override { return answers.needsAssist; }
  // A forced query falls back to the plain forecast when no forced one is set, so most tests fill
  // boardDamage alone. An unforced query never sees the forced one.
  battle::BoardDamageForecast willGetBoardDamage(bool forced) const override {
    if (forced && answers.forcedBoardDamage) return *answers.forcedBoardDamage;
    return answers.boardDamage;
  }
  std::vector<overlays::AttackSkillView> getAttackSkills() const override {
    return answers.canSkill ? answers.attackSkills : std::vector<overlays::AttackSkillView>{};
  }
  // Holds for any id not listed as failing, even one that no attack skill has.
  bool selfConditionsHold(int skillId) const override {
    return !answers.failingSkills.contains(skillId);
  }
  std::optional<platform::Json> getFocusAbility() const override {
    return answers.canSkill ? answers.focusAbility : std::nullopt;
  }
  std::optional<platform::Json> getAssistAbility() const override {
    return answers.canSkill ? answers.assistAbility : std::nullopt;
  }
  // An entry in extraAgainst replaces `extra` whole. The two are not merged, so an entry must
  // repeat whatever it wants to keep from `extra`.
  overlays::OverlayExtra combatExtra(const OverlayUnit* target) const override {
    if (target) {
      if (const auto it = answers.extraAgainst.find(target->id()); it != answers.extraAgainst.end())
        return it->second;
    }
    return answers.extra;
  }

  // A mutable reference to the public field, so what the caller edits can be read back from
  // shields.
  platform::Json& obstacles() override { return shields; }

  platform::Group& renderZoomPortrait(platform::Group& parent) const override {
    return picture(parent);
  }
  platform::Group& renderFullCloseup(platform::Group& parent) const override {
    return picture(parent);
  }
  platform::Group& renderPortrait(platform::Group& parent) const override {
    return picture(parent);
  }
  platform::Group& renderIcon(platform::Group& parent) const override { return picture(parent); }
  // The row comes back with a group but no slots. A test plays a slot's touch through the stored
  // callback instead.
  overlays::ItemRow renderItemList(platform::Group& parent,
                                   overlays::ItemSlotTouched touch) const override {
    itemTouch = std::move(touch);
    return {.group = &picture(parent), .slots = {}};
  }

 private:
  static constexpr double kWeakRatio = 0.25;

  // Every renderer ends here, which keeps the count in step with the groups added.
  platform::Group& picture(platform::Group& parent) const {
    ++pictures;
    return parent.add<platform::Group>();
  }
};

}  // namespace vostrel::testing
