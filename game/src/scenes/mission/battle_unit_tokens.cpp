/*
 * Keeps one record per unit id with its token, walk and touches, and ties them to the battle, the
 * grid view and the effects through callbacks. update() is the per-frame entry: it hooks the grid
 * view's restacking once, draws the units not yet in made_, then animates those whose token is
 * still there. Callbacks that need the battle look it up at each call instead of holding it, so
 * after its exit they do nothing, complete at once or answer a default. Records stay in drawn_
 * after their token has gone, which is why lookups test the token too.
 */
#include "scenes/mission/battle_unit_tokens.hpp"

#include <utility>

#include "battle/rules/grading_tables.hpp"
#include "battle/view/unit_effects.hpp"
#include "battle/view/unit_on_grid.hpp"
#include "battle/view/weather_layer.hpp"
#include "core/colors.hpp"

namespace vostrel::scenes {
namespace {

constexpr double kDefaultHeight = 1;
// The dust a glide raises: a grey puff at the unit's feet, trailing the way it goes.
constexpr int kDustSheet = 70;
constexpr double kDustSpeed = 0.5, kDustScale = 0.3, kDustAnchorY = 0.8, kDustOffset = 5;
// The white flash of a teleport.
constexpr int kTeleportFlashOutMs = 500;

battle::UnitLooks looksOf(const battle::Character& unit) {
  const battle::UnitState& s = unit.state();
  // The value 1 serves twice: as the default passed to getStat, and again below when the stat
  // holds something other than a number.
  const battle::StatValue height = unit.getStat("height", kDefaultHeight);
  return battle::UnitLooks{.charId = s.charId,
                           .visualId = s.visualId,
                           .isBoss = unit.isBoss(),
                           .height = height.value.is_number() ? height.number() : kDefaultHeight,
                           .scale = s.scale,
                           .playerSide = unit.isPlayer()};
}

}  // namespace

// displayContext() reads uses_, so uses_ must stay declared before presenter_. Its lambdas capture
// this while drawn_ is not yet constructed, so those that search drawn_ must not run before the
// constructor has finished.
BattleUnitTokens::BattleUnitTokens(BattleUnitTokensUses uses)
    : uses_(std::move(uses)), presenter_(displayContext(), *uses_.display.layers().overlay) {}

// An unset function, a null scene and an exited scene all come back as null, so callers need a
// single test.
battle::MissionScene* BattleUnitTokens::battle() const {
  battle::MissionScene* scene = uses_.battle ? uses_.battle() : nullptr;
  return scene && !scene->exited() ? scene : nullptr;
}

// A record whose token has gone is treated as missing. tokenOf() and walkerOf() both go through
// here, so a walk is not handed out once its token has left, although the record still owns it.
const BattleUnitTokens::Drawn* BattleUnitTokens::drawnOf(int unitId) const {
  const auto it = drawn_.find(unitId);
  return it == drawn_.end() || !it->second->token ? nullptr : it->second.get();
}

battle::UnitToken* BattleUnitTokens::tokenOf(int unitId) const {
  const Drawn* drawn = drawnOf(unitId);
  return drawn ? drawn->token.get() : nullptr;
}

battle::UnitWalker* BattleUnitTokens::walkerOf(int unitId) const {
  const Drawn* drawn = drawnOf(unitId);
  return drawn ? drawn->walker.get() : nullptr;
}

battle::DisplayContext BattleUnitTokens::displayContext() {
  return battle::DisplayContext{
      .assets = uses_.ui.services().assets,
      .tweens = uses_.effects.runtime().tweens(),
      .timers = uses_.effects.runtime().timers(),
      .cosmetic = uses_.cosmetic,
      .effects = &uses_.effects,
      .isDark = [this] {
        const battle::MissionScene* scene = battle();
        return scene && scene->flags().isDark != 0;
      },
      .playCue = [&audio = uses_.ui.services().audio](const std::string& cue) { audio.play(cue); },
      .placeOf = [this](int unitId) -> std::optional<battle::StagePlace> {
        const Drawn* drawn = drawnOf(unitId);
        if (!drawn || !drawn->unit) return std::nullopt;
        const std::optional<Cell> cell = drawn->unit->getCell();
        // The walker needs no null test: draw() puts a record into drawn_ only after making its
        // walker.
        const std::optional<platform::Point> snap = drawn->walker->snapPoint();
        return battle::StagePlace{.row = cell ? cell->y : 0,
                                  .snapX = snap ? std::optional<double>(snap->x) : std::nullopt,
                                  .knockedOut = drawn->unit->isKO()};
      },
      .stage = battle::StageHooks{
          .updateGrid = [this] {
            if (battle::MissionScene* scene = battle(); scene && scene->grid()) scene->grid()->updateGrid();
          },
          .showWeather = [this](bool shown) {
            battle::Background* background = uses_.display.background();
            battle::WeatherLayer* weather = background ? background->getWeather() : nullptr;
            if (!weather) return;
            if (shown) weather->show();
            else weather->hide();
          },
          .zoomIn = [this](battle::UnitToken& token, Completion done) {
            battle::MissionScene* scene = battle();
            // The hook receives a token, not an id, so the unit is found by comparing token
            // addresses.
            for (const auto& [id, drawn] : drawn_) {
              if (scene && drawn->token.get() == &token) return scene->zoomIn(drawn->unit, std::move(done));
            }
            // Reached with no battle or no matching token. done is still whole here, since it is
            // moved only on the path that returns, and calling it lets whoever waits on the zoom
            // go on.
            done();
          },
          .zoomOut = [this](Completion done) {
            if (battle::MissionScene* scene = battle()) return scene->zoomOut(std::move(done));
            done();
          }},
      .lighting = [this](int unitId) {
        const Drawn* drawn = drawnOf(unitId);
        return drawn && drawn->unit ? lightingOf(*drawn->unit) : battle::TokenLighting{};
      },
      .screen = uses_.effects.screen(),
      .ui = &uses_.ui,
      .cellCentre = [&display = uses_.display](Cell cell) -> std::optional<platform::Point> {
        const battle::GridView* grid = display.gridView();
        if (!grid) return std::nullopt;
        return grid->cellCentre(cell.x, cell.y);
      },
      .walkerOf = [this](int unitId) { return walkerOf(unitId); },
      .sideOf = [this](int unitId) {
        const Drawn* drawn = drawnOf(unitId);
        return drawn && drawn->unit ? battle::sideOf(*drawn->unit) : battle::TokenSide::Other;
      },
      .zoomIn = [this](Cell cell, int ms, Completion done) {
        if (battle::MissionScene* scene = battle()) return scene->zoomIn(cell, std::move(done), ms);
        done();
      }};
}

battle::TokenLighting BattleUnitTokens::lightingOf(const battle::Character& unit) const {
  const battle::MissionScene* scene = battle();
  // Without a live battle the result is a plain default; battleRunning is set to true only beyond
  // this point.
  if (!scene) return {};
  const battle::WeatherFlags& flags = scene->flags();
  return battle::TokenLighting{
      .battleRunning = true,
      .interior = flags.isInterior,
      .fullMoon = flags.isFullMoon,
      .dark = flags.isDark != 0,
      .night = platform::Filter::colorPolynomial(nightRow(scene->backgroundId())),
      .fireResistant = unit.hasStatus(battle::Status::FireResistant),
      .hidden = unit.isHide()};
}

void BattleUnitTokens::refreshLighting() {
  for (const auto& [id, drawn] : drawn_) {
    battle::UnitToken* token = drawn->token.get();
    if (token && drawn->unit) token->updateLighting(lightingOf(*drawn->unit));
  }
}

// The updateBoosts hook keeps a reference to the unit, so the unit must still exist whenever the
// walker calls it.
battle::WalkHooks BattleUnitTokens::walkHooks(battle::Character& unit) {
  return battle::WalkHooks{
      .menuZoomIn = [this] {
        battle::MissionScene* scene = battle();
        battle::HudRules* hud = scene ? scene->hud() : nullptr;
        if (hud && hud->menu) hud->menu->zoomIn();
      },
      .zoomIn = [this](Cell cell, double ms) {
        // The empty completion means nothing waits on this zoom. The cast drops any fraction of a
        // millisecond: 250.9 becomes 250.
        if (battle::MissionScene* scene = battle()) scene->zoomIn(cell, [] {}, static_cast<int>(ms));
      },
      .updateBoosts = [this, &unit] {
        if (battle::MissionScene* scene = battle()) scene->updateBoosts(&unit);
      },
      .playCue = [&audio = uses_.ui.services().audio](const std::string& cue) { audio.play(cue); },
      .flash = [this] { uses_.display.flash(colors::white, 0, kTeleportFlashOutMs, {}); },
      .dust = [this](battle::UnitToken& token, bool towardLeft) {
        const battle::EffectStage stage{.effects = &uses_.effects,
                                        .timers = uses_.effects.runtime().timers(),
                                        .floating = *uses_.display.layers().tokens};
        // Gliding left gives side 1, so x is 5 and xScale 0.3. Gliding right gives -1, so x is -5
        // and xScale -0.3, which mirrors the puff and puts it on the other side of the feet.
        const double side = towardLeft ? 1 : -1;
        battle::displayUnitEffect(stage, token,
                                  {.id = kDustSheet, .speed = kDustSpeed,
                                   .color = ColorValue(colors::grey), .floating = true,
                                   .x = side * kDustOffset, .xScale = side * kDustScale,
                                   .yScale = kDustScale, .anchorY = kDustAnchorY},
                                  [] {});
      }};
}

// Each toFront() lifts a token above those handled before it, so walking the stack from its first
// entry to its last leaves the last on top: A, B, C ends with C in front. Entries are matched by
// grid unit address, and one without a drawn token is passed over.
void BattleUnitTokens::restack(const std::vector<StackEntry>& stack) {
  for (const StackEntry& entry : stack) {
    for (const auto& [id, drawn] : drawn_) {
      if (drawn->onGrid != entry.token) continue;
      if (battle::UnitToken* token = drawn->token.get()) token->toFront();
      break;
    }
  }
}

void BattleUnitTokens::update(const std::vector<battle::Character*>& units) {
  // Tried on each update because the grid view may not exist yet on the first ones; followsGrid_
  // makes the hook a one-time step.
  if (battle::GridView* view = uses_.display.gridView(); view && !followsGrid_) {
    view->onRestack = [this](const std::vector<StackEntry>& stack) { restack(stack); };
    followsGrid_ = true;
  }
  for (battle::Character* unit : units) {
    // The test is on made_, not on a live token, so a unit whose token has left is not drawn
    // again. While there is no grid, draw() leaves made_ alone and the unit is tried again at the
    // next update.
    if (unit && !unit->isWave() && !made_.contains(unit->getId())) draw(*unit);
  }
  // A separate pass after the drawing, so a unit drawn just above takes its state in the same
  // frame. tokenOf() gives null for the wave and for units whose token has gone.
  for (battle::Character* unit : units) {
    if (!unit) continue;
    if (battle::UnitToken* token = tokenOf(unit->getId())) token->animate(battle::animateStateOf(*unit));
  }
}

// Builds the parts in the order they depend on each other: the token, the walker that moves it,
// the touches that use both, and then the render that takes the touches. The unit is held by
// pointer and reference, not owned, so it must outlive its use here.
void BattleUnitTokens::draw(battle::Character& unit) {
  const int id = unit.getId();
  battle::MissionScene* scene = battle();
  vostrel::GridModel* grid = scene ? scene->grid() : nullptr;
  if (!grid) return;  // drawn once the board is
  // Marked only after the grid test, otherwise a unit listed before the board exists would never
  // get a token.
  made_.insert(id);
  auto& token = uses_.display.layers().tokens->add<battle::UnitToken>(
      battle::UnitTokenContext{.assets = uses_.ui.services().assets,
                               .tweens = uses_.effects.runtime().tweens(),
                               .timers = uses_.effects.runtime().timers(),
                               .cosmetic = uses_.cosmetic,
                               .effects = &uses_.effects,
                               .debugDrawing = uses_.debugGrid},
      looksOf(unit));
  // The record lives on the heap, so the address of its walkState stays the same when the pointer
  // moves into drawn_.
  auto drawn = std::make_unique<Drawn>();
  drawn->token = platform::Ref<battle::UnitToken>(token);
  drawn->unit = &unit;
  // restack() compares this pointer with the stack's entries. The same lookup is dereferenced for
  // the walker below, so the battle must already have a grid unit for this unit.
  drawn->onGrid = scene->gridUnitOf(unit);
  drawn->walker = std::make_unique<battle::UnitWalker>(
      battle::WalkParts{.grid = *grid,
                        .view = uses_.display.gridView(),
                        .tweens = uses_.effects.runtime().tweens(),
                        .timers = uses_.effects.runtime().timers(),
                        .claimsCells = false},
      *scene->gridUnitOf(unit), token, drawn->walkState, battle::sideOf(unit), unit.isWave(),
      walkHooks(unit));
  drawn->touch = std::make_unique<TokenTouch>(TokenTouchUses{
      .unit = unit,
      .token = token,
      .walker = *drawn->walker,
      .touches = uses_.effects.runtime().touches(),
      .battle = [this] { return battle(); },
      .tokenMoving = [this](int unitId) {
        // Looks up whichever unit id is asked about, not just the touched one; a unit without a
        // token counts as not moving.
        const battle::UnitToken* acting = tokenOf(unitId);
        return acting && acting->isMoving;
      }});
  token.render(drawn->touch.get(), lightingOf(unit));
  // Taken before the move on the next line, which leaves drawn null; the walker itself does not
  // move.
  battle::UnitWalker& walker = *drawn->walker;
  drawn_[id] = std::move(drawn);
  uses_.display.addToken(id, token);
  presenter_.addToken(id, token);
  if (const std::optional<Cell> cell = unit.getCell()) {
    // The walker calls the cell's x and y i and j: a unit at x 3, y 5 is placed at i 3, j 5.
    walker.place({.i = cell->x, .j = cell->y});
  } else {
    token.isVisible = false;  // beside the board until it is placed
  }
}

std::size_t BattleUnitTokens::drawnCount() const {
  std::size_t count = 0;
  // The comparison adds 1 or 0, so five records of which two have lost their token count as 3.
  for (const auto& [id, drawn] : drawn_) count += drawn->token.get() != nullptr;
  return count;
}

}  // namespace vostrel::scenes
