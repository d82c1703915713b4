/*
 * Plays story bits as a chain, where each bit's completion callback starts the next one, and plays
 * a cash roll that ends in a single callback.
 */
#include "scenes/home_map/home_offer_looks.hpp"

#include "fx/cash_popup.hpp"
#include "fx/story_bit.hpp"

namespace vostrel::scenes::home {
namespace {

constexpr double kCashRollMs = 100;

// Tells the line at `index` and calls itself with `index + 1` from that bit's completion: two
// lines give calls at 0, 1 and 2, the last only running `next`. The shared pointer keeps the lines
// alive between taps without copying them.
void tellFrom(const OfferUses& uses, std::shared_ptr<const std::vector<StoryLine>> lines,
              std::size_t index, std::function<void()> next) {
  // An empty list also ends here, before any line is read.
  if (index >= lines->size() || !uses.kit) {
    next();
    return;
  }
  const StoryLine& line = (*lines)[index];
  fx::storyBit(uses.ui, uses.ui.services().keys, uses.effects, *uses.kit,
               uses.game.makeCharacter(line.charId),
               {.charId = line.charId,
                .text = fx::StoryText(line.keys),
                .isRight = line.isRight,
                .onComplete = [uses, lines, index, next = firstCallOnly(std::move(next))] {
                  // Once the visit is over, the remaining lines and `next` are both dropped.
                  if (!uses.visit.alive()) return;
                  tellFrom(uses, lines, index + 1, next);
                }});
}

}  // namespace

void tellStories(const OfferUses& uses, std::vector<StoryLine> lines, std::function<void()> next) {
  tellFrom(uses, std::make_shared<const std::vector<StoryLine>>(std::move(lines)), 0,
           std::move(next));
}

void showCashGain(const OfferUses& uses, double amount, std::function<void()> next) {
  fx::cash(uses.effects, uses.ui,
           {.init = 0,
            .cash = amount,
            .time = kCashRollMs,
            .touch = true,
            .onComplete = [uses, next = firstCallOnly(std::move(next))] {
              if (uses.visit.alive()) next();
            }});
}

}  // namespace vostrel::scenes::home
