/*
 * Draws one roster row from ready-made texts into a left and a right group, and returns handles to
 * the pieces. The figures are laid out in columns by their index, and the mark's text decides both
 * the label and the greying of the pictures. Both pages lie on the same spot with the second
 * transparent, until startPages is given the returned parts and begins to alternate them.
 */
#include "overlays/roster/roster_row.hpp"

#include <array>
#include <cstddef>
#include <string>

#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "platform/filters/filter.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

// The x values count from the row's middle, so subtracting the half width turns a distance from
// the left end into a position: the portrait's 30 becomes -195 and the name's 60 becomes -165.
constexpr double kRowHalfWidth = 225;
constexpr double kRowHalfHeight = 24;
constexpr double kPortraitSize = 48;
constexpr double kPortraitX = 30 - kRowHalfWidth;
constexpr double kNameX = 60 - kRowHalfWidth;
constexpr double kNameY = -9;
constexpr double kNameSize = 13;
constexpr double kBoostSize = 20;
constexpr double kBoostX = 70 - kRowHalfWidth;
constexpr double kBoostY = 11;
constexpr double kDimAlpha = 0.5;
constexpr double kFigureSize = 9;
constexpr double kSmallSize = 7;
constexpr double kLineGap = 12;          // between the lines of a column
constexpr double kFirstLineY = -12;
constexpr std::array<double, 3> kColumnX{-40, 55, 140};
constexpr std::size_t kLinesPerColumn = 3;
constexpr double kMarkX = kRowHalfWidth - 6;
// Gives -18, which is 6 inside the row's top edge at -24.
constexpr double kMarkY = 6 - kRowHalfHeight;
constexpr double kMarkSize = 9;

// Anchored at the left end, so x is where the words begin and lines of different length stay
// aligned in their column.
platform::Text& text(platform::Group& into, const std::string& words, double size, double x,
                     double y, std::uint32_t colour = colors::white) {
  auto& shown = into.add<platform::Text>(
      platform::TextOptions{.text = words, .font = std::string(fonts().text), .fontSize = size});
  shown.setFillColor(hexColor(colour));
  shown.anchorX = 0;
  shown.x = x;
  shown.y = y;
  return shown;
}

// The lines down the columns, three to a column.
void columns(platform::Group& page, const std::vector<std::string>& lines) {
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // Index 4 goes to column 1 at y = -12 + 12 * 1 = 0. The cap keeps the column index inside
    // kColumnX, and three columns of three lines give a page room for nine.
    const std::size_t column = std::min(k / kLinesPerColumn, kColumnX.size() - 1);
    const double y = kFirstLineY + kLineGap * static_cast<double>(k % kLinesPerColumn);
    text(page, lines[k], kFigureSize, kColumnX[column], y);
  }
}

std::string boostIconName(const CharacterRecord& hero) {
  // A hero without a boost takes the name of the NONE kind, so there is an icon to load in either
  // case.
  return "boost-" + std::string(C::BOOSTS::NAMES(hero.boost.value_or(C::BOOSTS::KINDS::NONE)));
}

}  // namespace

// Being unable to wear the item outranks the picker's mark. An available hero gets an empty text,
// which buildRosterRow takes as no mark and no greying.
RowMark rowMark(Availability mark, bool cannotWear) {
  if (cannotWear) return {.text = kCantEquipMark, .colour = colors::red};
  switch (mark) {
    case Availability::CannotSelect:
      return {.text = kCantSelectMark, .colour = colors::red};
    case Availability::Change:
      return {.text = kChangeMark, .colour = colors::yellowDark};
    case Availability::Available:
      break;
  }
  return {};
}

RosterRowParts buildRosterRow(platform::Group& content, assets::AssetManager& assets,
                              const RosterRowLook& look) {
  const CharacterRecord& hero = look.hero;
  RosterRowParts parts;
  auto& left = content.add<platform::Group>();
  auto& portrait = assets.newImageRect(left, assets::AssetClass::Portraits, hero.visualId,
                                       kPortraitSize, kPortraitSize);
  portrait.x = kPortraitX;
  auto& name = text(left, L("%(fullName)-30s", Json{{"fullName", hero.fullName}}), kNameSize,
                    kNameX, kNameY);
  auto& boost = assets.newImageRect(left, assets::AssetClass::Icons, boostIconName(hero),
                                    kBoostSize, kBoostSize);
  boost.x = kBoostX;
  boost.y = kBoostY;
  boost.blendMode = platform::BlendMode::Add;
  // Only the picker's mark dims the icon; a hero who cannot wear the item has it greyed further
  // down but not dimmed by this line.
  if (look.mark != Availability::Available) boost.alpha = kDimAlpha;

  auto& right = content.add<platform::Group>();
  auto& first = right.add<platform::Group>();
  columns(first, look.figures.firstPage);
  if (!look.figures.freeSkillPoints.empty()) {
    // Low in the column after the figures' two, clear of the mark above it.
    const double y = kFirstLineY + kLineGap * static_cast<double>(kLinesPerColumn - 1);
    // y comes to -12 + 12 * 2 = 12, level with the third line of the other columns.
    text(first, look.figures.freeSkillPoints, kSmallSize, kColumnX.back(), y,
         look.figures.skillPointsToSpend ? colors::yellowDark : colors::white);
  }
  platform::Group* second = nullptr;
  if (!look.figures.secondPage.empty()) {
    second = &right.add<platform::Group>();
    columns(*second, look.figures.secondPage);
    // Built transparent, so the first page is the one seen until the alternation starts.
    second->alpha = 0;
  }

  const RowMark mark = rowMark(look.mark, look.cannotWear);
  if (!mark.text.empty()) {
    auto& shown = text(right, L(mark.text), kMarkSize, kMarkX, kMarkY, mark.colour);
    // Anchored at the right end instead, so marks of any length finish at the same x.
    shown.anchorX = 1;
    parts.markText = shown;
    portrait.setFilter(platform::Filter(platform::FilterKind::Greyscale));
    boost.setFilter(platform::Filter(platform::FilterKind::Greyscale));
  }

  parts.left = &left;
  parts.right = &right;
  parts.name = name;
  parts.portrait = portrait;
  parts.boostIcon = boost;
  parts.firstPage = first;
  if (second) parts.secondPage = *second;
  return parts;
}

// A missing page, whether never built or already gone, means there is nothing to alternate.
// Otherwise the caller receives the function that stops it.
std::optional<ui::StopFunction> startPages(platform::Tweens& tweens, platform::Timers& timers,
                                           const RosterRowParts& parts) {
  platform::Group* first = parts.firstPage.get();
  platform::Group* second = parts.secondPage.get();
  if (!first || !second) return std::nullopt;
  return ui::pingPong(tweens, timers, *first, *second, kRosterPageMs);
}

}  // namespace vostrel::overlays
