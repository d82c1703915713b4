#include "assets/placeholder_looks.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace vostrel::assets::looks {
namespace {

using enum Family;

// Each kind's family, by what the kind is: heroes stand, cryptids and critters crawl, spirits
// and bats fly, wisps and rats come in clouds; cover and barriers are walls.
constexpr std::array<UnitLook, 87> kUnits{{
    {0, Object},        {1, Civilian},      {2, Humanoid},      {3, Object},
    {4, Wall},          {5, Object},        {6, Object},        {7, Wall},
    {8, Object},        {9, Wall},          {10, Humanoid},     {11, Humanoid},
    {12, Humanoid},     {20, Humanoid},     {21, Humanoid},     {22, Humanoid},
    {30, Humanoid},     {31, Humanoid},     {32, Humanoid},     {33, Humanoid},
    {40, Humanoid},     {41, Humanoid},     {42, Humanoid},     {50, Humanoid},
    {51, Humanoid},     {52, Humanoid},     {60, Humanoid},     {61, Humanoid},
    {62, Humanoid},     {70, Humanoid},     {71, Humanoid},     {72, Humanoid},
    {80, Beast},        {81, Beast},        {82, Beast},        {110, Humanoid},
    {10010, Humanoid},  {10020, Humanoid},  {10030, Humanoid},  {10040, Beast},
    {10050, Beast},     {10060, Beast},     {10070, Beast},     {10080, Beast},
    {10090, Beast},     {10160, Flier},     {10170, Flier},     {10180, Humanoid},
    {10190, Swarm},     {10191, Swarm},     {10220, Humanoid},  {10230, Humanoid},
    {10240, Swarm},     {10300, Flier},     {10310, Flier},     {10320, Swarm},
    {10330, Beast},     {10340, Humanoid},  {10350, Beast},     {10360, Beast},
    {10380, Flier},     {10450, Beast},     {10460, Beast},     {10470, Beast},
    {10480, Beast},     {10490, Beast},     {10500, Beast},     {10520, Humanoid},
    {10530, Humanoid},  {10540, Humanoid},  {10550, Beast},     {10660, Humanoid},
    {10680, Civilian},  {10700, Civilian},  {10750, Beast},     {10800, Flier},
    {10810, Flier},     {10840, Humanoid},  {10850, Humanoid},  {10860, Humanoid},
    {10870, Humanoid},  {10960, Object},    {11350, Object},    {20010, Object},
    {20030, Wall},      {20050, Object},    {20090, Object},
}};

// Sizes in pixels: tokens and outlines at twice their 75.6 x 134.4 units, so they stay sharp
// on a doubled canvas; the full-body picture at the zoom portrait's 450 x 800, the close-up at
// its 360 x 640; portraits square, twice the 128 of the largest round ones.
constexpr std::array<UnitPicture, 5> kUnitPictures{{
    {AssetClass::CharacterTokens, 151, 269},
    {AssetClass::CharacterOutlines, 151, 269},
    {AssetClass::Characters, 450, 800},
    {AssetClass::Profiles, 360, 640},
    {AssetClass::Portraits, 256, 256},
}};

constexpr Rgb kBlue{0.25, 0.45, 0.85}, kRed{0.85, 0.25, 0.25}, kGreen{0.3, 0.65, 0.35},
    kGold{0.9, 0.7, 0.2}, kGrey{0.45, 0.47, 0.52}, kPurple{0.55, 0.3, 0.7},
    kTeal{0.2, 0.6, 0.65}, kOrange{0.9, 0.5, 0.2};

constexpr std::array<IconLook, 40> kIcons{{
    {"add", Sign::Plus, "", kGreen},
    {"add-ally", Sign::Glyph, "\u271A", kTeal},        // heavy plus
    {"arrow", Sign::Arrow, "", kGold},
    {"assist2", Sign::Glyph, "\u271A", kGreen},
    {"blades", Sign::Glyph, "\u2694", kRed},           // crossed swords
    {"cash", Sign::Glyph, "$", kGold},
    {"close", Sign::Cross, "", kRed},
    {"eye", Sign::Glyph, "\u25C9", kTeal},             // fisheye
    {"exit", Sign::Glyph, "\u2716", kRed},             // heavy cross
    {"facebook", Sign::Glyph, "f", kBlue},
    {"focus2", Sign::Glyph, "\u25CE", kGold},          // bullseye
    {"gears", Sign::Glyph, "\u2699", kGrey},           // gear
    {"home", Sign::Glyph, "\u2302", kTeal},            // house
    {"icons", Sign::Glyph, "\u2630", kGrey},           // trigram: a menu
    {"info", Sign::Glyph, "i", kBlue},
    {"items", Sign::Glyph, "\u2692", kOrange},         // hammer and pick
    {"lock", Sign::Lock, "", kGrey},
    {"look", Sign::Glyph, "\u25C9", kBlue},
    {"mail", Sign::Glyph, "\u2709", kBlue},            // envelope
    {"missionGo", Sign::Play, "", kGreen},
    {"pen", Sign::Glyph, "\u270E", kGrey},             // pencil
    {"radar", Sign::Glyph, "\u25CE", kGreen},
    {"settings", Sign::Glyph, "\u2699", kGrey},
    {"shop", Sign::Glyph, "$", kOrange},
    {"skill", Sign::Glyph, "\u2605", kPurple},         // star
    {"skip-button", Sign::Glyph, "\u21BB", kGrey},     // turning arrow
    {"star", Sign::Glyph, "\u2605", kGold},
    {"twitter", Sign::Glyph, "\u2709", kTeal},
    {"warning", Sign::Glyph, "\u26A0", kOrange},
    {"world", Sign::Glyph, "\u2641", kTeal},           // earth
    {"xMark", Sign::Cross, "", kRed},
    {"trash", Sign::Glyph, "\u2716", kGrey},
    {"support", Sign::Glyph, "?", kBlue},
    {"help", Sign::Glyph, "?", kBlue},
    {"phone", Sign::Glyph, "\u260E", kTeal},           // telephone
    {"gift", Sign::Glyph, "\u2740", kPurple},          // flower
    {"flag", Sign::Glyph, "\u2691", kRed},
    {"heart", Sign::Glyph, "\u2665", kRed},
    {"ok", Sign::Glyph, "\u2714", kGreen},             // check mark
    {"back", Sign::Glyph, "\u2190", kGrey},
}};

// No panel for "default": it is the last fallback of most classes, and an id without a look
// must keep its labelled box. The screens write their own titles over the shared backdrop.
constexpr std::array<PanelLook, 3> kPanels{{
    {AssetClass::Menu, "bg", "", {0.16, 0.22, 0.32}, {0.04, 0.06, 0.1}, 480, 320},
    {AssetClass::ShopBanner, "", "SHOP", {0.9, 0.55, 0.2}, {0.55, 0.25, 0.1}, 480, 120},
    {AssetClass::MissionBanner, "", "MISSIONS", {0.3, 0.55, 0.8}, {0.1, 0.2, 0.4}, 480, 120},
}};

constexpr std::array<MaskLook, 2> kMasks{{
    // A round portrait: the disc fills the mask, which the portraits scale to their size.
    {"mask2", MaskShape::Disc, 184, 184},
    // The zoom portrait shows the figure in a column that fades out at the foot.
    {"zoomMask", MaskShape::SoftColumn, 225, 1000},
}};

// FNV-1a over the kind's digits: a stable spread of kinds over shades and hues.
std::uint32_t spread(int kind) {
  std::uint32_t h = 2166136261u;
  for (int v = kind < 0 ? -kind : kind; ; v /= 10) {
    h ^= static_cast<std::uint32_t>('0' + v % 10);
    h *= 16777619u;
    if (v < 10) break;
  }
  return h;
}

Rgb fromHsv(double hue, double saturation, double value) {
  hue = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0);
  const double c = value * saturation;
  const double x = c * (1 - std::abs(std::fmod(hue / 60.0, 2.0) - 1));
  const double m = value - c;
  const int sector = static_cast<int>(hue / 60.0) % 6;
  const std::array<Rgb, 6> rgb{{{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}}};
  return {rgb[sector].r + m, rgb[sector].g + m, rgb[sector].b + m};
}

// The body hues of the sides lie in ranges that do not meet, so no two sides share a colour.
struct SideHue {
  double from, width, saturation;
};
SideHue sideHue(Side side) {
  switch (side) {
    case Side::Heroes: return {195, 40, 0.6};
    case Side::Enemies: return {340, 35, 0.7};
    case Side::Civilians: return {85, 45, 0.45};
    case Side::Objects: return {25, 20, 0.3};
  }
  return {0, 0, 0};
}

std::optional<int> kindOf(std::string_view id) {
  int kind = 0;
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), kind);
  if (error != std::errc() || end != id.data() + id.size()) return std::nullopt;
  return kind;
}

bool isUnitClass(AssetClass cls) {
  return std::ranges::any_of(kUnitPictures, [cls](const UnitPicture& p) { return p.cls == cls; });
}

}  // namespace

std::string_view familyName(Family family) {
  switch (family) {
    case Humanoid: return "humanoid";
    case Beast: return "beast";
    case Flier: return "flier";
    case Swarm: return "swarm";
    case Object: return "object";
    case Wall: return "wall";
    case Civilian: return "civilian";
  }
  return "";
}

std::string_view sideName(Side side) {
  switch (side) {
    case Side::Heroes: return "heroes";
    case Side::Enemies: return "enemies";
    case Side::Civilians: return "civilians";
    case Side::Objects: return "objects";
  }
  return "";
}

std::span<const UnitLook> unitLooks() { return kUnits; }

std::optional<Family> unitFamily(int kind) {
  const auto* found =
      std::ranges::find_if(kUnits, [kind](const UnitLook& u) { return u.kind == kind; });
  if (found == kUnits.end()) return std::nullopt;
  return found->family;
}

std::optional<Side> sideOf(int team, Family family) {
  // The team codes: 0 neutral, 1 civilian, 10-13 the heroes of either player, 20-29 the
  // enemy factions, 98 a proxy and 99 the wave marker.
  if (team == 0) return family == Civilian ? Side::Civilians : Side::Objects;
  if (team == 1) return Side::Civilians;
  if (team >= 10 && team <= 13) return Side::Heroes;
  if (team >= 20 && team <= 29) return Side::Enemies;
  if (team == 98 || team == 99) return Side::Objects;
  return std::nullopt;
}

FigureColours figureColours(Side side, int kind) {
  const std::uint32_t h = spread(kind);
  const SideHue range = sideHue(side);
  const double hue = range.from + range.width * static_cast<double>(h % 1000) / 999.0;
  const double value = 0.7 + 0.2 * static_cast<double>((h >> 10) % 100) / 99.0;
  FigureColours c;
  c.body = fromHsv(hue, range.saturation, value);
  c.trim = fromHsv(hue, range.saturation, value * 0.55);
  c.accent = fromHsv(static_cast<double>((h >> 17) % 360), 0.75, 0.95);
  c.plate = fromHsv(range.from + range.width / 2, range.saturation, 0.25);
  return c;
}

std::span<const UnitPicture> unitPictures() { return kUnitPictures; }

std::span<const IconLook> iconLooks() { return kIcons; }

const IconLook* iconLook(std::string_view id) {
  const auto* found = std::ranges::find_if(kIcons, [id](const IconLook& i) { return i.id == id; });
  return found == kIcons.end() ? nullptr : found;
}

std::span<const PanelLook> panelLooks() { return kPanels; }

std::span<const MaskLook> maskLooks() { return kMasks; }

bool hasLook(AssetClass cls, std::string_view id) {
  if (isUnitClass(cls)) {
    const std::optional<int> kind = kindOf(id);
    return kind && unitFamily(*kind).has_value();
  }
  if (cls == AssetClass::Icons) return iconLook(id) != nullptr;
  if (cls == AssetClass::Masks) {
    return std::ranges::any_of(kMasks, [id](const MaskLook& m) { return m.id == id; });
  }
  return std::ranges::any_of(kPanels, [cls, id](const PanelLook& p) {
    return p.cls == cls && (p.id.empty() || p.id == id);
  });
}

}  // namespace vostrel::assets::looks
