// Playing an effect sheet by its SheetId.
#include <stdexcept>

#include "fx/effects.hpp"

namespace vostrel::fx {

Effects::Effects(platform::Runtime& runtime, fx_sheets::SheetStore& sheets,
                 SheetPictures& pictures, platform::Bounds screen)
    : runtime_(runtime), sheets_(sheets), pictures_(pictures), screen_(screen) {}

// Resolves the id to a name, which serves both the descriptor and the picture lookup, then adds
// the sprite. The speed check and the sheet load come first, so if either throws, nothing has been
// added to parent.
platform::Sprite& Effects::spriteSheet(platform::Group& parent, const fx_sheets::SheetId& id,
                                       const SpriteSheetOptions& options) {
  // A speed of 0 would make passTimeMs divide by zero.
  if (options.speed == 0) throw std::invalid_argument("spriteSheet: speed must not be 0");
  const std::string name = id.sheetName();
  const auto info = sheets_.load(name);
  const int count = info->frameCount();

  // The descriptor is shared: a reversed play reverses a copy of its table.
  const auto sheet = options.speed < 0
                         ? pictures_.sheet(name, fx_sheets::reversedLayout(info->getSheet()))
                         : pictures_.sheet(name, info->getSheet());
  // A negative speed plays the reversed table from frame 1, so start stays the same. 24 frames at
  // speed -1.5 take 24 x 16 / 1.5 = 256 ms. An explicit time replaces that, leaving speed to
  // choose only the direction; loop wins over loops, and with neither the count is 0.
  platform::SpriteSequence sequence{
      .name = name,
      .start = 1,
      .count = count,
      .time = options.time.value_or(fx_sheets::passTimeMs(count, options.speed)),
      .loopCount = options.loop.value_or(options.loops.value_or(0)),
  };
  platform::Sprite& sprite = parent.add<platform::Sprite>(runtime_, sheet, std::move(sequence));

  if (options.onLoop || options.onComplete || options.cleanUp) {
    // The listener lives on the sprite itself, so nothing reaches a removed sprite.
    sprite.animation.add([onLoop = options.onLoop, onComplete = options.onComplete,
                          cleanUp = options.cleanUp](const platform::SpriteEvent& event) {
      if (event.phase == platform::SpritePhase::Loop && onLoop) {
        onLoop(event);
      } else if (event.phase == platform::SpritePhase::Ended) {
        // The callback runs before the removal, so cleanUp does not take the sprite away from
        // under it.
        if (onComplete) onComplete(event);
        if (cleanUp) event.target.removeSelf();
      }
    });
  }
  sprite.blendMode = platform::BlendMode::Screen;
  return sprite;
}

}  // namespace vostrel::fx
