// The unit's explosion: its looks, its damage on itself and everything in its zone of control,
// and the weak walls it breaks.
#include <array>

#include "battle/units/character.hpp"
#include "core/defines_battle.hpp"
#include "core/grid_geometry.hpp"

namespace vostrel::battle {

namespace {

namespace Kind = C::BOARD_EFFECTS::KINDS;

constexpr int kBombFlashDelayMs = 32;
constexpr int kBombFlashMs = 100;
constexpr std::string_view kBombSound = "playBomb";
constexpr int kShakeLeftPastColumn = 5;  // a centre right of this column shakes to the right
constexpr double kBlastScaleX = 0.5, kBlastScaleY = 0.3;
constexpr std::array<double, 3> kBlastSpeeds{1, 1.5, 2};

struct Flash {
  int ms;
  std::string_view color;
};
constexpr std::array<Flash, 3> kClosingFlashes{{{150, "red"}, {200, "yellowDark"},
                                                {100, "white"}}};

// Layers one blast sheet three times at rising speeds, the first in yellow and the others in the
// damage colour, then adds the muzzle, fire, flare and smoke sheets on top of the list.
std::vector<SheetPlay> blastSheets(const std::string& color) {
  std::vector<SheetPlay> out;
  for (std::size_t n = 0; n < kBlastSpeeds.size(); ++n) {
    SheetPlay blast;
    blast.sheet = "46";
    blast.color = n == 0 ? "yellow" : color;
    blast.speed = kBlastSpeeds[n];
    blast.scaleX = kBlastScaleX;
    blast.scaleY = kBlastScaleY;
    blast.normalBlend = true;
    out.push_back(blast);
  }
  SheetPlay muzzle{"muzzle", "yellow", 2, 1, 1, 0.8, 0.5, 90, false};
  SheetPlay fire{"55", color, 1, 0.5, 0.5, 0.5, 0.8, 0, false};
  SheetPlay flare{"55", "yellow", 1, -0.3, 0.3, 0.5, 0.8, 0, false};
  SheetPlay smoke{"74", "white", 0.2, 0.2, 0.2, 0.5, 1, 0, false};
  out.insert(out.end(), {muzzle, fire, flare, smoke});
  return out;
}

}  // namespace

// Only queues damage and marks walls; the entries in the damage list are left for the caller to
// deal. The list is appended to, so entries already in it stay ahead of these.
void Character::explode(const ExplosionInfo& info, DamageList& damageList, Completion done) {
  // A knocked-out unit explodes from its last cell. With no cell at all, the wall step is skipped
  // and the rest still runs.
  const std::optional<Cell> centre = isKO() ? getLastCell() : getCell();
  remove(Status::Bomb);

  std::optional<double> damage = info.damage ? info.damage : getAttack().number();
  // A ratio takes the place of a fixed amount, even one given in the info, so an entry never
  // carries both.
  if (info.damageRatio) damage.reset();
  const std::string kind = info.kind.value_or(std::string(C::DAMAGE::KINDS::FIRE));
  const std::string color(C::DAMAGE::COLORS(kind));

  sv_.presenter.screenFlash(
      {kBombFlashMs, "white", kBombFlashDelayMs, std::string(kBombSound)}, {});
  for (const SheetPlay& sheet : blastSheets(color)) sv_.presenter.playSheet(s_.id, sheet, {});

  DamageEntry self;
  self.target = this;
  self.damage = damage;
  self.damageRatio = info.damageRatio;
  self.kind = kind;
  self.isVisible = info.isVisibleDamage;
  self.piercing = getPiercing();
  self.lethal = getLethal();
  self.damageMultiplier = 1;
  self.damageBonus = 0;
  // The unit's own entry goes in first; its neighbours follow in the order they are found here.
  const std::vector<Character*> around = getTokensWithinZoc();
  damageList.push_back(self);
  for (Character* hit : around) {
    // The unit already has its entry, and a second one would hurt it twice.
    if (hit == this) continue;
    // Splash entries copy the unit's own, so kind, piercing and lethal match; only the target, the
    // visibility and the range mark differ.
    DamageEntry splash = self;
    splash.target = hit;
    splash.isVisible.reset();
    splash.isExplodeRangeDamage = true;
    damageList.push_back(std::move(splash));
  }

  if (centre) {
    for (BoardEffect* e : sv_.mission.boardEffects()) {
      // Reaches the centre cell and its eight neighbours: a centre at (3, 3) covers 2 to 4 on both
      // axes. Walls are only marked broken here, not taken off the board.
      const bool near = chebyshevDistance(centre->x, centre->y, e->i, e->j) <= 1;
      if (near && e->effectsKind == Kind::WALL && e->isWeak) e->isBroken = true;
    }
  }

  for (const Flash& flash : kClosingFlashes) {
    sv_.presenter.screenFlash({flash.ms, std::string(flash.color), 0, {}}, {});
  }
  // Column 6 takes the left shake; column 5, or no centre, takes the right one. The completion is
  // handed to the shake alone, so neither the flashes nor the sheets hold it up.
  const bool shakeLeft = centre && centre->x > kShakeLeftPastColumn;
  if (shakeLeft) {
    sv_.mission.leftShakeScreen(true, std::move(done));
  } else {
    sv_.mission.rightShakeScreen(true, std::move(done));
  }
}

}  // namespace vostrel::battle
