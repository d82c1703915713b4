// The battle scene as the clean-up's host: the units and walls it walks, the unit leaving the
// board, the summons it places, and the knock-out and retirement presentations.
#include <string>
#include <utility>

#include "battle/control/mission_scene.hpp"
#include "battle/control/unit_challenge_view.hpp"
#include "battle/units/status_cues.hpp"
#include "core/defines_battle.hpp"
#include "platform/log.hpp"
#include "util/xstring.hpp"

namespace vostrel::battle {
namespace {

// Carries out what the clean-up after an action asks of the scene: taking units off the grid or to
// the side, clearing walls, placing summons and playing the departures. doCleanup hands the work
// to actionCleanup_, and the methods below change the board state or start a presentation. The
// longer presentations are chained through nested completions, so a fade-out starts once the text
// or effect before it reports its end. After exit, the operations that wait on a completion answer
// at once, so that a caller's chain still moves on.
constexpr const char* kKoText = "KO";
constexpr const char* kKoColor = "red";
constexpr const char* kKoCue = "playDimension";
constexpr double kKoAlpha = 0.5;
constexpr int kKoFadeMs = 150;
constexpr int kKoEffect = 67;
constexpr double kKoEffectScale = 0.4;
constexpr double kKoEffectSpeed = 0.5;
constexpr int kByeByeMs = 300;
constexpr int kByeByeDelayMs = 500;
constexpr const char* kLeftText = "%(name)s has left the area";

// A value without a case of its own falls past the switch to plain purple.
const char* puffColor(DropPuff colour) {
  switch (colour) {
    case DropPuff::DarkPurple: return "purpleDark";
    case DropPuff::SickGreen: return "green";
    case DropPuff::PalePurple: return "purpleWhite";
  }
  return "purple";
}

}  // namespace

void MissionScene::doCleanup(Character& unit, Character* target, ActionResults& results,
                             Completion done) {
  if (afterExit("doCleanup")) return done();
  step("doCleanup");
  actionCleanup_.doCleanup(unit, target, results, whileRunning(std::move(done)));
}

// The pointers are borrowed: the effects stay owned by the scene. Because the list is a copy, a
// caller can clear walls while walking it; a cleared wall moves to fading_ and lives there until
// its fade has ended.
std::vector<LiveBoardEffect*> MissionScene::getWalls() const {
  std::vector<LiveBoardEffect*> walls;
  for (const auto& effect : effects_.effects()) {
    if (effect->record().effectsKind == C::BOARD_EFFECTS::KINDS::WALL) {
      walls.push_back(effect.get());
    }
  }
  return walls;
}

bool MissionScene::isOnSide(const Character& unit) const {
  return board_ && board_->isCharacterOnSide(unit);
}

int MissionScene::gridWidth() const { return board_ ? board_->info().width : 0; }

// The first unit plays no part. The view of the knocked-out unit is a temporary that lives until
// this call returns.
void MissionScene::unlockEnemyKOAchievement(const Character&, const Character& knockedOut) {
  challenge().unlockEnemyKOAchievement(UnitChallengeView(knockedOut));
}

// The unit has to leave first, so that the grid update already sees the cell without it.
void MissionScene::freeCell(Character& unit) {
  unit.removeFromGrid();
  if (grid_) grid_->updateGrid();
}

// The refresh comes second so that it runs with the unit already on the side.
void MissionScene::putOnSide(Character& unit) {
  if (board_) board_->addCharacterToSide(unit);
  refreshCharacters();
}

// Removes the drawing alone; the unit's place on the grid or the side is not touched here.
void MissionScene::removeDrawnToken(Character& unit) {
  if (uses_.units) uses_.units->presenter.removeToken(unit.getId(), {});
}

// The unit gives up its cell before the fade starts, so its token is still visible for ms while
// the unit no longer stands there. After exit neither happens.
void MissionScene::fadeOutHero(Character& unit, int ms, Completion done) {
  if (afterExit("fadeOutHero")) return done();
  unit.removeFromGrid();
  uses_.presenter.fadeToken(unit.getId(), 0, ms, 0, CameraEase::BounceOut, std::move(done));
}

// Limited to the wall kind, so other effects on the cell stay.
void MissionScene::clearWall(int i, int j, Completion done) {
  clearBoardEffectAtPosition(i, j, C::BOARD_EFFECTS::KINDS::WALL, std::move(done));
}

// The knock-out: "KO", the cue, the half fade and the effect over the unit, then its fade-out.
// An object only fades out.
void MissionScene::renderDeath(Character&, Character& target, Completion done) {
  if (afterExit("renderDeath")) return done();
  step("renderDeath " + std::to_string(target.getId()));
  // A presenter that draws knock-outs itself takes over the whole sequence, including the
  // completion.
  if (uses_.presenter.drawsKnockOuts()) return uses_.presenter.knockOut(target, whileRunning(std::move(done)));
  // The callbacks keep the id instead of the unit, so they do not depend on the reference once
  // this call has returned.
  const int id = target.getId();
  // Takes over done by move and hands it on, so it is good for one run. The fade waits 500 ms and
  // lasts 300 ms, ending about 800 ms after it is asked for.
  auto byeBye = [this, id, done = std::move(done)]() mutable {
    if (exited_) return done();
    uses_.presenter.fadeToken(id, 0, kByeByeMs, kByeByeDelayMs, CameraEase::QuadOut,
                              std::move(done));
  };
  if (target.isObject() || !uses_.units) return byeBye();
  UnitPresenter& shown = uses_.units->presenter;
  shown.displayMessage(id, TextCue{.text = kKoText, .color = kKoColor}, {});
  uses_.host.playCue(kKoCue);
  // Message, cue and half fade run side by side with nothing waiting on them; the effect's
  // completion alone starts the final fade.
  uses_.presenter.fadeToken(id, kKoAlpha, kKoFadeMs, 0, CameraEase::QuadOut, {});
  const EffectCue effect{.effect = kKoEffect,
                         .color = flags_.isDark != 0 ? "white" : "black",
                         .speed = kKoEffectSpeed,
                         .scaleX = kKoEffectScale,
                         .scaleY = kKoEffectScale};
  shown.displayEffect(id, effect, std::move(byeBye));
}

// Leaving the board: the camera on the unit, its parting line, then its fade-out.
void MissionScene::renderRetire(Character& unit, Completion done) {
  if (afterExit("renderRetire")) return done();
  step("renderRetire " + std::to_string(unit.getId()));
  if (uses_.presenter.drawsKnockOuts()) return uses_.presenter.retire(unit, whileRunning(std::move(done)));
  const int id = unit.getId();
  // The same closing fade as in renderDeath, with exit checked again because it runs after the
  // camera and the bubble.
  auto byeBye = [this, id, done = std::move(done)]() mutable {
    if (exited_) return done();
    uses_.presenter.fadeToken(id, 0, kByeByeMs, kByeByeDelayMs, CameraEase::QuadOut,
                              std::move(done));
  };
  std::string line;
  // For an illusion the line stays empty, which further down means no bubble.
  if (!unit.is(Status::Illusion)) {
    const StatusMap::Record* escape = unit.state().statusEffects.find(Status::Escape);
    const platform::Json message = escape ? escape->value("message", platform::Json()) : nullptr;
    // The escape status may bring its own message; a missing status, a missing message or one that
    // is not a string gives the standard text.
    const std::string text = message.is_string() ? message.get<std::string>() : kLeftText;
    // The host's text lookup gets the template with its placeholder, and the name goes in
    // afterwards. If the lookup returns the standard text unchanged, a unit named Rook gives "Rook
    // has left the area".
    line = xstring::interpolate(uses_.host.text(text), {{"name", unit.state().name}});
  }
  zoomIn(&unit, [this, id, line, byeBye = std::move(byeBye)]() mutable {
    if (line.empty() || !uses_.units || exited_) return byeBye();
    uses_.units->presenter.bubbleText(id, line, std::move(byeBye));
  });
}

// The puff's look comes with the battle's effect sheets; headless runs see it as a step.
void MissionScene::smokePuff(Character& over, DropPuff colour) {
  if (exited_) return;
  // Unit 12 with SickGreen is recorded as "smokePuff 12 green".
  step("smokePuff " + std::to_string(over.getId()) + " " + puffColor(colour));
}

void MissionScene::flashWhite(int ms) {
  if (exited_) return;
  uses_.presenter.flash(kWhite, ms, ms, {});
}

void MissionScene::zoomToCell(Cell cell, Completion done) {
  zoomIn(std::optional<Cell>(cell), std::move(done));
}

// Reports the cell where the token really stands, which need not be the one asked for. A unit is
// looked at before an effect, and nullopt means that neither came of the spec.
void MissionScene::placeSummon(const platform::Json& spec, Cell cell, TokenCell placed) {
  if (afterExit("placeSummon")) return placed(std::nullopt);
  const std::optional<int> id =
      addToken(spec, cell, [placed](Character* unit, LiveBoardEffect* effect) {
        if (unit) return placed(unit->getCell());
        if (effect) return placed(Cell{effect->record().i, effect->record().j});
        placed(std::nullopt);
      });
  if (!id) platform::print("WARN", "mission", "summon not placed", spec.dump());
}

}  // namespace vostrel::battle
