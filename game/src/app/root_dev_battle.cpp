// A developer's watched battle in place of the download and the title (--battle).
#include <string>

#include "app/composition_root.hpp"
#include "app/saved_state.hpp"
#include "dev/dev_battle_fixtures.hpp"
#include "platform/log.hpp"

namespace vostrel::app {

// The save is the player's: a watched battle starts from nothing and keeps nothing.
void CompositionRoot::saveState() {
  if (devBattle_ || !session_) return;
  if (const auto error = storeSaveState(session_->game(), storage_)) failedSave(*error);
}

// The program checked the name; a file that does not read ends the run.
bool CompositionRoot::makeDevBattle() {
  const dev::DevBattleFile file =
      dev::loadDevBattle(folders_.base(platform::Folder::Resource), *devBattleName_);
  if (!file.ok()) {
    platform::print("ERROR", "dev battle", file.error);
    runtime_.quit(1);
    return false;
  }
  devBattle_ = std::make_unique<dev::DevBattle>(dev::DevBattleUses{
      .name = *devBattleName_,
      .state = file.state,
      .runtime = runtime_,
      .ui = ui_,
      .audio = audio_,
      .ended = [this](std::optional<battle::MissionOutcome> outcome) { onDevBattleEnded(outcome); }});
  return true;
}

// No server is reached: the splash fades and the battle opens; the game listens for the frames
// and keys as after its setup.
void CompositionRoot::startDevBattle() {
  audio_.init();
  splash_->dropCard();
  splash_->fadeOut([this, alive = run_->watch()] {
    if (!alive.alive() || !session_ || !devBattle_) return;
    session_->game().listen();
    devBattle_->start(session_->game());
  });
}

// A headless run ends with the battle; a window keeps its last frame under the outcome until
// the developer closes it.
void CompositionRoot::onDevBattleEnded(std::optional<battle::MissionOutcome> outcome) {
  const int exitCode = outcome ? 0 : 1;
  if (headless_) return runtime_.quit(exitCode);
  ui_.alert("Test battle " + *devBattleName_ + ": " + dev::outcomeText(outcome),
            [this, exitCode](bool) { runtime_.quit(exitCode); });
}

}  // namespace vostrel::app
