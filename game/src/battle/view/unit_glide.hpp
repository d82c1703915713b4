#pragma once
// A token on its cell: scaled for the row's depth, mirrored by the side it faces, its shadow
// skewed, and its glide back to the snap point at 2 ms per pixel, with a dust puff, or a white
// flash for a teleport.
#include <functional>
#include <string>

#include "battle/view/unit_token.hpp"
#include "platform/geometry.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

// By row 1 (the back) to 5 (the front); the x scales take the facing (+1 for the player's
// side, -1 for the others).
struct RowScales {
  double shadowX = 1, shadowY = 1, token = 1;
  friend bool operator==(const RowScales&, const RowScales&) = default;
};
RowScales rowScales(int row, int facing);

// Twice the Manhattan distance in pixels.
double glideMs(platform::Point from, platform::Point to);

struct GlideHooks {
  std::function<void()> flash{};  // the white teleport flash (0 ms in, 500 ms out)
  // The dust puff at the unit, mirrored when the snap point lies to its left.
  std::function<void(UnitToken& unit, bool towardLeft)> dust{};
  std::function<void()> updateGrid{};
};

// Sets the target scales for the row and skews the shadow.
void placeOnRow(UnitToken& token, int row, int facing);
// Glides the token to (x, y) with its parts to their target scales; done on arrival.
void glideTo(UnitToken& token, platform::Point snap, bool teleport, const GlideHooks& hooks,
             Completion done);

inline constexpr double kGlideMsPerPixel = 2;
inline constexpr double kDustOffset = 5;

}  // namespace vostrel::battle
