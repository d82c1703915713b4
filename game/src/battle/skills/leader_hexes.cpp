// The V-Skills that lay statuses on both sides: Psychic Static, Airing of Grievances, Eye of
// Providence, Party Surprise and Cute Dance. Every draw that picks an outcome is on the
// battle's rules stream.
#include <string>
#include <vector>

#include "battle/skills/leader_kit.hpp"
#include "core/random.hpp"

namespace vostrel::battle::skills {
namespace {

using leader::LeaderCourse;
using leader::Run;
namespace F = C::EFFECTS::FILTER;

// Hate made here points at one unit for three turns; Airing of Grievances and Cute Dance differ
// only in whom they name.
constexpr int kHateLevel = 10000;  // above every other reason the AI has to pick a target
constexpr int kHateTurns = 3;

// The status names the hated unit by its id, so it keeps no pointer to it.
platform::Json hateOf(const Character& hated) {
  return {{"sourceId", hated.getId()}, {"hate", kHateLevel}, {"duration", kHateTurns}};
}

// Makes the status on every target with the options it names (nothing: no status); `treated`
// once every make has reported.
using StatusPick = std::optional<std::pair<Status, platform::Json>>;
// `pick` runs once per target, in list order, before this returns. That is why it can be held by
// reference and why callers' picks may refer to locals of their own. Any draw made inside `pick`
// therefore also follows list order.
void makeOnAll(const Run& run, const std::function<StatusPick(Character& target)>& pick,
               Completion treated) {
  leader::forEachTogether(
      run->targets,
      [&pick](Character& target, Completion done) {
        auto chosen = pick(target);
        // A target without a status still has to complete, or the shared count would stay above
        // zero and `treated` would not run.
        if (!chosen) return done();
        target.make(chosen->first, std::move(chosen->second), leader::whenMade(std::move(done)));
      },
      std::move(treated));
}

constexpr int kStaticMs = 2000;

// The treatment ends with the static, not with the statuses: the makes are given no completion,
// and `treated` waits on the presenter's 2000 ms. No closing pause is set, so the skill completes
// as soon as the static is taken off.
LeaderCourse psychicStatic() {
  LeaderCourse course;
  course.name = "PSYCHIC\nSTATIC";
  course.color = "purple";
  course.cue = "playGoicciLeader";
  course.treat = [](const Run& run, Completion treated) {
    if (run->view) run->view->startTVPostEffect();
    for (Character* target : run->targets) target->make(Status::Confuse);
    // The wait belongs to the presenter and not to the view, so the skill also completes when
    // there is no view. The lambda copies `run` to keep it alive until then.
    run->presenter->endPostEffect(kStaticMs, [run, treated] {
      if (run->view) run->view->endTVPostEffect();
      treated();
    });
  };
  return course;
}

constexpr int kGrievancesClosingMs = 2500;

LeaderCourse airingOfGrievances() {
  LeaderCourse course;
  course.name = "Airing of\nGrievances";
  course.color = "purple";
  course.cue = "playToughLuck";
  // The flashes are nested: purpleWhite covers 0 to 400 ms, purple 50 to 250 ms and cyan 100 to
  // 200 ms.
  course.flashes = {{"purpleWhite", 400, 0}, {"purple", 200, 50}, {"cyan", 100, 100}};
  course.treat = [](const Run& run, Completion treated) {
    // The allies are gathered before any draw because the target list mixes both sides; a foe
    // listed first must still be able to draw the last ally.
    std::vector<Character*> allies;
    for (Character* target : run->targets) {
      // The user is left out, so the hatred is turned on somebody else on its side.
      if (target != run->user && run->allied(*target)) allies.push_back(target);
    }
    // With no ally to turn the hatred toward, nobody is made to hate.
    makeOnAll(
        run,
        [&](Character& target) -> StatusPick {
          if (run->allied(target)) return std::nullopt;
          // Each foe draws for itself, so two foes may come to hate the same ally. This takes the
          // draws in target order; reordering them would change the outcomes for a given rules
          // stream.
          const auto drawn = anyIndex(run->user->random().rules(), allies.size());
          if (!drawn) return std::nullopt;
          return std::pair{Status::Hate, hateOf(*allies[*drawn])};
        },
        std::move(treated));
  };
  course.closingMs = kGrievancesClosingMs;
  return course;
}

constexpr int kVisionUserTurns = 4;
constexpr int kVisionOtherTurns = 3;
constexpr int kProvidenceBlindTurns = 3;
constexpr int kProvidenceClosingMs = 2000;

// Both sides are targets here and `allied` splits them: foes are blinded for three turns, while
// the user's side gains two kinds of vision.
LeaderCourse eyeOfProvidence() {
  LeaderCourse course;
  course.name = "EYE OF\nPROVIDENCE";
  course.color = "purple";
  course.cue = "playAliceLeader";
  course.flashes = leader::flashPair("purple", "cyan");
  course.treat = [](const Run& run, Completion treated) {
    leader::forEachTogether(
        run->targets,
        [run](Character& target, Completion done) {
          if (!run->allied(target)) {
            target.make(Status::Blind, {{"duration", kProvidenceBlindTurns}},
                        leader::whenMade(std::move(done)));
            return;
          }
          const int turns = run->turns(target, kVisionUserTurns, kVisionOtherTurns);
          // Neither vision is waited on. `done` can be handed over just once, and here it goes to
          // the message, so an ally counts as treated when "REVEAL!" reports.
          target.make(Status::NightVision, {{"duration", turns}});
          target.make(Status::SonarVision, {{"duration", turns}});
          run->presenter->displayMessage(target.getId(), {"REVEAL!", "purple"}, std::move(done));
        },
        std::move(treated));
  };
  course.closingMs = kProvidenceClosingMs;
  return course;
}

// Party Surprise: a die of six for every target, the user's side first.
constexpr long kDieFaces = 6;
constexpr int kGiftUserTurns = 2;
constexpr int kGiftOtherTurns = 1;
constexpr double kGiftFactor = 1.25;
constexpr int kBombDamage = 100;
constexpr int kPartyClosingMs = 2500;
constexpr int kPartyFlashMs = 100;

// The same face means different things on each side. An ally gets Haste on 1 or 2, the gift on 3
// or 4, nothing on 5 and Dizzy on 6; a foe gets a status on every face. Each path must pass `done`
// on exactly once, since the caller counts these completions.
void giftOrPrank(const Run& run, Character& target, long face, Completion done) {
  // Calling this moves `done` away, so a path that uses it must return at once and not use `done`
  // again.
  auto make = [&target, &done](Status status, platform::Json options = platform::Json::object()) {
    target.make(status, std::move(options), leader::whenMade(std::move(done)));
  };
  if (run->allied(target)) {
    switch (face) {
      case 1:
      case 2:
        return make(Status::Haste);
      case 3:
      case 4:
        // The gift itself reports nothing here; the message below carries the completion. It lasts
        // two turns on the user and one on an ally.
        target.makeDelta({{"name", "Party Gift"},
                          {"attackFactor", kGiftFactor},
                          {"speedFactor", kGiftFactor},
                          {"defenseFactor", kGiftFactor},
                          {"healthFactor", kGiftFactor},
                          {"duration", run->turns(target, kGiftUserTurns, kGiftOtherTurns)}});
        return run->presenter->displayMessage(target.getId(), {"Party Gift", "green"},
                                              std::move(done));
      case 5:
        return run->presenter->displayMessage(target.getId(), {"NOTHING!", "green"},
                                              std::move(done));
      default:
        return make(Status::Dizzy);
    }
  }
  switch (face) {
    case 1:
      return make(Status::Slow);
    case 2:
      return make(Status::Confuse);
    case 3:
      return make(Status::Blind);
    case 4:
      return make(Status::Burn);
    case 5:
      return make(Status::Bomb, {{"damage", kBombDamage},
                                 {"damageKind", std::string(C::DAMAGE::KINDS::ELECTRIC)}});
    default:
      return make(Status::Dizzy);
  }
}

LeaderCourse partySurprise() {
  LeaderCourse course;
  course.name = "Party\nSurprise";
  course.color = "purple";
  course.cue = "playSprinkle";
  // Six flashes alternate: yellowDark at 0, 200 and 400 ms, purple at 50, 250 and 450 ms. At 100
  // ms each, the last ends at 550 ms.
  for (const int at : {0, 200, 400}) {
    course.flashes.push_back({"yellowDark", kPartyFlashMs, at});
    course.flashes.push_back({"purple", kPartyFlashMs, at + 50});
  }
  course.treat = [](const Run& run, Completion treated) {
    // The allies' dice are all cast before the others', each pass in list order.
    std::vector<std::pair<Character*, long>> rolls;
    // For a list of foe A, ally B, foe C the dice are cast for B, A, C. Every target falls into
    // one of the two passes, so `rolls` ends up as long as the target list.
    for (const bool friends : {true, false}) {
      for (Character* target : run->targets) {
        if (run->allied(*target) != friends) continue;
        rolls.emplace_back(target, run->user->random().rules().integer(1, kDieFaces));
      }
    }
    // The count starts at the full number, so a completion that runs at once inside the loop
    // cannot end the treatment early. It relies on at least one roll; `playLeaderSkill` finishes
    // before the treatment when there are no targets.
    auto left = std::make_shared<std::size_t>(rolls.size());
    // Outcomes are applied after the last cast, so nothing a make does can come between two dice.
    for (const auto& [target, face] : rolls) {
      giftOrPrank(run, *target, face, [left, treated] {
        if (--*left == 0) treated();
      });
    }
  };
  course.closingMs = kPartyClosingMs;
  return course;
}

constexpr int kCuteDanceClosingMs = 2000;

// Every target is made to hate the user, without a check of sides; the ENEMY filter given at
// registration is what keeps allies out.
LeaderCourse cuteDance() {
  LeaderCourse course;
  course.name = "CUTE\nDANCE";
  course.color = "purple";
  course.cue = "playKukuLeader";  // a cue without a sound of its own
  course.flashes = leader::flashPair("white", "purple");
  course.treat = [](const Run& run, Completion treated) {
    makeOnAll(
        run,
        [&run](Character&) -> StatusPick {
          return std::pair{Status::Hate, hateOf(*run->user)};
        },
        std::move(treated));
  };
  course.closingMs = kCuteDanceClosingMs;
  return course;
}

}  // namespace

// The filter must match the treatment: ENEMY for the two that treat all targets alike, NOT_OBJECT
// for the three that tell the sides apart with `allied`. The builders are passed uncalled, and
// each call of a skill builds its course anew.
void addLeaderHexes(SkillTable& table, const LeaderSkillServices& services) {
  leader::registerLeaderSkill(table, services, skill_ids::leader(LH::GOICCI), F::ENEMY,
                              psychicStatic);
  leader::registerLeaderSkill(table, services, skill_ids::leader(LH::GOICCI) + 2, F::NOT_OBJECT,
                              airingOfGrievances);
  leader::registerLeaderSkill(table, services, skill_ids::leader(LH::ALICE), F::NOT_OBJECT,
                              eyeOfProvidence);
  leader::registerLeaderSkill(table, services, skill_ids::leader(LH::NIKITA) + 2, F::NOT_OBJECT,
                              partySurprise);
  leader::registerLeaderSkill(table, services, skill_ids::leader(LH::KUKU), F::ENEMY, cuteDance);
}

}  // namespace vostrel::battle::skills
