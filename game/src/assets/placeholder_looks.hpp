#pragma once
// The looks of the generated stand-in pictures, by asset class and id: one table for the build
// tool that paints them and for the loader, which tells an id with a look (its file should be
// there) from one without (the labelled box, and a DEBUG line).
//
// Units: a figure per unit kind, its silhouette by family, its colours by side and kind.
// Icons: a sign, drawn as a font glyph on a disc or as a few strokes. Screens: a flat panel
// with a gradient and the screen's title. Masks: a white shape on black. Shapes: the bars,
// banner strips, skyline, grunge and marks that the screens stretch and tint.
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

// Whether the battle draws a token of this team mirrored (x scale -1): it does for all but the
// player's side, the heroes (11), their friends (12) and civilians (1). The token picture then
// carries its name pre-mirrored, so it reads on the board.
bool mirroredInBattle(int team);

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

// A picture drawn as a shape of its own, at the file size the screens stretch it from.
enum class Shape {
  Bar,       // a bar with soft ends: rows, gauges, bands
  Banner,    // a dark strip with light edges, for text laid over it
  Frame,     // a rounded border, clear inside: the borders and glows laid over a bar or panel
  Ray,       // a bright line along the middle of black, for adding
  Lines,     // thin horizontal scan lines on clear
  Vignette,  // clear in the middle, darker towards the edges
  Grunge,    // dirt and scratches on clear, multiplied or laid over panels
  Skyline,   // a city's roofs with lit windows, along the bottom
  Map,       // a world map: sea, land masses and the lines of longitude and latitude
  Star,      // a five-pointed star
  Spindle,   // an arc of a ring, `share` of the full turn
  Balloon,   // a speech balloon, its tail at the bottom left
  Word,      // `text` in large letters, for a logo
  Glyph,     // `text` as one symbol with a dark edge, for a pointer or mark
  Clear,     // nothing: a picture that stands for no picture
};
struct ShapeLook {
  AssetClass cls;
  std::string_view id;
  Shape shape;
  Rgb colour;
  int width, height;
  std::string_view text = {};
  double share = 1;
};
std::span<const ShapeLook> shapeLooks();

// The ids that keep their labelled box on purpose, each with why (an empty id: every id of the
// class without a look); their DEBUG line is expected.
struct BoxedLook {
  AssetClass cls;
  std::string_view id;
  std::string_view why;
};
std::span<const BoxedLook> boxedOnPurpose();
bool isBoxedOnPurpose(AssetClass cls, std::string_view id);

// Whether the table gives class `cls` a look for the id written as `id` (a fixed class's
// name stands for any of its ids).
bool hasLook(AssetClass cls, std::string_view id);

}  // namespace vostrel::assets::looks
