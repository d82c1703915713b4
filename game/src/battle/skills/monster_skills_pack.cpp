// The tequila and Mictlan group: drinks that daze, a curse that stays, a coyote's feast and
// the feathered serpent's glory.
#include <array>
#include <string_view>

#include "battle/skills/monster_skill_kit.hpp"

namespace vostrel::battle::skills::monster {
namespace {

constexpr double kSunriseRatio = 0.2;
constexpr int kCurseEffect = 67;
constexpr double kCurseScale = 0.4, kCurseSpeed = 0.5, kCurseAlpha = 0.7;
constexpr int kFeastBurst = 50, kFeastSlash = 14, kFeastBite = 51;
constexpr int kBiteAfterMs = 600;
constexpr double kCoyotlHeal = 30;
// A new flash starts every 100 ms but lasts 200 ms (100 in, 100 out), so each overlaps the next.
// With seven colours the last one starts at 600 ms and is over at about 800 ms.
constexpr int kFlashEveryMs = 100, kFlashHalfMs = 100;
constexpr std::array<std::string_view, 7> kGloryFlashes{"red",  "orange", "yellowDark", "green",
                                                        "cyan", "purple", "pink"};

// Two drinks make the full effect: the first leaves the target Dizzy, and one taken while Dizzy
// gives Intoxicate instead. The ordinary hit stands in both cases.
void tequilaShot(const Run& run, Completion done) {
  say(*run, *run->source, run->shows(), colorOf("poison"), [run, done] {
    sound(*run, "playLiquid");
    Character& target = *run->target;
    // Read inside the callback, so the choice follows the target's status after the text, not at
    // the start of the skill.
    const Status drink = target.is(Status::Dizzy) ? Status::Intoxicate : Status::Dizzy;
    makeStatus(target, drink, {}, done);
  });
}

// Works on the Undead alone; for other targets the skill ends here and adds nothing to the
// results. The ratio entry is recorded before the status, and done waits for the status.
void tequilaSunrise(const Run& run, Completion done) {
  if (!run->target->is(Status::Undead)) return done();
  say(*run, *run->source, run->shows(), colorOf("poison"), [run, done] {
    appendRatio(*run->results, *run->target, kSunriseRatio);
    makeStatus(*run->target, Status::Sunstruck, {}, done);
  });
}

void seeYouInMictlan(const Run& run, Completion done) {
  if (run->target->is(Status::Curse)) return done();
  say(*run, *run->source, run->shows(), "purpleDark", [run, done] {
    // A dark veil, drawn plainly and see-through rather than lit.
    playFx(*run, *run->target,
           {.id = kCurseEffect, .color = "purpleDark", .scaleX = kCurseScale,
            .scaleY = kCurseScale, .speed = kCurseSpeed, .alpha = kCurseAlpha,
            .blendMode = "normal"},
           [run, done] {
             // The duration is the boolean false rather than a number of turns, so code that reads
             // this option must not assume an integer.
             makeStatus(*run->target, Status::Curse, {{"duration", false}}, done);
           });
  });
}

// The burst and the slash start together and nobody waits for them; the 600 ms timer sets the
// bite, and the bite's own completion records the lunge and the heal before it ends the skill.
void coyotlFeast(const Run& run, Completion done) {
  announce(*run, *run->source, run->shows(), "red", [run, done] {
    Character& target = *run->target;
    const auto from = run->source->getCell(), to = target.getCell();
    // Picks the side the slash is drawn from by flipping scaleY. A source at x 5 and a target at x
    // 3 give true and 0.6; the same column, or a missing cell on either side, gives false and
    // -0.6.
    const bool fromRight = from && to && from->x > to->x;
    playFx(*run, target, {.id = kFeastBurst, .color = "red", .scaleX = 0.75, .scaleY = 0.75});
    playFx(*run, target,
           {.id = kFeastSlash, .color = "red", .scaleX = 0.4, .scaleY = fromRight ? 0.6 : -0.6,
            .speed = 0.8, .rotation = -90});
    wait(*run, kBiteAfterMs, [run, done] {
      sound(*run, "playBite");
      playFx(*run, *run->target, {.id = kFeastBite, .color = "red", .scaleX = 0.3, .scaleY = 0.5},
             [run, done] {
               // The drag goes into the results before the heal, and both must be there before
               // done hands control back.
               lungeAndDrag(*run);
               appendHeal(*run->results, *run->source, kCoyotlHeal);
               done();
             });
    });
  });
}

// Staged only: the flanked serpent's allies and targets come on stage and go.
void flankedPause(const Run&, Completion done) { done(); }

void coatlGlory(const Run& run, Completion done) {
  cancelHit(*run->results);
  announce(*run, *run->source, run->shows(), "purpleWhite", [run, done] {
    sound(*run, "playAliceLeader");
    // All seven waits are set up in this one pass, at 0, 100 and so on up to 600 ms, so the
    // flashes are spaced by their delays and not chained to one another.
    for (std::size_t n = 0; n < kGloryFlashes.size(); ++n) {
      const bool last = n + 1 == kGloryFlashes.size();
      // An owned string, captured by copy below, because the timer fires after this pass of the
      // loop has ended.
      const std::string color(kGloryFlashes[n]);
      wait(*run, static_cast<int>(n) * kFlashEveryMs, [run, done, color, last] {
        // Stays empty for the first six flashes; the seventh alone carries the rest of the skill,
        // so the statuses are given once and done is called once.
        Completion after;
        if (last) {
          after = [run, done] {
            // Nested so that the Blind pass starts when the Dizzy pass has completed, and done
            // follows the second.
            manyMakeStatus(Status::Dizzy, run->target, run->list, {}, [run, done] {
              manyMakeStatus(Status::Blind, run->target, run->list, {}, done);
            });
          };
        }
        run->presenter->fadeInOut(color, kFlashHalfMs, kFlashHalfMs, std::move(after));
      });
    }
  });
}

}  // namespace

void addPackSkills(MonsterRegistrar& registrar) {
  registrar.add(10751, tequilaShot);
  registrar.add(10752, tequilaSunrise);
  registrar.add(11292, seeYouInMictlan);
  registrar.add(11301, coyotlFeast);
  registrar.add(11302, flankedPause);
  registrar.add(11310, coatlGlory);
}

}  // namespace vostrel::battle::skills::monster
