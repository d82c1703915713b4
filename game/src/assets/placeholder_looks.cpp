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

constexpr Rgb kPale{0.62, 0.63, 0.68}, kPink{0.9, 0.4, 0.6}, kYellow{0.9, 0.8, 0.15};

// Only ids the game asks for. The boosts wear their colours (attack red, defence blue, health
// pink, speed yellow); their "-white" forms, which the screens tint, a pale disc.
constexpr std::array<IconLook, 67> kIcons{{
    {"add", Sign::Plus, "", kGreen},
    {"add-ally", Sign::Glyph, "\u271A", kTeal},        // heavy plus
    {"achievements", Sign::Glyph, "\u265B", kGold},    // crown
    {"allies", Sign::Glyph, "\u263B", kTeal},          // a face
    {"arrow", Sign::Arrow, "", kGold},
    {"arrowShort", Sign::Arrow, "", kGold},
    {"assist-button", Sign::Glyph, "\u271A", kGreen},
    {"boost-sphere", Sign::Glyph, "\u25C9", kGrey},
    {"focus-button", Sign::Glyph, "\u25CE", kGold},
    {"gps-star", Sign::Glyph, "\u2605", kGold},        // star
    {"gps-target", Sign::Glyph, "\u25CE", kRed},
    {"hand-button", Sign::Glyph, "\u261D", kTeal},     // pointing finger
    {"market", Sign::Glyph, "$", kOrange},
    {"missions", Sign::Glyph, "\u2691", kRed},         // flag
    {"assist2", Sign::Glyph, "\u271A", kGreen},
    {"attackMark", Sign::Glyph, "\u25CE", kRed},       // bullseye
    {"base", Sign::Glyph, "\u2302", kBlue},            // house
    {"blades", Sign::Glyph, "\u2694", kRed},           // crossed swords
    {"boost-attack", Sign::Glyph, "\u2694", kRed},
    {"boost-attack-white", Sign::Glyph, "\u2694", kPale},
    {"boost-bad", Sign::Glyph, "\u2620", kPurple},     // skull
    {"boost-bad-white", Sign::Glyph, "\u2620", kPale},
    {"boost-blind", Sign::Glyph, "\u2298", kPurple},   // slashed circle
    {"boost-blind-white", Sign::Glyph, "\u2298", kPale},
    {"boost-defense", Sign::Glyph, "\u265C", kBlue},   // castle
    {"boost-defense-white", Sign::Glyph, "\u265C", kPale},
    {"boost-health", Sign::Glyph, "\u2665", kPink},    // heart
    {"boost-health-white", Sign::Glyph, "\u2665", kPale},
    {"boost-none", Sign::Glyph, "\u25CB", kGrey},      // an empty ring
    {"boost-poison", Sign::Glyph, "\u2623", kPurple},  // biohazard
    {"boost-poison-white", Sign::Glyph, "\u2623", kPale},
    {"boost-speed", Sign::Glyph, "\u00BB", kYellow},   // double chevron
    {"boost-speed-white", Sign::Glyph, "\u00BB", kPale},
    {"cash", Sign::Glyph, "$", kGold},
    {"eye", Sign::Glyph, "\u25C9", kTeal},             // fisheye
    {"exit", Sign::Glyph, "\u2716", kRed},             // heavy cross
    {"facebook", Sign::Glyph, "f", kBlue},
    {"focus", Sign::Glyph, "\u25CE", kGold},           // bullseye
    {"focus2", Sign::Glyph, "\u25CE", kGold},
    {"garage", Sign::Glyph, "\u2638", kGrey},          // a wheel
    {"gears", Sign::Glyph, "\u2699", kGrey},           // gear
    {"gps-eye", Sign::Glyph, "\u25C9", kGreen},
    {"icons", Sign::Glyph, "\u2630", kGrey},           // trigram: a menu
    {"info", Sign::Glyph, "i", kBlue},
    {"items", Sign::Glyph, "\u2692", kOrange},         // hammer and pick
    {"leaderboards", Sign::Glyph, "\u2261", kGold},    // ranked lines
    {"lock", Sign::Lock, "", kGrey},
    {"look", Sign::Glyph, "\u25C9", kBlue},
    {"lounge", Sign::Glyph, "\u2615", kPurple},        // a hot cup
    {"mail", Sign::Glyph, "\u2709", kBlue},            // envelope
    {"missionGo", Sign::Play, "", kGreen},
    {"pen", Sign::Glyph, "\u270E", kGrey},             // pencil
    {"radar", Sign::Glyph, "\u25CE", kGreen},
    {"retry", Sign::Glyph, "\u21BB", kOrange},         // turning arrow
    {"revive-button", Sign::Glyph, "\u271A", kRed},
    {"shed", Sign::Glyph, "\u2692", kOrange},
    {"skill", Sign::Glyph, "\u2605", kPurple},         // star
    {"skip-button", Sign::Glyph, "\u21BB", kGrey},
    {"sort", Sign::Glyph, "\u21C5", kGrey},            // up and down arrows
    {"top-secret", Sign::Glyph, "\u2298", kRed},
    {"top-secret-square", Sign::Glyph, "\u2298", kRed},
    {"trainer", Sign::Glyph, "\u265E", kOrange},       // knight
    {"twitter", Sign::Glyph, "\u2709", kTeal},
    {"world", Sign::Glyph, "\u2641", kTeal},           // earth
    {"x-button", Sign::Cross, "", kRed},
    {"xMark", Sign::Cross, "", kRed},
    {"y-button", Sign::Glyph, "\u2714", kGreen},       // check mark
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

constexpr Rgb kInkBlue{0.12, 0.14, 0.22}, kDark{0.1, 0.1, 0.12}, kLight{1, 0.95, 0.8},
    kWhite{1, 1, 1}, kPaper{0.97, 0.97, 0.93}, kBlack{0, 0, 0}, kNeon{1, 0.85, 0.35},
    kOff{0.42, 0.42, 0.45}, kHpGreen{0.3, 0.85, 0.35}, kHpRed{0.9, 0.2, 0.2},
    kSyncGold{1, 0.75, 0.25}, kWave{0.85, 0.45, 0.95}, kWin{1, 0.8, 0.3}, kLoss{1, 0.3, 0.25};
constexpr std::string_view kGameName = "V-OSTREL", kMakerName = "DORVEX";

// Sizes at about twice the largest the screens show them at; they are stretched from there.
// Bars and frames are drawn light where the screens tint them.
constexpr std::array<ShapeLook, 70> kShapes{{
    // Rows (450 x 36), gauges (6 high) and the home map's bands (the screen x 60): a mid grey
    // the rows' tints show on, dark under text where it is left untinted.
    {AssetClass::Menu, "hbarBlack", Shape::Bar, {0.3, 0.3, 0.34}, 512, 32},
    {AssetClass::Base, "grungeBar2", Shape::Bar, {0.16, 0.16, 0.2}, 512, 48},
    // The status panel's health bar, its back multiplied, the red added.
    {AssetClass::Base, "statusViewHpBack", Shape::Bar, {0.3, 0.3, 0.3}, 256, 16},
    {AssetClass::Base, "statusViewHpBorder", Shape::Frame, kWhite, 256, 16},
    {AssetClass::Base, "statusViewHpGreen", Shape::Bar, kHpGreen, 256, 16},
    {AssetClass::Base, "statusViewHpRed", Shape::Bar, kHpRed, 256, 16},
    // The status panel's back (300 x 100), the leader's with a glow added over it.
    {AssetClass::Base, "statusViewMe", Shape::Banner, {0.12, 0.16, 0.3}, 600, 200},
    {AssetClass::Base, "statusViewOther", Shape::Banner, {0.25, 0.1, 0.16}, 600, 200},
    {AssetClass::Base, "statusViewMeGlow", Shape::Frame, kSyncGold, 600, 200},
    // The team-sync bar, 304 x 70.
    {AssetClass::Base, "teamSyncBack", Shape::Bar, {0.2, 0.2, 0.26}, 608, 140},
    {AssetClass::Base, "teamSyncBorder", Shape::Frame, kWhite, 608, 140},
    {AssetClass::Base, "teamSyncFull", Shape::Bar, kSyncGold, 608, 140},
    {AssetClass::Base, "teamSyncGlow", Shape::Frame, kSyncGold, 608, 140},
    // The battle's and the shipment's strips, the screen wide and up to 100 high; the order
    // strip's band.
    {AssetClass::Base, "phaseBannerBack", Shape::Banner, kDark, 512, 128},
    {AssetClass::Base, "mission_topB", Shape::Banner, kInkBlue, 960, 96},
    // Multiplied behind pop-ups and the order strip.
    {AssetClass::Menu, "shade", Shape::Bar, {0.25, 0.25, 0.3}, 256, 128},
    {AssetClass::Base, "shade", Shape::Bar, {0.25, 0.25, 0.3}, 256, 128},
    {AssetClass::Base, "phaseBannerRay", Shape::Ray, kLight, 512, 16},
    {AssetClass::Base, "phaseBannerRay2", Shape::Ray, kLight, 512, 16},
    // Laid over windows and whole screens.
    {AssetClass::Base, "grunge", Shape::Grunge, kDark, 480, 320},
    {AssetClass::Base, "filter", Shape::Vignette, kBlack, 480, 320},
    {AssetClass::Menu, "hlines", Shape::Lines, kWhite, 240, 430},
    // The home map: the world (the screen wide, square) and the skyline, 250 high.
    {AssetClass::Base, "map", Shape::Map, {0.1, 0.22, 0.32}, 512, 512},
    {AssetClass::Menu, "skyline", Shape::Skyline, kInkBlue, 960, 500},
    {AssetClass::Weather, "star", Shape::Star, {1, 0.95, 0.6}, 64, 64},
    // The counter game's rail blocks, the last attack's apart.
    {AssetClass::Base, "attack", Shape::Bar, kLoss, 128, 64},
    {AssetClass::Base, "attackLast", Shape::Bar, kWin, 128, 64},
    {AssetClass::Base, "grungeBar", Shape::Bar, {0.16, 0.16, 0.2}, 512, 48},
    {AssetClass::Menu, "purpleBar2", Shape::Bar, {0.5, 0.3, 0.65}, 512, 48},
    // The attack menu's cover mark, by the cover's share in steps of a quarter: a ring that
    // closes as the cover grows, added over the menu.
    {AssetClass::Base, "shield_0", Shape::Spindle, kLight, 128, 128, {}, 0.08},
    {AssetClass::Base, "shield_25", Shape::Spindle, kLight, 128, 128, {}, 0.25},
    {AssetClass::Base, "shield_50", Shape::Spindle, kLight, 128, 128, {}, 0.5},
    {AssetClass::Base, "shield_75", Shape::Spindle, kLight, 128, 128, {}, 0.75},
    {AssetClass::Base, "shield_100", Shape::Spindle, kLight, 128, 128, {}, 1},
    // The home map's radar: its ring, the glow round it and the turning sweep.
    {AssetClass::Menu, "radar", Shape::Spindle, {0.35, 0.9, 0.45}, 128, 128, {}, 1},
    {AssetClass::Menu, "radarGlow", Shape::Vignette, {0.35, 0.9, 0.45}, 128, 128},
    {AssetClass::Menu, "radarSwipe", Shape::Spindle, {0.6, 1, 0.6}, 128, 128, {}, 0.2},
    // The weather band's marks.
    {AssetClass::Weather, "sun", Shape::Glyph, {1, 0.8, 0.25}, 64, 64, "\u2600"},
    {AssetClass::Weather, "umbrella", Shape::Glyph, {0.6, 0.8, 1}, 64, 64, "\u2602"},
    {AssetClass::Weather, "snow", Shape::Glyph, kWhite, 64, 64, "\u2744"},
    // The spinner's four rings, turning at their own speeds.
    {AssetClass::Menu, "spindle1", Shape::Spindle, kWhite, 128, 128, {}, 0.75},
    {AssetClass::Menu, "spindle2", Shape::Spindle, kWhite, 128, 128, {}, 0.5},
    {AssetClass::Menu, "spindle3", Shape::Spindle, kWhite, 128, 128, {}, 0.3},
    {AssetClass::Menu, "spindle4", Shape::Spindle, kWhite, 128, 128, {}, 0.15},
    // The pointing finger of the tutorial and of "tap to continue".
    {AssetClass::Menu, "finger", Shape::Glyph, kWhite, 128, 128, "\u261D"},
    {AssetClass::Menu, "fingerWait", Shape::Glyph, kWhite, 128, 128, "\u261D"},
    // The story's speech balloons.
    {AssetClass::Story, "balloon01", Shape::Balloon, kPaper, 256, 128},
    {AssetClass::Story, "balloon02", Shape::Balloon, kPaper, 256, 128},
    {AssetClass::Story, "balloon03", Shape::Balloon, kPaper, 256, 128},
    {AssetClass::Story, "balloon04", Shape::Balloon, kPaper, 256, 128},
    // The phase banners' words (also the title's start button) and the turn banners'; "none"
    // shows nothing.
    {AssetClass::Base, "phaseBannerStart", Shape::Word, kNeon, 512, 128, "START"},
    {AssetClass::Base, "phaseBannerReady", Shape::Word, kNeon, 512, 128, "READY"},
    {AssetClass::Base, "phaseBannerGo", Shape::Word, kNeon, 512, 128, "GO!"},
    {AssetClass::Base, "phaseBannerNextWave", Shape::Word, kWave, 512, 128, "NEXT WAVE"},
    {AssetClass::Base, "phaseBannerComplete", Shape::Word, kWin, 512, 128, "COMPLETE"},
    {AssetClass::Base, "phaseBannerDone", Shape::Word, kWin, 512, 128, "DONE"},
    {AssetClass::Base, "phaseBannerExcellent", Shape::Word, kWin, 512, 128, "EXCELLENT"},
    {AssetClass::Base, "phaseBannerPerfect", Shape::Word, kWin, 512, 128, "PERFECT"},
    {AssetClass::Base, "phaseBannerFailed", Shape::Word, kLoss, 512, 128, "FAILED"},
    {AssetClass::Base, "phaseBannerWeak", Shape::Word, kLoss, 512, 128, "WEAK"},
    {AssetClass::Base, "phaseBannerTimesUp", Shape::Word, kLoss, 512, 128, "TIME'S UP"},
    {AssetClass::Base, "phaseBannerNone", Shape::Clear, kBlack, 16, 16},
    {AssetClass::Base, "ENEMY TURN", Shape::Word, kLoss, 512, 128, "ENEMY TURN"},
    {AssetClass::Base, "ALLY TURN", Shape::Word, {0.45, 0.75, 1}, 512, 128, "ALLY TURN"},
    // The title's neon logo in its layers, and the maker's.
    {AssetClass::Logo, "logo-off-256", Shape::Word, kOff, 512, 256, kGameName},
    {AssetClass::Logo, "logo-bright-256", Shape::Word, kWhite, 512, 256, kGameName},
    {AssetClass::Logo, "logo-glow-256", Shape::Word, kNeon, 512, 256, kGameName},
    {AssetClass::Logo, "logo-black-256", Shape::Word, kBlack, 512, 256, kGameName},
    {AssetClass::Logo, "logo-shadow-256", Shape::Word, kBlack, 512, 256, kGameName},
    {AssetClass::Logo, "dorvex-256-white", Shape::Word, kWhite, 512, 256, kMakerName},
}};

// An empty id stands for every id of the class.
constexpr std::array<BoxedLook, 13> kBoxed{{
    {AssetClass::Portraits, "-1", "an empty team slot: the box says so"},
    {AssetClass::Fx, "", "the effect pictures are the effect generator's"},
    {AssetClass::Flags, "", "a country's flag: the box names its code"},
    {AssetClass::Items, "", "an item: its name stands beside the picture"},
    {AssetClass::ItemFrames, "", "an item's frame, drawn around the item's box"},
    {AssetClass::Arc, "", "a story arc's banner: the box names the arc"},
    {AssetClass::Moon, "", "the moon's phase: the box names it"},
    {AssetClass::Story, "", "a story picture: the box names it"},
    {AssetClass::Intro, "", "a newspaper clipping of the intro film"},
    {AssetClass::Tutorial, "", "a tutorial card: its text is laid over the box"},
    {AssetClass::Menu, "bonus_arrive", "the delivery car, a picture and no sign"},
    {AssetClass::Base, "ENEMY", "the counter game's rail block of a side, named in the box"},
    {AssetClass::Default, "", "the last fallback: a box is what it should show"},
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

bool mirroredInBattle(int team) { return team != 1 && team != 11 && team != 12; }

std::span<const UnitPicture> unitPictures() { return kUnitPictures; }

std::span<const IconLook> iconLooks() { return kIcons; }

const IconLook* iconLook(std::string_view id) {
  const auto* found = std::ranges::find_if(kIcons, [id](const IconLook& i) { return i.id == id; });
  return found == kIcons.end() ? nullptr : found;
}

std::span<const PanelLook> panelLooks() { return kPanels; }

std::span<const MaskLook> maskLooks() { return kMasks; }

std::span<const ShapeLook> shapeLooks() { return kShapes; }

std::span<const BoxedLook> boxedOnPurpose() { return kBoxed; }

bool isBoxedOnPurpose(AssetClass cls, std::string_view id) {
  if (hasLook(cls, id)) return false;
  return std::ranges::any_of(kBoxed, [cls, id](const BoxedLook& b) {
    return b.cls == cls && (b.id.empty() || b.id == id);
  });
}

bool hasLook(AssetClass cls, std::string_view id) {
  if (isUnitClass(cls)) {
    const std::optional<int> kind = kindOf(id);
    return kind && unitFamily(*kind).has_value();
  }
  if (cls == AssetClass::Icons) return iconLook(id) != nullptr;
  if (cls == AssetClass::Masks) {
    return std::ranges::any_of(kMasks, [id](const MaskLook& m) { return m.id == id; });
  }
  if (std::ranges::any_of(kShapes, [cls, id](const ShapeLook& s) {
        return s.cls == cls && s.id == id;
      })) {
    return true;
  }
  return std::ranges::any_of(kPanels, [cls, id](const PanelLook& p) {
    return p.cls == cls && (p.id.empty() || p.id == id);
  });
}

}  // namespace vostrel::assets::looks
