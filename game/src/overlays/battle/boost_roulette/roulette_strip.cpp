/*
 * Decides what the roulette holds and where each icon stands. rouletteKinds gathers the kinds from
 * the battle, the strip's constructor shuffles and spaces them, and slide moves them one frame at
 * a time around a loop whose length depends only on their number.
 */
#include "overlays/battle/boost_roulette/roulette_strip.hpp"

#include <cmath>
#include <utility>

#include "core/defines_core.hpp"
#include "platform/log.hpp"

namespace vostrel::overlays {
namespace {

// The turn each frame is (y - kTurnCentre) / kTurnDivisor degrees: about -2.5, a little more
// for an icon that stands lower.
constexpr double kTurnCentre = 50;
// An icon at y = -4 turns by -2.7 degrees a frame, one at y = 4 by -2.3.
constexpr double kTurnDivisor = 20;

constexpr int kFirstBasic = C::BOOSTS::KINDS::ATTACK;
constexpr int kLastBasic = C::BOOSTS::KINDS::MAX;

bool hasIcon(int kind) {
  return kind >= C::BOOSTS::KINDS::ATTACK && kind <= C::BOOSTS::KINDS::POISON;
}

void addKind(std::vector<int>& kinds, int kind) {
  if (hasIcon(kind)) return kinds.push_back(kind);
  platform::print("WARN", "boost roulette: no icon for boost kind", kind, "- left out");
}

}  // namespace

std::vector<int> rouletteKinds(MissionView& battle) {
  std::vector<int> kinds;
  for (const int kind : battle.getMissionBoosts()) addKind(kinds, kind);
  for (const int id : battle.getPlayerCharacters()) {
    const OverlayUnit* unit = battle.unit(id);
    // A unit without a boost is passed over here, so addKind does not warn about it.
    if (unit && unit->boost() != C::BOOSTS::KINDS::NONE) addKind(kinds, unit->boost());
  }
  // A danger of zero or less adds none.
  for (int point = 0; point < battle.danger(); ++point) kinds.push_back(C::BOOSTS::KINDS::BAD);
  for (int kind = kFirstBasic; kind <= kLastBasic; ++kind) kinds.push_back(kind);
  return kinds;
}

double rouletteLength(std::size_t kinds) {
  // Twelve kinds need 12 * 80 = 960, just the least length; thirteen need 1040.
  const double spread = kRouletteMinGap * static_cast<double>(kinds);
  return spread > kRouletteMinLength ? spread : kRouletteMinLength;
}

RouletteStrip::RouletteStrip(std::vector<int> kinds, Random& random)
    : length_(rouletteLength(kinds.size())) {
  shuffle(random, kinds);
  const double n = static_cast<double>(kinds.size());
  icons_.reserve(kinds.size());
  for (std::size_t b = 0; b < kinds.size(); ++b) {
    // Twelve icons on 960 stand at 80, 160 and so on to 960. With no kinds n is 0, but the loop
    // never divides by it.
    RouletteIcon icon{.kind = kinds[b], .x = static_cast<double>(b + 1) * length_ / n};
    icon.y = static_cast<double>(random.integer(-kRouletteMaxOffset, kRouletteMaxOffset));
    icon.rotation = static_cast<double>(random.integer(kRouletteMinTurn, kRouletteMaxTurn));
    icons_.push_back(icon);
  }
}

void RouletteStrip::slide() {
  for (RouletteIcon& icon : icons_) {
    icon.x += kRouletteStepPerFrame;
    icon.rotation += (icon.y - kTurnCentre) / kTurnDivisor;
    // On a loop of 960 an icon at 980 comes back at 20. On one of 1040 the remainder leaves 980 as
    // it is, and the icon wraps to 0 on reaching 1040.
    if (icon.x > kRouletteMinLength) icon.x = std::fmod(icon.x, length_);
  }
}

}  // namespace vostrel::overlays
