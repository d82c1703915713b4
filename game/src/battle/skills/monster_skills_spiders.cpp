// The spiders: a web that holds its prey for good, and the three bites that feed only on
// held prey.
#include "battle/skills/monster_kit_shake.hpp"
#include "battle/skills/monster_skill_kit.hpp"

namespace vostrel::battle::skills::monster {
namespace {

namespace K = C::DAMAGE::KINDS;
constexpr int kWebFlightMs = 400;
constexpr double kWebTurn = 160;
constexpr int kLateImmovableMs = 2000;

void web(const Run& run, Completion done) {
  if (run->target->is(Status::Hold)) return done();
  cancelHit(*run->results);
  say(*run, *run->source, run->shows(), "white", [run, done] {
    sound(*run, "playSpiderWeb");
    run->presenter->displayProjectile(
        run->source->getId(), run->target->getId(),
        {.image = "web", .turnDegrees = kWebTurn, .ms = kWebFlightMs}, {});
    // No holder: the web does not let go when the spider leaves, only a removal ends it.
    makeStatus(*run->target, Status::Hold, {{"duration", false}}, done);
  });
}

// The three bites share their course: the hit becomes the bite's own entry, the spider calls
// out the bite, then the bite's statuses follow one after the other.
using AfterBite = void (*)(const Run& run, Completion done);

void bite(const Run& run, std::optional<std::string_view> kind, std::string_view color,
          AfterBite after, Completion done) {
  if (!run->target->is(Status::Hold)) return done();
  cancelHit(*run->results);
  appendDamage(*run->results, *run->target, run->hitDamage(), kind);
  say(*run, *run->source, run->shows(), color, [run, after, done] { after(run, done); });
}

// The spider backs off a cell and drags its prey after it; an immovable prey says so late,
// while the stun already shows.
void paralyzeAfter(const Run& run, Completion done) {
  Character& target = *run->target;
  std::optional<Interactions> drag =
      forcedInteraction(*run->source, Interaction::Drag, target, run->source->getCell());
  if (!drag) {
    const int targetId = target.getId();
    UnitPresenter* presenter = run->presenter;
    wait(*run, kLateImmovableMs,
         [presenter, targetId] { presenter->displayMessage(targetId, {"Immovable", "red"}, {}); });
  }
  appendShake(*run->results, target, std::move(drag));
  makeStatus(target, Status::Stun, {{"damageKind", std::string(K::ORGANIC)}}, done);
}

void poisonAfter(const Run& run, Completion done) {
  makeStatus(*run->target, Status::Stun, {},
             [run, done] { makeStatus(*run->target, Status::Poison, {}, done); });
}

void frostAfter(const Run& run, Completion done) {
  makeStatus(*run->target, Status::Cold, {}, [run, done] {
    makeStatus(*run->target, Status::Poison, {{"damageKind", std::string(K::ICE)}}, done);
  });
}

void paralyzeBite(const Run& run, Completion done) {
  bite(run, std::nullopt, "yellow", paralyzeAfter, std::move(done));
}
void poisonBite(const Run& run, Completion done) {
  bite(run, std::nullopt, "purple", poisonAfter, std::move(done));
}
// Gathered over the spider's range, but it bites its own target alone.
void frostBite(const Run& run, Completion done) {
  bite(run, K::ICE, "cyan", frostAfter, std::move(done));
}

}  // namespace

void addSpiderSkills(MonsterRegistrar& registrar) {
  registrar.add(10450, web);
  registrar.add(10451, paralyzeBite);
  registrar.add(10461, poisonBite);
  registrar.add(10471, frostBite);
}

}  // namespace vostrel::battle::skills::monster
