/*
 * Maps a cell's style to its name, colour and opacity by a table lookup.
 */
#include "battle/rules/grid_styles.hpp"

#include "core/colors.hpp"

namespace vostrel {
namespace {

// Indexed by the enum's value, so the rows must keep the order of CellStyle: openMe, the sixth
// value, reads row 5.
constexpr std::array<StyleLook, kCellStyleCount> kStyles{{
    {"closed", colors::white, 0},
    {"selectable", colors::green, 0.8},
    {"occupiedMe", colors::yellowDark, 1},
    {"occupiedEnemy", colors::purple, 0.8},
    {"occupiedOther", colors::grey, 0.8},
    {"openMe", colors::greenGlow, 0.8},
    {"openEnemy", colors::purple, 0.8},
    {"openOther", colors::grey, 0.8},
}};

}  // namespace

const StyleLook& styleLook(CellStyle style) { return kStyles[static_cast<std::size_t>(style)]; }

}  // namespace vostrel
