// The seven interactions with a neighbouring unit or object. Each tests whether it is still
// allowed, announces itself and plans the token moves as a damage entry, which the battle
// carries out when the entry is resolved; a door is opened or closed at once instead.
#include <optional>

#include "battle/skills/basic_skills.hpp"
#include "battle/units/character.hpp"
#include "util/util_tables.hpp"

namespace vostrel::battle::skills {

namespace {

namespace T = C::EFFECTS::TARGET;
constexpr const char* kYellow = "yellow";

enum class Shown { OverSource, OverTarget };
// Where the acting unit lunges before the moves are shown.
enum class Shake { None, TargetCell, TargetCellOnCrash };

// One interaction as data, so that interact can serve six of the seven. `allowed` and `plan` are
// plain function pointers, hence the lambdas in the table cannot capture and get all they need as
// arguments.
struct InteractionRow {
  int id;
  const char* message;
  Shown over;
  bool (*allowed)(const Character& source, const Character& target, Cell from);
  Interactions (*plan)(Character& source, Character& target, Cell from);
  Shake shake;
  bool wakes;
};

// Swap and Swing take the cell to fit the common signature but ignore it. Drag and Swap have
// `wakes` false, so a sleeping target stays asleep through them.
constexpr std::array<InteractionRow, 6> kRows{{
    {C::SKILLS::PUSH, "Push", Shown::OverSource,
     [](const Character& s, const Character& t, Cell c) { return s.canPush(t, c.x, c.y); },
     [](Character& s, Character& t, Cell c) { return s.doPush(t, c.x, c.y); }, Shake::TargetCell,
     true},
    {C::SKILLS::RUSH, "Rush", Shown::OverSource,
     [](const Character& s, const Character& t, Cell c) { return s.canRush(t, c.x, c.y); },
     [](Character& s, Character& t, Cell c) { return s.doRush(t, c.x, c.y); },
     Shake::TargetCellOnCrash, true},
    {C::SKILLS::PULL, "Pull", Shown::OverTarget,
     [](const Character& s, const Character& t, Cell c) { return s.canPull(t, c.x, c.y); },
     [](Character& s, Character& t, Cell c) { return s.doPull(t, c.x, c.y); }, Shake::TargetCell,
     true},
    {C::SKILLS::DRAG, "Drag", Shown::OverTarget,
     [](const Character& s, const Character& t, Cell c) { return s.canDrag(t, c.x, c.y); },
     [](Character& s, Character& t, Cell c) { return s.doDrag(t, c.x, c.y); }, Shake::None, false},
    {C::SKILLS::SWAP, "Swap", Shown::OverTarget,
     [](const Character& s, const Character& t, Cell) { return s.canSwap(t); },
     [](Character& s, Character& t, Cell) { return s.doSwap(t); }, Shake::None, false},
    {C::SKILLS::SWING, "Throw", Shown::OverTarget,
     [](const Character& s, const Character& t, Cell) { return s.canSwing(t); },
     [](Character& s, Character& t, Cell) { return s.doSwing(t); }, Shake::None, true},
}};

// Chooses the cell to lunge at, or none. A rush lunges if its first planned move has an
// occupiedPosition; a push or pull does so whatever the plan holds.
std::optional<Cell> shakeAt(Shake shake, Cell targetCell, const Interactions& moves) {
  switch (shake) {
    case Shake::None: return std::nullopt;
    case Shake::TargetCell: return targetCell;
    case Shake::TargetCellOnCrash:
      // The test for an empty plan must come first, since front() on an empty list is undefined.
      if (!moves.empty() && moves.front().occupiedPosition) return targetCell;
      return std::nullopt;
  }
  return std::nullopt;
}

// Checks permission before the banner and plans the moves after it, so a refused interaction shows
// nothing and leaves no entry in the results.
void interact(UnitPresenter& presenter, const InteractionRow& row, SkillCall& call,
              Completion done) {
  Character& source = call.source;
  Character* target = call.target;
  const std::optional<Cell> from = source.getCell();
  const std::optional<Cell> targetCell = target ? target->getCell() : std::nullopt;
  // The order matters: `allowed` dereferences the target and the cell, so it runs after the tests
  // for both. A unit without a cell ends the skill here.
  if (!target || !from || !targetCell || !row.allowed(source, *target, *from)) return done();
  Character* over = row.over == Shown::OverSource ? &source : target;
  // The results record outlives the action's skills; the units outlive the battle's actions.
  ActionResults* results = &call.results;
  Character* acting = &source;
  // Both cells are copied into the callback, so the plan starts from the positions that were
  // checked, not from ones read again after the banner.
  presenter.displayBanner(
      over->getId(), {row.message, kYellow},
      [&row, results, acting, target, from = *from, cell = *targetCell, done = std::move(done)] {
        DamageEntry entry;
        entry.target = target;
        entry.interaction = row.plan(*acting, *target, from);
        // Reads the plan stored just above, so `interaction` has to be set first.
        entry.shakePosition = shakeAt(row.shake, cell, *entry.interaction);
        results->damageList.push_back(std::move(entry));
        // Happens as soon as the entry is queued, before the battle carries out the moves.
        if (row.wakes) target->remove(Status::Sleep);
        done();
      });
}

// A door within reach opens, or closes when it is open; no unit moves.
void use(UnitPresenter& presenter, SkillCall& call, Completion done) {
  Character& source = call.source;
  Character* door = call.target;
  if (!door || !source.canOpen(*door)) return done();
  Character* acting = &source;
  // The label names what is about to happen, so a door that is open shows "close". It is chosen
  // before the banner, while doOpen runs after it.
  presenter.displayBanner(
      door->getId(), {door->isOpen() ? "close" : "open", kYellow},
      [acting, door, done = std::move(done)]() mutable { acting->doOpen(*door, std::move(done)); });
}

}  // namespace

// The six rows share interact, and USE is registered apart because it plans no moves. Capturing
// `row` by reference holds because kRows has static storage; the presenter is held by address and
// must outlive the table.
void addInteractions(SkillTable& table, const BasicSkillServices& services) {
  UnitPresenter* presenter = &services.presenter;
  const platform::Json spec = SkillSpec::plain(T::TARGET).toJson();
  for (const InteractionRow& row : kRows) {
    util::registerOnce(table, row.id,
                       SkillEntry{spec, [presenter, &row](SkillCall& call, Completion done) {
                                    interact(*presenter, row, call, std::move(done));
                                  }});
  }
  util::registerOnce(table, C::SKILLS::USE,
                     SkillEntry{spec, [presenter](SkillCall& call, Completion done) {
                                  use(*presenter, call, std::move(done));
                                }});
}

}  // namespace vostrel::battle::skills
