/*
 * Tells story bits one at a time and carries on through callbacks, not by waiting. A list of
 * narrations is a chain: closing one story starts the next index, until the list runs out or the
 * overlay's visit ends.
 */
#include "overlays/battle/story_telling.hpp"

#include <memory>
#include <utility>

#include "fx/story_bit.hpp"
#include "model/game.hpp"
#include "ui/ui.hpp"

namespace vostrel::overlays {

void tellStory(const StoryTeller& teller, int charId, bool atRight, std::vector<std::string> keys,
               std::function<void()> then) {
  if (!teller.game || !teller.ui || !teller.effects || !teller.kit) {
    if (then) then();
    return;
  }
  ui::Ui& ui = *teller.ui;
  fx::storyBit(ui, ui.services().keys, *teller.effects, *teller.kit,
               teller.game->makeCharacter(charId),
               fx::StoryEntry{.charId = charId,
                              .text = fx::StoryText(std::move(keys)),
                              .isRight = atRight,
                              // The story may outlive the overlay's visit.
                              .onComplete = [visit = teller.visit, then = std::move(then)] {
                                // Checked when the story closes, not when it opens: if the visit
                                // has ended by then, the chain stops here.
                                if (visit.alive() && then) then();
                              }});
}

namespace {

// The shared list lives as long as a callback holds it. With two narrations, `from` runs 0, 1, 2,
// and 2 ends the chain; an empty list ends at once.
void tellFrom(const StoryTeller& teller, std::shared_ptr<const std::vector<Narration>> narrations,
              std::size_t from) {
  if (from >= narrations->size()) return;
  const Narration& told = (*narrations)[from];
  tellStory(teller, told.speaker, told.atRight, told.keys,
            [teller, narrations, from] { tellFrom(teller, narrations, from + 1); });
}

}  // namespace

void tellNarrations(const StoryTeller& teller, std::vector<Narration> narrations) {
  tellFrom(teller, std::make_shared<const std::vector<Narration>>(std::move(narrations)), 0);
}

}  // namespace vostrel::overlays
