#pragma once
// The list row that shows one item, in The Shed and, with the differences their options state,
// in the workshop, crafting and the item market. Left: the rarity frame with the item's
// picture, and, while a hero wears it, an "Equipped" tag across it; the name, the slot line
// and a star per rarity in the rarity colour. Right: the size (after the price when selling),
// the description taking turns with the two stat lines, the action label, and the wearer's
// portrait at the far end.
//
// The texts are built by pure functions, so that what a row says can be checked without a
// screen.
#include <optional>
#include <string>

#include "assets/asset_manager.hpp"
#include "data/item_record.hpp"
#include "overlays/shed/shed_actions.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/timer.hpp"
#include "platform/tween.hpp"

namespace vostrel::overlays {

inline constexpr const char* kEquippedTag = "Equipped";
inline constexpr double kEquippedBlinkMs = 1000;
inline constexpr double kDescriptionTurnMs = 6000;
inline constexpr const char* kFirstStatLine =
    "att:%(attack)+3d hp: %(health)+3d move:   %(movement)+2d lethal: %(lethal)+3d range:  "
    "%(range)2s";
inline constexpr const char* kSecondStatLine =
    "def:%(defense)+3d spd:%(speed)+3d flow:%(minigameTime)+1.2f pierce: %(piercing)+3d "
    "support:%(supportRange)2s";

struct ItemRowOptions {
  bool showPrice = false;  // "price:" and the cash before the size (selling)
  bool metric = true;      // areas in square metres, else square feet
  bool showWearer = true;  // the "Equipped" tag and the wearer's portrait for a worn item
  ActionLabel label{};     // empty text: none
  bool showSize = true;    // false: no price or size line (the workshop's rows)
  std::string namePrefix{};  // looked up and put straight before the name
  double descriptionTurnMs = kDescriptionTurnMs;  // one turn of the description and the stats
};

struct ItemRowUses {
  assets::AssetManager& assets;
  platform::Tweens& tweens;
  platform::Timers& timers;
};

// The parts of a built row, to hand to the frame's makeScrollButton and to look at.
struct ItemRowParts {
  platform::Group* left = nullptr;
  platform::Group* right = nullptr;
  platform::Text* name = nullptr;
  platform::Text* sizeLine = nullptr;        // null without the size line
  platform::Text* description = nullptr;
  platform::Group* stats = nullptr;
  platform::Text* label = nullptr;           // null without a label
  platform::Text* equippedWord = nullptr;    // the red word, null for an unworn item
  platform::DisplayObject* portrait = nullptr;
};

// "price:$2,000 size: 0.2 m²" when selling, else " size: 0.2 m²".
std::string itemSizeLine(const ItemRecord& item, bool showPrice, bool metric);
// One "★" per rarity.
std::string rarityStars(int rarity);
std::string itemSlotLine(const ItemRecord& item);
std::string firstStatLine(const ItemRecord& item);
std::string secondStatLine(const ItemRecord& item);
// The palette value the item's rarity colour names; white for a name the palette lacks.
std::uint32_t rarityColour(const ItemRecord& item);

// The red "Equipped" word blinking over a grey copy on a light bar, centred at (x, y) of
// `into`; the red word is returned.
platform::Text& equippedTag(const ItemRowUses& uses, platform::Group& into, double x, double y);

// Builds the row's two parts into `into` (the list's content), centred on its origin.
ItemRowParts buildItemRow(const ItemRowUses& uses, platform::Group& into, const ItemRecord& item,
                          const ItemRowOptions& options);

}  // namespace vostrel::overlays
