#pragma once
// "characterInfo": one hero on the whole screen. The name bar with the level and experience,
// the twelve stats with the equipped items' bonuses (base and total taking turns while a bonus
// is not 0), the skill rows, the leader skill and abilities, the item slots, the pictures, the
// alter-mode button and a close button, over the frame's empty form.
//
// Opened with {charId, isEditable (default true), item} for one of the player's heroes, or
// with {guest} for another agency's hero, shown read-only. Every showing builds from those
// parameters and the stored records alone; nothing is kept between builds.
#include <memory>
#include <optional>
#include <vector>

#include "data/character_record.hpp"
#include "data/item_record.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/character/character_sheet_name.hpp"
#include "overlays/character/sheet_abilities.hpp"
#include "overlays/character/sheet_alter.hpp"
#include "overlays/character/sheet_context.hpp"
#include "overlays/character/sheet_name_bar.hpp"
#include "overlays/character/sheet_pictures.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/lifetime.hpp"
#include "ui/animations.hpp"
#include "ui/touchable.hpp"

namespace vostrel::overlays {

struct CharacterSheetUses {
  OverlayContext context;
};

struct SheetStatLabels {
  platform::Ref<platform::Text> base;
  platform::Ref<platform::Text> total;  // null while the bonus is 0
  platform::Ref<platform::Text> bonus;
};

class CharacterSheetOverlay : public Overlay {
 public:
  static constexpr double kStatTurnMs = 3000;

  explicit CharacterSheetOverlay(const CharacterSheetUses& uses);
  ~CharacterSheetOverlay() override;

  // Valid once created.
  const CharacterRecord& hero() const { return hero_; }
  bool isEditable() const { return sheet_ && sheet_->isEditable; }
  bool isGuest() const { return sheet_ && sheet_->isGuest; }
  const std::optional<ItemRecord>& equipItem() const { return sheet_->equipItem; }

  const SheetNameBar* nameBar() const { return nameBar_.get(); }
  const std::vector<SheetStatLabels>& stats() const { return stats_; }
  const SheetAbilities* abilities() const { return abilities_.get(); }
  const SheetPictures* pictures() const { return pictures_.get(); }
  const SheetAlterButton* alterButton() const { return alter_.get(); }
  platform::Group* skillArea() const { return skillArea_.get(); }
  platform::Group* itemArea() const { return itemArea_.get(); }
  platform::Image* sheetCloseButton() const { return close_.get(); }

  void cleanUp() override;

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onExit() override;

 private:
  // The hero record and the mode from the parameters.
  void readParams(const platform::Json& data);
  void buildStats(platform::Group& into);
  void buildCloseButton(platform::Group& into);
  void closeTips();

  CharacterRecord hero_;
  std::unique_ptr<SheetContext> sheet_;
  // What the blocks tie their timers and late callbacks to; ends when the sheet leaves.
  std::unique_ptr<platform::Lifetime> blocks_;
  std::unique_ptr<SheetNameBar> nameBar_;
  std::vector<SheetStatLabels> stats_;
  std::vector<ui::StopFunction> statTurns_;
  std::unique_ptr<SheetAbilities> abilities_;
  std::unique_ptr<SheetPictures> pictures_;
  std::unique_ptr<SheetAlterButton> alter_;
  platform::Ref<platform::Group> skillArea_;
  platform::Ref<platform::Group> itemArea_;
  platform::Ref<platform::Image> close_;
  ui::Touchable closeTouch_;
};

void registerCharacterSheet(nav::ScreenRegistry& screens, const CharacterSheetUses& uses);

}  // namespace vostrel::overlays
