#pragma once
// The looks of a grid cell: the ground's style and what the attack circle, the target ring and
// the outline of the unit on it should show. Worked out by the grid's rules; the view animates
// towards them.
#include <array>
#include <cstdint>
#include <string_view>

namespace vostrel {

enum class CellStyle {
  closed,
  selectable,
  occupiedMe,
  occupiedEnemy,
  occupiedOther,
  openMe,
  openEnemy,
  openOther,
};

struct StyleLook {
  std::string_view name;
  std::uint32_t color;  // a palette value
  double alpha;
};

const StyleLook& styleLook(CellStyle style);
inline constexpr std::size_t kCellStyleCount = 8;

// The attack circle's colour follows the focus unit's side.
enum class CircleTint { Unchanged, Enemy, Other };
// The target ring over a unit: hidden, or shown red (white over a neutral unit); an open
// cell leaves it as it was.
enum class RingLook { Unchanged, Hidden, Red, White };

struct CellLook {
  CellStyle style = CellStyle::closed;
  bool touchable = false;
  CircleTint circleTint = CircleTint::Unchanged;
  bool circleShown = false;  // the cell's own attack mark
  RingLook ring = RingLook::Unchanged;
  bool unitStyled = false;  // the ring and the outline follow the unit on the cell
  bool operator==(const CellLook&) const = default;
};

}  // namespace vostrel
