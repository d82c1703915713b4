// The items that tend to a unit: the extinguisher, the first-aid kits, the flash powder, the eye
// drops, the medicines and the seasonal treats. Each picks its cell (or acts on the user),
// works on the unit there and completes once, also when the pick finds nothing to treat.
#include <array>
#include <string>
#include <vector>

#include "battle/skills/item_skill_kit.hpp"
#include "battle/units/skill_ids.hpp"

namespace vostrel::battle::skills {

namespace {

using namespace item;
namespace T = C::EFFECTS::TARGET;
using platform::Json;

constexpr int kExtinguisher = 100, kEyeDrops = 1800, kNauseaMedicine = 3000, kAntidote = 3500;
constexpr int kFlashPowder = 1000;
constexpr int kHoHoHo = 10010, kChicken = 10015, kReef = 10020;
constexpr int kExtinguisherRange = 2, kEyeDropsRange = 2, kAdjacent = 1;
// The factors are repeated by hand in the shown texts, 1.5 as +50% and 1.2 as +20%, so change both
// together.
constexpr double kBoostFactor = 1.5;
constexpr int kBoostTurns = 2;
constexpr double kChickenHeal = 100, kChickenAttackFactor = 1.2;
constexpr int kIronMindTurns = 3;

// A first-aid kit: a serious heal of the ally and the statuses it treats.
struct FirstAidRow {
  int itemId;
  double heal;
  std::vector<Status> treats;
};

// The rows are static because the registered entries keep their addresses. Order matters: the
// first row is the one registered with the user as its target.
const std::vector<FirstAidRow>& firstAidRows() {
  static const std::vector<FirstAidRow> kRows{
      {700, 50, {Status::Bloody, Status::Burn, Status::Sleep}},
      {710,
       50,
       {Status::Bloody, Status::Burn, Status::Sleep, Status::Blind, Status::Intoxicate,
        Status::Poison}},
      {720, 100, {Status::Bloody, Status::Burn, Status::Sleep}},
  };
  return kRows;
}

// The unit on the picked cell, handed on with the cell; a pick without a cell ends the entry.
using OnPicked = std::function<void(Cell cell, Character* unit)>;
// Both this wrapper and `next` hold `done`, and just one of them runs it. Once a cell is picked,
// `next` must complete the entry on every path, and it has to expect a null unit, as only the cell
// is checked here.
CellPicked orEnd(Completion done, OnPicked next) {
  return [done, next = std::move(next)](std::optional<Cell> cell, Character* unit) {
    if (!cell) return done();
    next(*cell, unit);
  };
}

// Works on a bare cell as well as on a unit. The order is the unit's burn, the fire on the cell,
// the text, then `done`.
void extinguish(UnitPresenter& presenter, SkillCall& call, Completion done) {
  Character* user = &call.source;
  user->selectAny(kExtinguisherRange,
                  orEnd(done, [&presenter, user, done](Cell cell, Character* unit) {
                    // Holds its own copies, so it can run directly or later as the completion of
                    // removing the burn.
                    auto douse = [&presenter, user, cell, done] {
                      user->removeBoardEffect(C::BOARD_EFFECTS::KINDS::FIRE, cell);
                      say(presenter, *user, "Extiguish", kGreen, done);
                    };
                    // The return matters: the removal runs `douse` itself, and going on would put
                    // out the cell and complete twice.
                    if (unit && unit->is(Status::Burn)) return unit->remove(Status::Burn, douse);
                    douse();
                  }));
}

// The heal is queued as an entry for the results, while the statuses are removed from the ally
// right here, with `done` handed to the removal.
void firstAid(const FirstAidRow& row, SkillCall& call, Completion done) {
  Character* user = &call.source;
  // The pick may come back after this function has returned, so pointers to the user and the
  // results are kept rather than the call.
  ActionResults* results = &call.results;
  user->selectAlly(kAdjacent, orEnd(done, [&row, results, done](Cell, Character* ally) {
                     if (!ally) return done();
                     DamageEntry heal;
                     heal.target = ally;
                     heal.kind = std::string(C::DAMAGE::KINDS::SERIOUS);
                     heal.heal = row.heal;
                     results->damageList.push_back(std::move(heal));
                     removeEach(*ally, row.treats, done);
                   }));
}

// Blinds whichever unit stands on the cell, then uncovers it if it was hiding. An empty cell ends
// the entry with nothing done.
void flashPowder(UnitPresenter& presenter, SkillCall& call, Completion done) {
  call.source.selectAny(kAdjacent, orEnd(done, [&presenter, done](Cell, Character* unit) {
                          if (!unit) return done();
                          unit->make(Status::Blind,
                                     [&presenter, unit, done](const std::optional<StatusChange>&) {
                                       // The change handed in is not looked at, so a hidden unit
                                       // loses its cover whether or not Blind was given.
                                       if (!unit->is(Status::Hide)) return done();
                                       unit->remove(Status::Hide, [&presenter, unit, done] {
                                         say(presenter, *unit, "Cover Blown", kOrange, done);
                                       });
                                     });
                        }));
}

// An ally that is not blind ends the entry without a text. The text appears over the user, not
// over the treated ally.
void eyeDrops(UnitPresenter& presenter, SkillCall& call, Completion done) {
  Character* user = &call.source;
  user->selectAlly(kEyeDropsRange, orEnd(done, [&presenter, user, done](Cell, Character* ally) {
                     if (!ally || !ally->is(Status::Blind)) return done();
                     ally->remove(Status::Blind, [&presenter, user, done] {
                       say(presenter, *user, "Eye Drops", kGreen, done);
                     });
                   }));
}

// Unlike the eye drops, this shows its text for any picked cell, even one without an ally.
void nauseaMedicine(UnitPresenter& presenter, SkillCall& call, Completion done) {
  Character* user = &call.source;
  user->selectAlly(kAdjacent, orEnd(done, [&presenter, user, done](Cell, Character* ally) {
                     auto shown = [&presenter, user, done] {
                       say(presenter, *user, "Nausea\nMedicine", kGreen, done);
                     };
                     if (!ally) return shown();
                     // There is no check for the statuses first; both are handed over, and the
                     // text follows as the completion.
                     removeEach(*ally, {Status::Dizzy, Status::Intoxicate}, shown);
                   }));
}

// Shows no text, so the presenter stays unnamed; `done` goes straight to the removal of the
// poison.
void antidote(UnitPresenter&, SkillCall& call, Completion done) {
  call.source.selectAlly(kAdjacent, orEnd(done, [done](Cell, Character* ally) {
                           if (!ally || !ally->is(Status::Poison)) return done();
                           ally->remove(Status::Poison, done);
                         }));
}

// The texts and colours are bare pointers, so they must point to storage that lasts, such as
// literals.
struct Line {
  const char* text;
  const char* color;
};
// The boost's three cheers, each followed by what it raised.
constexpr std::array<Line, 6> kHoLines{{{"Ho", kGreen},
                                        {"ATTACK\n+50%", kGreen},
                                        {"Ho", kRed},
                                        {"DEFENSE\n+50%", kRed},
                                        {"Ho", kGreen},
                                        {"SPEED\n+50%", kGreen}}};

// The lines from `at` on, one after the other over the unit, then done.
void sayInTurn(UnitPresenter& presenter, const Character& unit, std::size_t at, Completion done) {
  // Ends the recursion: starting at 0, the six lines are said at 0 to 5, and the call with 6
  // completes.
  if (at >= kHoLines.size()) return done();
  // Each line starts in the completion of the one before, so they never overlap. The unit is held
  // by reference and has to live until the last line.
  say(presenter, unit, kHoLines[at].text, kHoLines[at].color,
      [&presenter, &unit, at, done] { sayInTurn(presenter, unit, at + 1, done); });
}

// The boost is in force before the first cheer; the lines only report it.
void hoHoHo(UnitPresenter& presenter, SkillCall& call, Completion done) {
  Character& user = call.source;
  // One delta holds all three factors, so they share a single duration.
  user.makeDelta({{"attackFactor", kBoostFactor},
                  {"defenseFactor", kBoostFactor},
                  {"speedFactor", kBoostFactor},
                  {"duration", kBoostTurns}});
  sayInTurn(presenter, user, 0, std::move(done));
}

// The attack factor is given at once, whereas the heal is queued in the results. The two texts
// follow one another, and the second completes the entry.
void chicken(UnitPresenter& presenter, SkillCall& call, Completion done) {
  Character* user = &call.source;
  DamageEntry heal;  // no kind: the pipeline gives it the skill's or the user's
  heal.target = user;
  heal.heal = kChickenHeal;
  call.results.damageList.push_back(std::move(heal));
  // No duration: it lasts to the end of the mission.
  user->makeDelta({{"name", "X-Mas Chicken"}, {"attackFactor", kChickenAttackFactor}});
  say(presenter, *user, "ATTACK\n+20%", kGreen,
      [&presenter, user, done] { say(presenter, *user, "X-Mas\nChicken", kGreen, done); });
}

// The text comes first and the status is made in its completion, so the user is kept by pointer
// for that later step.
void reef(UnitPresenter& presenter, SkillCall& call, Completion done) {
  Character* user = &call.source;
  say(presenter, *user, "X-Mas\nReef", kGreen, [user, done] {
    // The callback ignores the change it is given, so the entry completes whatever became of the
    // status.
    user->make(Status::IronMind, {{"duration", kIronMindTurns}},
               [done](const std::optional<StatusChange>&) { done(); });
  });
}

}  // namespace

// A kit needs a small wrapper that binds its row; the other items are plain functions that already
// fit the handler's signature.
void addItemCareSkills(SkillTable& table, const ItemSkillServices& services) {
  registerItem(table, services, skill_ids::item(kExtinguisher), itemSpec(), extinguish);
  for (const FirstAidRow& row : firstAidRows()) {
    // The smallest kit's spec names the user as its target; its pick still chooses the ally.
    const int target = row.itemId == firstAidRows().front().itemId ? T::SELF : T::TARGET;
    // The entry keeps this pointer long after the loop, which holds because the rows are static.
    const FirstAidRow* held = &row;
    registerItem(table, services, skill_ids::item(row.itemId), itemSpec(target),
                 [held](UnitPresenter&, SkillCall& call, Completion done) {
                   firstAid(*held, call, std::move(done));
                 });
  }
  registerItem(table, services, skill_ids::item(kFlashPowder), itemSpec(), flashPowder);
  registerItem(table, services, skill_ids::item(kEyeDrops), itemSpec(), eyeDrops);
  registerItem(table, services, skill_ids::item(kNauseaMedicine), itemSpec(), nauseaMedicine);
  registerItem(table, services, skill_ids::item(kAntidote), itemSpec(), antidote);
  registerItem(table, services, skill_ids::item(kHoHoHo), itemSpec(), hoHoHo);
  registerItem(table, services, skill_ids::item(kChicken), itemSpec(), chicken);
  registerItem(table, services, skill_ids::item(kReef), itemSpec(), reef);
}

}  // namespace vostrel::battle::skills
