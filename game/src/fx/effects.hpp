#pragma once
// The sprite-sheet effects: any effect sheet played as a sprite by its SheetId, and the two
// sprites of fixed sheets, the muzzle flash and the old-film overlay.
//
// Every call adds a sprite on top of `parent` and returns it without playing: the caller
// places it and starts it with play(). An endless sprite (loop 0, and always the muzzle and
// the film) runs until its caller removes it or its group.
#include <functional>
#include <optional>

#include "fx/sheet_pictures.hpp"
#include "fx/sheets/sheet_id.hpp"
#include "fx/sheets/sheet_store.hpp"
#include "platform/display/group.hpp"
#include "platform/display/sprite.hpp"
#include "platform/runtime.hpp"

namespace vostrel::fx {

// Initialised so that designated initialisers may leave any of them out.
struct SpriteSheetOptions {
  // Playback speed; a negative one plays the frames from last to first. Must not be 0.
  double speed = 1;
  // One pass in ms, in place of frames x 16 ms / |speed|.
  std::optional<double> time{};
  // Passes; 0 plays without end. `loop` wins over `loops`; neither means 0.
  std::optional<int> loop{};
  std::optional<int> loops{};
  // At the end of every pass that another follows.
  std::function<void(const platform::SpriteEvent&)> onLoop{};
  // At the end of the last pass.
  std::function<void(const platform::SpriteEvent&)> onComplete{};
  // Remove the sprite when the last pass ends, right after onComplete.
  bool cleanUp = false;
};

class Effects {
 public:
  // `screen`: the whole visible area in content units, letterbox margins included.
  Effects(platform::Runtime& runtime, fx_sheets::SheetStore& sheets, SheetPictures& pictures,
          platform::Bounds screen);

  // Throws fx_sheets::MissingSheet for an id that names no sheet, std::invalid_argument for
  // speed 0.
  platform::Sprite& spriteSheet(platform::Group& parent, const fx_sheets::SheetId& id,
                                const SpriteSheetOptions& options = {});
  // The muzzle sheet's frames 1 to 15 in 500 ms, endlessly, additive.
  platform::Sprite& muzzleEffect(platform::Group& parent);
  // The film sheet's frames 1 to 150 in 5000 ms, endlessly, multiplied, stretched over the
  // screen (105 % of its width, 115 % of its height) and hung from its top edge.
  platform::Sprite& filmEffect(platform::Group& parent);

  platform::Runtime& runtime() const { return runtime_; }
  // The asset loader every effect takes its pictures from.
  assets::AssetManager& assets() const { return pictures_.assets(); }
  const platform::Bounds& screen() const { return screen_; }
  // The content centre, where full-screen effects stand.
  platform::Point centre() const { return runtime_.screenBounds().centre(); }

 private:
  platform::Sprite& fixedSheet(platform::Group& parent, const std::string& name, int frames,
                               double timeMs);

  platform::Runtime& runtime_;
  fx_sheets::SheetStore& sheets_;
  SheetPictures& pictures_;
  platform::Bounds screen_;
};

}  // namespace vostrel::fx
