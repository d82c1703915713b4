/*
 * Runs the attack mini-game's screen around a MinigamePlay, which decides everything about the
 * play and queues reports. Creation fills start_ and most of setup_, and entry adds the blades and
 * makes play_; these two optionals gate the later calls, so an opening that found no battle stays
 * inert. Frames and touches go into the play first, and drawReports then hands its queue to the
 * looks. The PlayEnded report starts the closing chain of banner, panel, optional story, closing
 * steps and close(), which answers the opener. Leaving the screen drops the play and undoes the
 * changes to music and toucher.
 */
#include "overlays/battle/minigame/minigame_overlay.hpp"

#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "battle/view/unit_pictures.hpp"
#include "overlays/battle/story_telling.hpp"
#include "overlays/battle/unit_shields.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"

namespace vostrel::overlays {
namespace {

// The sphere pictures come this long after entry, once the field and the blades stand.
constexpr double kSpheresAfterMs = 250;

// The once-only story bits after play: the first after the attack's tutorial has been seen,
// the second after an Excellent once the leader skill's has.
constexpr const char* kAttackSeenTutorial = "rules:attack:02";
constexpr const char* kFirstPlayTutorial = "rules:minigame:10";
constexpr const char* kFirstPlayStory = "missionMinigame:10";
constexpr const char* kLeaderSkillSeenTutorial = "mission:leaderSkill:01";
constexpr const char* kExcellentTutorial = "rules:minigame:20";
constexpr const char* kExcellentStory = "missionMinigame:20";

// The switch names each phase and has no default; a value outside the enum falls through to
// Cancelled, which the play handles like a lift.
FingerPhase fingerPhase(platform::TouchPhase phase) {
  switch (phase) {
    case platform::TouchPhase::Began: return FingerPhase::Began;
    case platform::TouchPhase::Moved: return FingerPhase::Moved;
    case platform::TouchPhase::Ended: return FingerPhase::Ended;
    case platform::TouchPhase::Cancelled: return FingerPhase::Cancelled;
  }
  return FingerPhase::Cancelled;
}

// The hero's attack skills as the play takes them: a row of rank 0 or below is locked, and the
// self-conditions are asked only of a learned one.
std::vector<ComboSkill> comboSkills(const OverlayUnit& hero) {
  std::vector<ComboSkill> skills;
  // Locked skills are kept in the list, so an index here is the slot number that the rows and the
  // combo tracker share.
  for (const AttackSkillView& skill : hero.getAttackSkills()) {
    skills.push_back({.id = skill.id,
                      .rank = skill.rank,
                      .name = skill.name,
                      .combo = skill.combo,
                      .usable = skill.rank > 0 && hero.selfConditionsHold(skill.id)});
  }
  return skills;
}

}  // namespace

// The base class is built before uses_, so the collector is read from uses before the move empties
// it.
MinigameOverlay::MinigameOverlay(MinigameUses uses)
    : FullScreenOverlay(
          nav::FullScreenOptions{.collector = uses.context.collector, .heavyEffects = true}),
      uses_(std::move(uses)) {}

MinigameOverlay::~MinigameOverlay() = default;

void MinigameOverlay::createScene(const platform::SceneParams&) {
  Game* opener = game();
  const OverlayParamsRef& record = overlayParams();
  if (!opener || !record) return;
  // Set before anything below can fail, so that exitScene restores the music even when no battle
  // was found.
  created_ = true;
  params_ = battle::ActionMenuParams::fromJson(record->data);
  if (!params_) platform::print("WARN", kMinigameName, "opened without its units");
  std::unique_ptr<MissionView> view = openBattleView(
      *opener, uses_.view,
      battle::PictureContext{.assets = assets(), .tweens = runtime().tweens(),
                             .cosmetic = uses_.context.random});
  // The order matters: hero() reads the first unit and target() the second. Without parameters
  // both ids are 0 and the opening still goes ahead.
  const std::vector<int> ids =
      params_ ? std::vector<int>{params_->character, params_->target} : std::vector<int>{0, 0};
  start_ = startBattleOverlay(*opener, kMinigameName, std::move(view), ids);
  // built() stays false from here, so enterScene makes no play and frames and touches do nothing.
  if (!start_) return;

  // The blades are still missing; enterScene adds them just before the play is made.
  setup_ = MinigameSetup{
      .minigameSeconds = hero().getMinigameTime(),
      .noClock = (params_ && params_->isTutorial.value_or(false)) || uses_.noTimeSwitch,
      .amnesia = hero().isAmnesia(),
      .intoxicated = hero().isIntoxicate(),
      .totalBoosts = hero().combatExtra(&target()).totalBoosts,
      .skills = comboSkills(hero()),
  };
  opener->setToucherOff(true);
  toucherOff_ = true;
  field_.build();
}

void MinigameOverlay::enterScene(const platform::SceneParams&) {
  // A second entry with a play already running must not replace it.
  if (!built() || play_) return;
  // The blades draw from the generator before the spheres do.
  fillShieldList(target());
  // The play's constructor reads the blades from setup_, so they have to be in place before it is
  // emplaced.
  setup_.blades = bladesOf(target(), random(), brokenShieldCount(target()));
  play_.emplace(setup_, random());
  blades_.build();
  startTimer(kSpheresAfterMs, [this](const platform::TimerEvent&) { spheres_.build(); });
  intro_.run([this] { startPlay(); });
}

// Called when the intro is done. The screen may have been left by then, which resets play_, hence
// the check.
void MinigameOverlay::startPlay() {
  if (!play_) return;
  play_->start();
  field_.startRays(play_->maxTime());
  intro_.removeHelp();
}

void MinigameOverlay::enterFrame(const platform::FrameEvent& event) {
  if (!play_) return;
  // Sway is fed in before the frame so that hits are tested where the pictures are. Until the
  // pictures are shown, or when one has no place, the sphere keeps its last position.
  if (setup_.intoxicated && spheres_.shown()) {
    for (std::size_t i = 0; i < play_->spheres().size(); ++i) {
      if (const auto at = spheres_.placeOf(i)) play_->moveSphere(i, *at);
    }
  }
  // Read before the frame so that the frame that ends play still draws the clock. With 10 ms left
  // and a delta of 16 the time becomes 0, play stops, and the clock is shown once more at 0.
  const bool wasPlaying = play_->playing();
  play_->frame(event.deltaMs);
  blades_.frame();
  if (wasPlaying && !play_->noClock()) field_.showClock(play_->time(), play_->maxTime());
  drawReports();
}

void MinigameOverlay::touch(const platform::TouchEvent& event) {
  if (!play_) return;
  // Touches before the start are dropped; after the end they reach the closing steps, but only
  // once those have begun.
  if (!play_->playing()) {
    if (closing_.begun()) closing_.touch(event.phase);
    return;
  }
  // The sphere's own touch: a finger landing on or moving over its picture takes it.
  for (const std::size_t i : spheres_.under(event.x, event.y)) play_->touchSphere(i);
  // Goes after the picture touches: a finger lifted over an untaken sphere takes it first, so the
  // lift then ends play instead of just clearing the path.
  play_->touch(fingerPhase(event.phase), event.x, event.y);
  drawReports();
}

void MinigameOverlay::drawReports() {
  if (!play_) return;
  // The drain empties the queue into a list of its own, so a report queued while drawing would
  // wait for the next call.
  for (const PlayEvent& report : play_->drainEvents()) {
    // A report type without a branch here is silently ignored, so a new one needs its own.
    std::visit(
        [this](const auto& r) {
          using Report = std::decay_t<decltype(r)>;
          if constexpr (std::is_same_v<Report, PointAppended>) {
            path_.appended(r);
          } else if constexpr (std::is_same_v<Report, PathCleared>) {
            path_.cleared();
          } else if constexpr (std::is_same_v<Report, SphereTaken>) {
            if (r.pulse) path_.pulseSpark();
            spheres_.taken(r);
            sound(r);
          } else if constexpr (std::is_same_v<Report, TrackerProgress>) {
            field_.showProgress(r);
          } else if constexpr (std::is_same_v<Report, BladeHit>) {
            blades_.hit(r);
          } else if constexpr (std::is_same_v<Report, PlayEnded>) {
            ended(r);
          }
        },
        report);
  }
}

void MinigameOverlay::sound(const SphereTaken& taken) {
  dorvex::CueOptions options{.position = {taken.pan, 0, 0}};
  // Only the Touch cue climbs with the chain, for example to 1.25 at a chain of 4; the others keep
  // the default pitch.
  if (taken.cue == BoostCue::Touch) options.pitch = taken.pitch;
  audio().play(cueName(taken.cue), std::move(options));
}

void MinigameOverlay::ended(const PlayEnded& ended) {
  banner_.show(ended);
  path_.ended();
  field_.fadeTime();
  field_.dimRows(ended.dimmed);
  if (!ended.miss) {
    // These steps run back to front: sphere strip, skill rows if a skill was used, then the panel,
    // with the banner raised last to stay on top.
    if (platform::Group* strip = spheres_.stripGroup()) view().insert(*strip);
    if (!play_->skillCombos().used().empty()) field_.raiseSkillList();
    panel_.show(ended, *play_);
  }
  banner_.toFront();
  tellEndStory(ended, [this] { closing_.begin([this] { close(); }); });
}

void MinigameOverlay::tellEndStory(const PlayEnded& ended, std::function<void()> then) {
  Game* opener = game();
  if (!opener || !start_) return then();
  const char* key = nullptr;
  // The order of the tests counts: the once-only mark is not asked for until the earlier tutorial
  // has been seen. When this branch wins, the Excellent story is not asked for and stays available
  // for a later play.
  if (!opener->needsTutorial(kAttackSeenTutorial) && opener->doOnceTutorial(kFirstPlayTutorial)) {
    key = kFirstPlayStory;
  } else if (ended.reason == EndReason::Excellent && !opener->needsTutorial(kLeaderSkillSeenTutorial) &&
             opener->doOnceTutorial(kExcellentTutorial)) {
    key = kExcellentStory;
  }
  if (!key) return then();
  tellStory(StoryTeller{.game = opener, .ui = &ui(), .effects = &effects(), .kit = uses_.kit,
                        .visit = watch()},
            hero().charId(), false, {key}, std::move(then));
}

void MinigameOverlay::doCancel() {
  if (closing_.begun()) closing_.lift();
}

void MinigameOverlay::close() {
  Game* opener = game();
  if (!opener || answered_ || !play_) return;
  // Set before the answer goes out, so that a repeated call can't answer twice.
  answered_ = true;
  opener->fadeOverlay(
      OverlayResult{.values = platform::Json::array({play_->record()}), .context = {}});
}

void MinigameOverlay::exitScene() {
  // The attack menu left the music lowered for the play.
  if (created_) audio().unmuffleMusic();
  created_ = false;
  // Only undone if createScene turned it off.
  if (toucherOff_) uses_.context.game.setToucherOff(false);
  toucherOff_ = false;
  // From here play() gives null, and late callbacks such as startPlay stop at their check.
  play_.reset();
}

void registerMinigame(nav::ScreenRegistry& screens, const MinigameUses& uses) {
  // The factory holds its own copy of uses and gives each opening a new overlay.
  screens.add(kMinigameName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<MinigameOverlay>(uses); });
}

}  // namespace vostrel::overlays
