// The turn hooks: the clean-up before a unit's turn and the wear-out after it; what the unit
// is ready for and what it needs; the fields a chosen action starts its results with.
#include <memory>

#include "battle/units/character.hpp"
#include "battle/units/status_catalogue.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {

namespace {

namespace Boost = C::BOOSTS::KINDS;

constexpr std::string_view kWoreOutLog = "Status Effect Wore Out";

// An id of 0 counts as no source, like a missing or non-numeric one.
std::optional<int> sourceOf(const StatusMap::Record* record) {
  if (!record) return std::nullopt;
  const auto it = record->find("sourceId");
  if (it == record->end() || !it->is_number() || it->get<int>() == 0) return std::nullopt;
  return it->get<int>();
}

int touch(const MinigameResults& r, int kind) {
  const auto it = r.touchResults.find(kind);
  return it == r.touchResults.end() ? 0 : it->second;
}

// Rank and streak are copied only when numeric; otherwise the reference keeps its own starting
// values.
SkillRef referenceOf(const platform::Json& t) {
  SkillRef ref;
  ref.id = t.value("id", 0);
  if (t.contains("rank") && t["rank"].is_number()) ref.rank = t["rank"].get<int>();
  if (t.contains("streak") && t["streak"].is_number()) ref.streak = t["streak"].get<int>();
  if (t.contains("input")) ref.input = t["input"];
  return ref;
}

// Removes the statuses one after another, then `done`.
void removeEach(Character& unit, std::shared_ptr<std::vector<StatusKey>> keys, std::size_t at,
                Completion done) {
  // Keys outside the catalogue are erased in the loop at once. A catalogue status leaves the loop,
  // and its callback resumes with the next key, since `at` was advanced before being captured. The
  // shared pointer keeps the list alive between steps; the unit is held by reference and must
  // outlive the chain.
  while (at < keys->size()) {
    const StatusKey key = (*keys)[at++];
    if (inCatalogue(key.status) && key.n == 0) {
      unit.remove(key.status, [&unit, keys, at, done] { removeEach(unit, keys, at, done); });
      return;
    }
    unit.state().statusEffects.remove(key);  // a Delta_n has no remove of its own
  }
  done();
}

}  // namespace

void Character::removeInTurn(std::vector<Status> statuses, Completion done) {
  auto keys = std::make_shared<std::vector<StatusKey>>();
  for (Status s : statuses) keys->push_back(StatusKey{s});
  removeEach(*this, std::move(keys), 0, std::move(done));
}

// A knocked-out unit only has its knock-out updated, and its other statuses stay as they are. The
// bubble appears when updateKO reports a number of turns; otherwise done runs directly.
void Character::updatePreTurn(Completion done) {
  if (isKO()) {
    updateKO([this, done](std::optional<int> turns) {
      if (!turns) {
        done();
        return;
      }
      sv_.presenter.bubbleText(s_.id, "revive in " + std::to_string(*turns) + " turns", done);
    });
    return;
  }
  clearCombo();
  // These end at the start of the unit's next turn. They are listed whether held or not, because
  // remove passes straight on when there is nothing to remove.
  std::vector<Status> ending{Status::Assisted, Status::AttackBonus, Status::Focused,
                             Status::Moved, Status::Retire};
  // A hold needs its holder close by, a hate a hated unit still standing.
  if (const auto holder = sourceOf(getData(Status::Hold))) {
    if (!isTokenWithinZoc(*holder)) ending.push_back(Status::Hold);
  }
  if (const auto hated = sourceOf(getData(Status::Hate))) {
    const Character* unit = sv_.mission.getCharacter(*hated);
    if (!unit || unit->isKO()) ending.push_back(Status::Hate);
  }
  removeInTurn(std::move(ending), std::move(done));
}

// Every duration is counted down before the first removal, so an end step cannot change which
// statuses wear out in this pass. The removals then run one at a time, each waiting for the
// previous one to end, and done follows the last. A knocked-out unit loses no duration.
void Character::updatePostTurn(Completion done) {
  if (isKO()) {
    done();
    return;
  }
  auto worn = std::make_shared<std::vector<StatusKey>>();
  for (const StatusKey key : s_.statusEffects.keys()) {
    if (!wearOut(key)) continue;
    platform::print(kWoreOutLog, key.name());
    worn->push_back(key);
  }
  removeEach(*this, std::move(worn), 0, std::move(done));
}

bool Character::canFocus() const {
  return !isOutOfCombat() && !is(Status::NoFocus) && !is(Status::Illusion);
}
// Berserk rules out assisting and using items but not attacking or focusing, while an illusion can
// do none of these.
bool Character::canAssist() const {
  return !isOutOfCombat() && !isBrokenMind() && !is(Status::Berserk) && !is(Status::Illusion);
}
bool Character::canAttack() const {
  return !is(Status::NoAttack) && !isOutOfCombat() && !is(Status::Illusion);
}
bool Character::canItem() const {
  return !isOutOfCombat() && !is(Status::Berserk) && !is(Status::Illusion);
}
bool Character::canInteract() const { return !isOutOfCombat() && !is(Status::Illusion); }

std::optional<FocusNeeds> Character::needsFocus() const {
  // The values are matched to the fields by position, so their order must follow the struct's.
  const FocusNeeds n{is(Status::Bloody), is(Status::Burn), is(Status::Dizzy), is(Status::Prone)};
  if (n.Bloody || n.Burn || n.Dizzy || n.Prone) return n;
  return std::nullopt;
}

// A weak unit gets a result even when all four flags are false, so a caller must test the optional
// itself and not just the flags.
std::optional<AssistNeeds> Character::needsAssist() const {
  const AssistNeeds n{is(Status::Bloody), is(Status::Burn), is(Status::Hold), is(Status::Sleep)};
  if (n.Bloody || n.Burn || n.Hold || n.Sleep || isWeak()) return n;
  return std::nullopt;
}

// The basic focus skill comes first and the unit's own ability after it; prepareAssist puts the
// ability first.
ActionPatch Character::prepareFocus(const CombatExtra*) const {
  std::vector<SkillRef> list{SkillRef::of(C::SKILLS::FOCUS)};
  if (const auto ability = getFocusAbility()) list.push_back(referenceOf(*ability));
  ActionPatch patch;
  patch.effectsList = std::move(list);
  return patch;
}

ActionPatch Character::prepareAssist(const Character*, const CombatExtra*) const {
  std::vector<SkillRef> list;
  if (const auto ability = getAssistAbility()) list.push_back(referenceOf(*ability));
  list.push_back(SkillRef::of(C::SKILLS::ASSIST));
  ActionPatch patch;
  patch.effectsList = std::move(list);
  return patch;
}

ActionPatch Character::prepareAttack(const Character*, const MinigameResults& r,
                                     const CombatExtra*) const {
  ActionPatch patch;
  // A miss carries nothing but its flag: touches, team sync and combo skills are dropped even if
  // the results hold them.
  if (r.isMiss) {
    patch.isMiss = true;
    return patch;
  }
  patch.attackBonus = touch(r, Boost::ATTACK);
  patch.healBonus = touch(r, Boost::HEALTH);
  patch.speedBonus = touch(r, Boost::SPEED);
  patch.defenseBonus = touch(r, Boost::DEFENSE);
  // Only a unit currently on the hero team passes on team sync, so a lent team changes this too.
  if (isHero()) patch.teamSync = r.teamSync;
  patch.effectsList = r.skillComboUsed;
  return patch;
}

ActionPatch Character::prepareItem(int itemId, const Character*, const CombatExtra*) const {
  ActionPatch patch;
  patch.item = sv_.model.getItemTemplate(itemId);
  return patch;
}

ActionPatch Character::prepareInteract(const ActionInfo& action) const {
  ActionPatch patch;
  // Any other kind of results leaves the patch empty, with no effects list at all.
  if (const auto* chosen = std::get_if<InteractResults>(&action.results)) {
    patch.effectsList = std::vector<SkillRef>{SkillRef::of(chosen->interaction)};
  }
  return patch;
}

}  // namespace vostrel::battle
