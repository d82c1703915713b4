#include "scenes/mission/battle_unit_tokens.hpp"

#include "battle/view/unit_on_grid.hpp"

namespace vostrel::scenes {
namespace {

constexpr double kDefaultHeight = 1;

battle::UnitLooks looksOf(const battle::Character& unit) {
  const battle::UnitState& s = unit.state();
  const battle::StatValue height = unit.getStat("height", kDefaultHeight);
  return battle::UnitLooks{.charId = s.charId,
                           .visualId = s.visualId,
                           .isBoss = unit.isBoss(),
                           .height = height.value.is_number() ? height.number() : kDefaultHeight,
                           .scale = s.scale,
                           .playerSide = unit.isPlayer()};
}

}  // namespace

BattleUnitTokens::BattleUnitTokens(BattleUnitTokensUses uses)
    : uses_(uses),
      presenter_(
          battle::DisplayContext{
              .assets = uses.ui.services().assets,
              .tweens = uses.effects.runtime().tweens(),
              .timers = uses.effects.runtime().timers(),
              .cosmetic = uses.cosmetic,
              .effects = &uses.effects,
              .playCue = [&audio = uses.ui.services().audio](const std::string& cue) { audio.play(cue); },
              .screen = uses.effects.screen(),
              .ui = &uses.ui,
              .cellCentre = [&display = uses.display](Cell cell) -> std::optional<platform::Point> {
                const battle::GridView* grid = display.gridView();
                if (!grid) return std::nullopt;
                return grid->cellCentre(cell.x, cell.y);
              }},
          *uses.display.layers().overlay) {}

void BattleUnitTokens::update(const std::vector<battle::Character*>& units) {
  for (battle::Character* unit : units) {
    if (unit && !unit->isWave() && !made_.contains(unit->getId())) draw(*unit);
  }
  for (battle::Character* unit : units) {
    const auto it = unit ? tokens_.find(unit->getId()) : tokens_.end();
    if (it == tokens_.end()) continue;
    if (battle::UnitToken* token = it->second.get()) token->animate(battle::animateStateOf(*unit));
  }
}

void BattleUnitTokens::draw(battle::Character& unit) {
  const int id = unit.getId();
  made_.insert(id);
  auto& token = uses_.display.layers().tokens->add<battle::UnitToken>(
      battle::UnitTokenContext{.assets = uses_.ui.services().assets,
                               .tweens = uses_.effects.runtime().tweens(),
                               .timers = uses_.effects.runtime().timers(),
                               .cosmetic = uses_.cosmetic,
                               .effects = &uses_.effects},
      looksOf(unit));
  // The grid's touches reach the heroes through the command menus, not the tokens.
  token.render(nullptr, battle::TokenLighting{.battleRunning = true});
  tokens_[id] = platform::Ref<battle::UnitToken>(token);
  uses_.display.addToken(id, token);
  presenter_.addToken(id, token);
  if (const std::optional<Cell> cell = unit.getCell()) {
    uses_.display.placeTokenOnGrid(id, cell->x, cell->y);
  } else {
    token.isVisible = false;  // beside the board until it is placed
  }
}

std::size_t BattleUnitTokens::drawnCount() const {
  std::size_t count = 0;
  for (const auto& [id, token] : tokens_) count += token.get() != nullptr;
  return count;
}

}  // namespace vostrel::scenes
