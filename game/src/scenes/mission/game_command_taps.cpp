/*
 * Turns the player's taps into commands of the waiting hero. A tap is answered while a battle is
 * running, the AI is off and the battle waits for that very hero. Performing the action builds a
 * situation and menus, which flows_ keeps alive while the command flow uses them, and ending it
 * hands the chosen cell and action to the battle.
 */
#include "scenes/mission/game_command_taps.hpp"

#include <utility>

// After the flow's header: the battle scene's own ActionDone (the pipeline's) would otherwise
// stand for the grid's in the flow's declaration.
#include "battle/control/mission_scene.hpp"
#include "scenes/mission/hero_command_situation.hpp"

namespace vostrel::scenes {

battle::MissionScene* GameCommandTaps::scene() const {
  battle::MissionScene* battle = uses_.battle ? uses_.battle() : nullptr;
  return battle && !battle->exited() ? battle : nullptr;
}

bool GameCommandTaps::answers(const battle::Character& hero) const {
  const battle::MissionScene* battle = scene();
  return !uses_.heroAi && battle && battle->waitingHero() == &hero;
}

void GameCommandTaps::performAction(battle::LiveGridUnit& hero, GridUnit& target, ActionDone done) {
  std::unique_ptr<battle::CommandMenus> menus = uses_.menus ? uses_.menus(hero) : nullptr;
  if (!menus) return done(std::nullopt, ActionInfo{{"action", "none"}});
  // Answered flows are dropped at the next command and not in the callback below, which may be
  // running inside the very menus it would destroy.
  std::erase_if(flows_, [](const std::unique_ptr<Flow>& flow) { return flow->answered; });
  // A drag moved the hero's stand-in before the tap: the command is made from there.
  const GridCell* cell = hero.cell();
  const std::optional<Cell> standing =
      cell ? std::optional<Cell>(Cell{cell->i, cell->j}) : std::nullopt;
  Game& game = uses_.game;
  auto flow = std::make_unique<Flow>(Flow{
      .situation = std::make_unique<HeroCommandSituation>(HeroCommandSituationUses{
          .hero = hero.character(),
          .standing = standing,
          .freeCommands = [&game] { return !game.needsTutorial(battle::kFreeCommandsStep); }}),
      .menus = std::move(menus)});
  // The vector holds pointers to flows, so the address the callback captures stays valid when the
  // vector grows or drops other entries.
  Flow* running = flows_.emplace_back(std::move(flow)).get();
  battle::performAction(hero, &target, *running->situation, *running->menus,
                        [running, standing, done = std::move(done)](std::optional<Cell> move,
                                                                    const ActionInfo& action) {
                          running->answered = true;
                          // A move is reported as the cell the hero stood on at the tap: if the
                          // flow answers (2,3) and the hero stood at (4,1), done gets (4,1). No
                          // move stays no move.
                          done(move && standing ? standing : move, action);
                        });
}

void GameCommandTaps::endAction(std::optional<Cell> move, const ActionInfo& action) {
  battle::MissionScene* battle = scene();
  if (!battle) return;
  battle->endAction(move ? std::optional<BoardCell>(BoardCell{move->x, move->y}) : std::nullopt,
                    action);
}

}  // namespace vostrel::scenes
