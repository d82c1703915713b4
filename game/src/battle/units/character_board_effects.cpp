// Board effects at the unit: laying and clearing them, which traps it sees, and what the
// effects under it would do and do to it.
#include <algorithm>
#include <array>

#include "battle/units/character.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"

namespace vostrel::battle {

namespace {

namespace Kind = C::BOARD_EFFECTS::KINDS;
namespace Code = C::STATUS;

constexpr int kLaidWaves = 3;
constexpr int kCloudTurns = 2;
constexpr int kBurnTurns = 2;
constexpr int kBurnTurnsInRain = 1;
constexpr int kTrapFadeMs = 1000;
constexpr std::string_view kTrapText = "trap";
constexpr std::string_view kTrapColor = "red";

struct CloudRow {
  int code;
  Status status;
};
// In the order the rows are tried.
constexpr std::array<CloudRow, 4> kClouds{{{Code::DIZZY, Status::Dizzy},
                                           {Code::CONFUSE, Status::Confuse},
                                           {Code::INTOXICATE, Status::Intoxicate},
                                           {Code::POISON, Status::Poison}}};

// The first matching row wins. An empty result means the effect is not one of these clouds, and
// callers rely on that to go on to their fire and trap cases.
std::optional<Status> cloudStatus(const BoardEffect& e) {
  for (const CloudRow& row : kClouds) {
    if (isCloud(e, row.code)) return row.status;
  }
  return std::nullopt;
}

// The damage fields of an effect, as a status record carries them.
platform::Json damageFields(const BoardEffect& e) {
  // The bonus and multiplier are written every time, the other four only when set, so a reader can
  // tell a missing figure from one given as zero or false.
  platform::Json r = platform::Json::object();
  if (e.damage) r["damage"] = *e.damage;
  if (e.damageRatio) r["damageRatio"] = *e.damageRatio;
  r["damageBonus"] = e.damageBonus;
  r["damageMultiplier"] = e.damageMultiplier;
  if (e.lethal) r["lethal"] = *e.lethal;
  if (e.piercing) r["piercing"] = *e.piercing;
  return r;
}

// The test is whether a figure is present, not how large it is, so a damage of 0 still counts.
// Smoke with a sub-kind counts even without figures, since it may carry a status instead.
bool hurts(const BoardEffect& e) {
  return e.damage || e.damageRatio ||
         (e.effectsKind == Kind::SMOKE && !std::holds_alternative<std::monostate>(e.subKind));
}

}  // namespace

// The result is a separate list of pointers into the scene's effects, so a caller can remove
// effects while walking it. A unit with no cell gets an empty list.
std::vector<BoardEffect*> Character::damageEffectsUnder() const {
  std::vector<BoardEffect*> out;
  const auto cell = getCell();
  if (!cell) return out;
  for (BoardEffect* e : sv_.mission.boardEffects()) {
    if (e->i == cell->x && e->j == cell->y && hurts(*e)) out.push_back(e);
  }
  return out;
}

// Each coordinate falls back to the unit's own separately: with i given as 4, no j, and the unit
// at j 7, the effect lands on 4, 7.
void Character::createBoardEffect(BoardEffectSpec effect, Completion done) {
  const std::optional<int> ci = effect.i ? effect.i : s_.i;
  const std::optional<int> cj = effect.j ? effect.j : s_.j;
  if (!ci || !cj || isOutOfField(*ci, *cj)) {
    done();  // nothing is placed, and the caller still hears so
    return;
  }
  const int i = *ci, j = *cj;
  // A hole passes no kind to the clearing, while anything else passes its own kind. Clearing has
  // to come before addToken, or the new effect would itself match.
  const std::optional<int> cleared =
      effect.effectsKind == Kind::HOLE ? std::nullopt : std::optional<int>(effect.effectsKind);
  sv_.mission.clearBoardEffectAtPosition(i, j, cleared, {});
  // The controller counts the waves down; whatever the caller gave, a laid effect lasts three.
  effect.waves = kLaidWaves;
  effect.i = i;
  effect.j = j;
  sv_.mission.addToken(effect, i, j, std::move(done));
}

// Unlike createBoardEffect, this passes the effect on as given: no field check, no clearing first,
// and the caller's waves are kept.
void Character::addBoardToken(const BoardEffectSpec& effect, int i, int j, Completion done) {
  sv_.mission.addToken(effect, i, j, std::move(done));
}

// There is no fallback to the unit's own cell here. A missing or off-field coordinate calls placed
// with null before returning, so the callback must accept null.
void Character::addUnitToken(const TokenSpec& spec, UnitPlaced placed) {
  if (!spec.i || !spec.j || isOutOfField(*spec.i, *spec.j)) return placed(nullptr);
  sv_.mission.addCharacterToken(spec, std::move(placed));
}

void Character::removeBoardEffect(std::optional<int> kind, std::optional<Cell> cell) {
  const std::optional<Cell> at = cell ? cell : getCell();
  if (!at || isOutOfField(at->x, at->y)) return;
  sv_.mission.clearBoardEffectAtPosition(at->x, at->y, kind, {});
}

// Matches on cell, kind and owner together, so effects of the same kind laid by others stay.
void Character::removeOwnBoardEffects(int kind, std::optional<Cell> cell) {
  const std::optional<Cell> at = cell ? cell : getCell();
  if (!at) return;
  std::vector<int> laid;  // ids first: a removal changes the scene's list
  for (const BoardEffect* e : sv_.mission.boardEffects()) {
    if (e->i == at->x && e->j == at->y && e->effectsKind == kind && e->ornerId == s_.id) {
      laid.push_back(e->id);
    }
  }
  for (int effectId : laid) sv_.mission.removeBoardEffect(effectId, {});
}

// A sprung trap is visible to every side. Before that only allies of its team see it, and a trap
// without a team is judged as neutral.
bool Character::canSeeTrap(const BoardEffect& trap) const {
  return trap.activated || isAlly(trap.team.value_or(C::TEAM::NEUTRAL));
}

// Changes nothing on the board. With forced set, hidden traps count too; otherwise a unit standing
// on fire and an unseen trap gets hurts true but losesTurn false.
BoardDamageForecast Character::willGetBoardDamage(bool forced) const {
  BoardDamageForecast answer;
  for (const BoardEffect* e : damageEffectsUnder()) {
    if (const auto status = cloudStatus(*e)) {
      if (canMake(*status)) answer.hurts = true;
    } else if (e->effectsKind == Kind::FIRE) {
      answer.hurts = true;
    } else if (e->effectsKind == Kind::TRAP && (forced || canSeeTrap(*e))) {
      answer.hurts = true;
      answer.losesTurn = true;
    }
  }
  return answer;
}

// Hits are queued on damageList rather than dealt here, though traps are sprung, one-time effects
// removed and a running burn may be rewritten at once. The result is true only if a trap case was
// met, not for clouds or fire.
bool Character::applyBoardDamage(DamageList& damageList, BoardDamageOptions options) {
  if (isWave()) return false;
  bool trapped = false;
  bool burnt = false;
  for (BoardEffect* e : damageEffectsUnder()) {
    if (const auto status = cloudStatus(*e)) {
      platform::Json record = damageFields(*e);
      // A poison record goes out without a duration; the other clouds get two turns.
      if (*status != Status::Poison) record["duration"] = kCloudTurns;
      if (!e->damageKind.empty()) record["damageKind"] = e->damageKind;
      DamageEntry entry;
      entry.target = this;
      entry.postEffect = PostEffect{*status, std::move(record), {}};
      damageList.push_back(std::move(entry));
    } else if (e->effectsKind == Kind::FIRE) {
      // Several fires on one cell burn the unit once: the first sets the burn, and later ones only
      // reach the one-time check below.
      if (!burnt) {
        burnt = true;
        const int turns =
            weather().weather == C::ENVIRONMENT::RAIN ? kBurnTurnsInRain : kBurnTurns;
        StatusMap::Record* burning = s_.statusEffects.find(Status::Burn);
        // With options.burned set, a running burn has its duration overwritten, not added to, and
        // no entry is queued. One turn left becomes two, or stays one in rain.
        if (burning && options.burned) {
          (*burning)["duration"] = turns;
        } else {
          platform::Json record = damageFields(*e);
          record["duration"] = turns;
          record["color"] = e->color;
          record["damageKind"] = C::DAMAGE::KINDS::FIRE;
          DamageEntry entry;
          entry.target = this;
          entry.postEffect = PostEffect{Status::Burn, std::move(record), {}};
          damageList.push_back(std::move(entry));
        }
      }
    } else {
      trapped = true;
      // The reveal runs only the first time. Setting activated also makes canSeeTrap true for
      // everyone from then on.
      if (!e->activated) {
        e->activated = true;
        e->isVisible = true;
        e->alpha = 1;  // where the fade ends; the display runs it from 0
        sv_.presenter.fadeInEffect(e->id, kTrapFadeMs, {});
      }
      sv_.presenter.itemPopup(e->trapId, {});
      // The text is a separate entry queued ahead of the hit, so the two keep that order in the
      // list.
      DamageEntry message;
      message.target = this;
      message.message = std::string(kTrapText);
      message.options = MessageOptions{std::string(kTrapColor)};
      damageList.push_back(std::move(message));
      DamageEntry hit;
      hit.target = this;
      hit.damage = e->damage;
      hit.damageRatio = e->damageRatio;
      hit.damageBonus = e->damageBonus;
      hit.damageMultiplier = e->damageMultiplier;
      hit.lethal = e->lethal;
      hit.piercing = e->piercing;
      const std::string kind = subKindText(*e);
      if (!kind.empty()) hit.kind = kind;
      damageList.push_back(std::move(hit));
    }
    // This stays last in the loop because e must not be used once its effect is removed.
    if (e->once) sv_.mission.removeBoardEffect(e->id, {});
  }
  return trapped;
}

// Uses the same split as applyBoardDamage, where whatever is neither cloud nor fire is a trap, but
// springs nothing and ignores whether the unit can see it.
bool Character::isBoardTrap() const {
  if (isWave()) return false;
  const auto under = damageEffectsUnder();
  return std::any_of(under.begin(), under.end(), [](const BoardEffect* e) {
    return !cloudStatus(*e) && e->effectsKind != Kind::FIRE;
  });
}

}  // namespace vostrel::battle
