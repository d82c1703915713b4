// The trigger effects that change the board: tokens, damage, removals, status changes and
// teleports.
#include <utility>

#include "battle/control/mission_trigger_fields.hpp"
#include "battle/control/mission_triggers.hpp"
#include "battle/units/action_results.hpp"
#include "battle/units/character.hpp"
#include "core/i18n.hpp"
#include "core/defines_battle.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kCyan = 0x00FFFF;
constexpr int kFlashOutMs = 100;
// Both times count from the start of teleportIn, so the white flash comes 50 ms before the unit is
// put on the side.
constexpr double kWhiteFlashAtMs = 350;
constexpr double kOnSideAtMs = 400;
constexpr int kFadeInMs = 500;
constexpr int kFadeInDelayMs = 1000;

// Anything but an array gives an empty list, so a lone record is not taken as a list of one.
platform::Json listOf(const platform::Json& value) {
  return value.is_array() ? value : platform::Json::array();
}

}  // namespace

// The tokens of one trigger as they are placed one by one.
struct MissionTriggers::TokensRun {
  platform::Json specs;
  // Index of the next spec. It moves on before the spec is handled, so a skipped or failed one is
  // not tried again.
  std::size_t at = 0;
  Character* setOffBy = nullptr;
  // The unit that applyDamage is called on: the one that set the trigger off or, without one, the
  // character made last.
  Character* renderer = nullptr;
  // Collected over all placements and handed to the host in one go after the last spec.
  Interactions moves;
  ActionResults results;
};

// An id wins over a cell, and a target without either falls back to the run's unit. An id or a
// full cell that is given is final: the lookup's result is returned as it is, so callers must test
// for null.
Character* MissionTriggers::targetOf(const platform::Json& record, Character* unit) const {
  const auto it = record.find("target");
  if (it == record.end() || !it->is_object()) return unit;
  if (const auto id = intField(*it, "id")) return uses_.host.getCharacter(*id);
  const auto i = intField(*it, "i"), j = intField(*it, "j");
  if (i && j) return uses_.host.getCharacterAtPosition(*i, *j);
  return unit;
}

void MissionTriggers::tokens(platform::Json&, const platform::Json& value, const Run& run,
                             Completion ended) {
  auto placing = std::make_shared<TokensRun>();
  placing->specs = listOf(value);
  placing->setOffBy = run.unit;
  placing->renderer = run.unit;
  placeNext(std::move(placing), std::move(ended));
}

// Takes one spec, then calls itself from the host's callback, so a token is finished before the
// next is begun. The shared TokensRun carries the index and the collected moves and damage between
// these calls. When the specs run out, afterPlacing settles everything at once.
void MissionTriggers::placeNext(std::shared_ptr<TokensRun> placing, Completion ended) {
  if (placing->at >= placing->specs.size()) return afterPlacing(std::move(placing), ended);
  platform::Json spec = placing->specs[placing->at++];
  if (!spec.is_object()) {
    platform::print("WARN", "trigger token is not a record", spec.dump());
    return placeNext(std::move(placing), std::move(ended));
  }
  // A spec lacking either coordinate takes both from the unit: {"i": 4} set off by a unit on cell
  // (2, 7) becomes (2, 7), not (4, 7). A unit without a cell lends preI and preJ instead. Only
  // this run's copy of the spec is changed.
  if ((!intField(spec, "i") || !intField(spec, "j")) && placing->setOffBy) {
    const UnitState& s = placing->setOffBy->state();
    const std::optional<Cell> cell = placing->setOffBy->getCell();
    if (cell) {
      spec["i"] = cell->x;
      spec["j"] = cell->y;
    } else if (s.preI && s.preJ) {
      spec["i"] = *s.preI;
      spec["j"] = *s.preJ;
    }
  }
  const auto i = intField(spec, "i"), j = intField(spec, "j");
  // A unit the new token covers is placed again under it, so the token acts on it.
  if (i && j && intField(spec, "effectsKind") != C::BOARD_EFFECTS::KINDS::TRIGGER) {
    if (Character* standing = uses_.host.getCharacterAtPosition(*i, *j)) {
      placing->moves.push_back(InteractionMove::to(standing->getId(), {*i, *j}));
    }
  }
  uses_.host.addToken(spec, [this, placing, ended](Character* made) {
    if (!made) return placeNext(placing, ended);
    // With no unit behind the trigger, each new character replaces the one before as renderer.
    if (!placing->setOffBy) placing->renderer = made;
    if (const std::optional<Cell> cell = made->getCell()) {
      placing->moves.push_back(InteractionMove::to(made->getId(), *cell));
    }
    made->applyBoardDamage(placing->results.damageList);
    if (!made->isBoss()) return placeNext(placing, ended);
    // The next token waits until the boss has been rendered.
    uses_.host.renderBoss(*made, [this, placing, ended] { placeNext(placing, ended); });
  });
}

void MissionTriggers::afterPlacing(std::shared_ptr<TokensRun> placing, Completion ended) {
  // The callbacks hold the shared run, which keeps the moves and results alive until the host is
  // done with them.
  uses_.host.interactCharacters(
      placing->moves, true, [this, placing, ended](const DamageList& made) {
        uses_.host.updateActOrder();
        DamageList& list = placing->results.damageList;
        // Damage from the interactions joins the damage gathered during placing, so one
        // applyDamage call covers both.
        list.insert(list.end(), made.begin(), made.end());
        auto end = [this, ended] { after(0, [ended] { ended(); }); };
        if (!placing->renderer) return end();
        placing->renderer->applyDamage(nullptr, placing->results, [placing, end] { end(); });
      });
}

// Gathers the entries into one damage list and applies it in a single call. Entries without a
// numeric targetId, with an unknown unit or with a knocked-out one are left out, and the rest
// still count.
void MissionTriggers::damage(platform::Json&, const platform::Json& value, const Run& run,
                             Completion ended) {
  // Shared because applyDamage takes the results by reference and reports back through a callback;
  // the callback's copy keeps them alive until then.
  auto results = std::make_shared<ActionResults>();
  for (const platform::Json& entry : listOf(value)) {
    const std::optional<int> targetId = intField(entry, "targetId");
    if (!targetId) continue;
    Character* target = uses_.host.getCharacter(*targetId);
    if (!target) {
      platform::print("WARN", "no unit to damage", run.triggerId, *targetId);
      continue;
    }
    if (target->isKO()) continue;
    DamageEntry e;
    e.target = target;
    e.damage = numberField(entry, "damage").value_or(kDefaultDamage);
    if (const auto it = entry.find("message"); it != entry.end() && it->is_string()) {
      e.message = it->get<std::string>();
    }
    e.damageMultiplier = numberField(entry, "damageMultiplier").value_or(1);
    // Read as numbers: a JSON true or false here counts as absent and gives the default.
    e.lethal = numberField(entry, "lethal").value_or(kDefaultLethal);
    e.piercing = numberField(entry, "piercing").value_or(kDefaultPiercing);
    e.ignoreDamageRange = true;
    results->damageList.push_back(std::move(e));
  }
  Character* renderer = run.unit;
  // Someone has to carry the call, so the first target stands in when no unit set the trigger off.
  // With a unit, the call is made even for an empty list.
  if (!renderer && !results->damageList.empty()) renderer = results->damageList.front().target;
  if (!renderer) return ended();
  renderer->applyDamage(nullptr, *results, [this, results, ended] {
    after(0, [ended] { ended(); });
  });
}

void MissionTriggers::remove(platform::Json&, const platform::Json& value, const Run&,
                             Completion ended) {
  removeNext(std::make_shared<const platform::Json>(listOf(value)), 0, std::move(ended));
}

// Handles the entry at this index and passes on a callback for the next, so removals run one after
// another. The shared list outlives the call that started it, which the delayed callbacks rely on.
void MissionTriggers::removeNext(std::shared_ptr<const platform::Json> entries, std::size_t at,
                                 Completion ended) {
  if (at >= entries->size()) return ended();
  const platform::Json& entry = (*entries)[at];
  auto next = [this, entries, at, ended] { removeNext(entries, at + 1, ended); };
  Character* unit = nullptr;
  // A targetId is tried first as a character and then as a board effect; charId is read only when
  // there is no numeric targetId.
  if (const auto id = intField(entry, "targetId")) {
    unit = uses_.host.getCharacter(*id);
    if (!unit) {
      for (const BoardEffect* effect : uses_.host.boardEffects()) {
        // Returning here leaves the loop before the removal can change the list being walked.
        if (effect->id == *id) return uses_.host.removeBoardEffect(*id, next);
      }
    }
  } else if (const auto charId = intField(entry, "charId")) {
    unit = uses_.host.getCharacterByCharId(*charId);
  }
  if (!unit) {
    platform::print("WARN", "nothing to remove", entry.dump());
    return next();
  }
  // The unit leaves the board only after its fade, and the next entry starts after that.
  uses_.presenter.fadeToken(unit->getId(), 0, kRemoveFadeMs, 0, CameraEase::QuadOut,
                            [this, unit, next] {
                              uses_.host.removeToken(*unit);
                              next();
                            });
}

// Changes statuses entry by entry and ends at once, without a timer. An entry that names no unit
// acts on the run's unit, but one naming a unit that is not found is skipped rather than turned on
// the run's unit.
void MissionTriggers::alter(platform::Json&, const platform::Json& value, const Run& run,
                            Completion ended) {
  for (const platform::Json& entry : listOf(value)) {
    Character* unit = run.unit;
    if (const auto id = intField(entry, "targetId")) {
      unit = uses_.host.getCharacter(*id);
    } else if (const auto charId = intField(entry, "charId")) {
      unit = uses_.host.getCharacterByCharId(*charId);
    }
    if (!unit) {
      platform::print("WARN", "no unit to alter", run.triggerId, entry.dump());
      continue;
    }
    const auto statuses = [&](const char* key) {
      const auto it = entry.find(key);
      return it != entry.end() && it->is_object() ? *it : platform::Json::object();
    };
    // Kept in locals because items() only refers to the object it walks and would dangle on a
    // temporary. Additions go first, so for a status listed under both keys the removal has the
    // last word.
    const platform::Json adding = statuses("add"), removing = statuses("remove");
    for (const auto& [name, options] : adding.items()) {
      const std::optional<Status> status = statusOfName(name);
      if (!status) {
        platform::print("WARN", "unknown status in trigger", run.triggerId, name);
        continue;
      }
      unit->make(*status, options.is_object() ? options : platform::Json::object());
    }
    for (const auto& [name, ignored] : removing.items()) {
      const std::optional<Status> status = statusOfName(name);
      if (!status) {
        platform::print("WARN", "unknown status in trigger", run.triggerId, name);
        continue;
      }
      unit->remove(*status);
    }
  }
  ended();
}

// A missing or blocked cell shows an alert instead of moving the unit. The trigger still ends
// normally in each case, so its once mark and its nextTriggerId take effect even when nobody
// moved.
void MissionTriggers::teleport(platform::Json& record, const platform::Json& value,
                               const Run& run, Completion ended) {
  Character* unit = targetOf(record, run.unit);
  if (!unit) {
    platform::print("WARN", "message without character", run.triggerId);
    return ended();
  }
  if (unit->isKO()) return ended();
  const auto i = intField(value, "i"), j = intField(value, "j");
  if (!i || !j || !unit->canStand(*i, *j)) {
    return uses_.dialogs.alert(L(kOccupiedText), std::move(ended));
  }
  teleportIn(*unit, {*i, *j}, std::move(ended));
}

// Expects a cell the unit can stand on, as teleport has checked. The unit leaves its cell at once,
// waits at the side during the flashes and is then put on the new cell; ended is handed to the
// closing fade.
void MissionTriggers::teleportIn(Character& unit, Cell to, Completion ended) {
  uses_.board.board().removeCharacter(unit);
  uses_.host.zoomIn(unit, {});
  uses_.presenter.startZoomPostEffect();
  after(kWhiteFlashAtMs, [this] { uses_.presenter.flash(kWhite, 0, kFlashOutMs, {}); });
  // The unit is looked up again at each step: a unit gone meanwhile ends the teleport.
  const int id = unit.getId();
  after(kOnSideAtMs, [this, id, to, ended] {
    Character* leaving = uses_.host.getCharacter(id);
    if (!leaving) return ended();
    uses_.board.board().addCharacterToSide(*leaving);
    uses_.presenter.setTokenLook(id, 0, 1);
    uses_.presenter.flash(kCyan, 0, kFlashOutMs, [this, id, to, ended] {
      uses_.presenter.endZoomPostEffect();
      Character* arriving = uses_.host.getCharacter(id);
      if (!arriving) return ended();
      Board& board = uses_.board.board();
      // Takes the unit off the side before it gets its cell. The board, the unit's own grid cell
      // and the drawn token each hold the position, so the steps below must all use the same cell.
      board.removeCharacter(*arriving);
      board.addCharacter(*arriving, to.x, to.y);
      arriving->setGridCell(to.x, to.y);
      uses_.presenter.placeTokenOnGrid(id, to.x, to.y);
      uses_.host.zoomIn(*arriving, {});
      arriving->remove(Status::Fallen);
      uses_.presenter.setTokenLook(id, 0, 1);
      uses_.presenter.fadeToken(id, 1, kFadeInMs, kFadeInDelayMs, CameraEase::BounceOut, ended);
    });
  });
}

}  // namespace vostrel::battle
