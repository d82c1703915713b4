#pragma once
// The looks of the generated stand-in pictures, by asset class and id: one table for the build
// tool that paints them and for the loader, which tells an id with a look (its file should be
// there) from one without (the labelled box, and a DEBUG line).
//
// Units: a figure per unit kind, its silhouette by family, its colours by side and kind.
// Icons: a sign, drawn as a font glyph on a disc or as a few strokes. Screens: a flat panel
// with a gradient and the screen's title. Masks: a white shape on black.
//
// Plain data only: the build tool compiles this file without the game library.
#include <optional>
#include <span>
#include <string_view>

#include "assets/asset_class.hpp"

namespace vostrel::assets::looks {

struct Rgb {
  double r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

enum class Family { Humanoid, Beast, Flier, Swarm, Object, Wall, Civilian };
enum class Side { Heroes, Enemies, Civilians, Objects };

std::string_view familyName(Family family);
std::string_view sideName(Side side);

struct UnitLook {
  int kind;
  Family family;
};
// Every unit kind of the shipped character table, in id order.
std::span<const UnitLook> unitLooks();
std::optional<Family> unitFamily(int kind);

// The side whose colours a unit wears, from its team code: heroes of either player, enemies
// of every faction, civilians, and the rest (crates, barriers, the wave marker). A neutral
// unit drawn as a civilian wears the civilians' colours. Nothing for a team code the game
// does not have.
std::optional<Side> sideOf(int team, Family family);

struct FigureColours {
  Rgb body;    // the side's colour, a shade picked by the kind
  Rgb trim;    // darker, for limbs and edges
  Rgb accent;  // the kind's own colour: belt, eyes, markings
  Rgb plate;   // the name plate, the side's dark colour
  bool operator==(const FigureColours&) const = default;
};
FigureColours figureColours(Side side, int kind);

// The picture formats of a unit: the asset class, the file's size in pixels.
struct UnitPicture {
  AssetClass cls;
  int width, height;
};
std::span<const UnitPicture> unitPictures();

// An icon: a glyph of the symbol font ("" when drawn instead), on a disc of `disc`.
enum class Sign { Glyph, Lock, Plus, Cross, Arrow, Play };
struct IconLook {
  std::string_view id;
  Sign sign;
  std::string_view glyph;
  Rgb disc;
};
std::span<const IconLook> iconLooks();
const IconLook* iconLook(std::string_view id);
inline constexpr int kIconPixels = 128;

// A screen picture: a panel with a vertical gradient and a title.
struct PanelLook {
  AssetClass cls;
  std::string_view id;  // "" for a class of one fixed file
  std::string_view title;
  Rgb top, bottom;
  int width, height;
};
std::span<const PanelLook> panelLooks();

enum class MaskShape { Disc, SoftColumn };
struct MaskLook {
  std::string_view id;
  MaskShape shape;
  int width, height;
};
std::span<const MaskLook> maskLooks();

// Whether the table gives class `cls` a look for the id written as `id` (a fixed class's
// name stands for any of its ids).
bool hasLook(AssetClass cls, std::string_view id);

}  // namespace vostrel::assets::looks
