/*
 * Shows one hero as a set of blocks built around a shared SheetContext. onCreate reads the
 * parameters into hero_ and sheet_, then adds the pictures, name bar, stats, skills, abilities and
 * items to the view. blocks_ is the lifetime that owns the blocks' timed work; cleanUp() ends it,
 * both on exit and on destruction. A block that needs the sheet drawn anew calls the context's
 * rebuild, which leads to refresh().
 */
#include "overlays/character/character_sheet_overlay.hpp"

#include <memory>
#include <string>
#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "model/character_base.hpp"
#include "overlays/character/item_slots.hpp"
#include "overlays/character/sheet_stats.hpp"
#include "overlays/character/skill_rows.hpp"
#include "platform/runtime.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

// The frame is used for its navigation only; its title is never seen.
constexpr const char* kHiddenTitle = "characterInfo";

// Where the skill block's top left stands; the leader skill and abilities are above it.
constexpr double kSkillAreaX = 10, kSkillAreaY = 108;

// The stats: the first four large in one column, the other eight small to their right.
constexpr double kLargeX = 12, kLargeTop = 204, kLargeStep = 20, kLargeSize = 14;
constexpr double kLargeBonusX = 134;
constexpr double kSmallX = 170, kSmallTop = 196, kSmallStep = 12, kSmallSize = 9;
constexpr double kSmallBonusX = 252;

constexpr double kCloseSize = 32, kCloseInset = 22;

// A bonus of zero is white, the same colour as the base value.
std::uint32_t signColour(int sign) {
  if (sign > 0) return colors::green;
  if (sign < 0) return colors::red;
  return colors::white;
}

// The anchor at 0 makes x the left edge, so numbers of different widths start in line.
platform::Text& statText(platform::Group& into, const std::string& text, double size, double x,
                         double y, std::uint32_t colour) {
  auto& label = into.add<platform::Text>(
      platform::TextOptions{.text = text, .font = std::string(fonts().calculator), .fontSize = size});
  label.anchorX = 0;
  label.x = x;
  label.y = y;
  label.setFillColor(hexColor(colour));
  return label;
}

}  // namespace

CharacterSheetOverlay::CharacterSheetOverlay(const CharacterSheetUses& uses)
    : Overlay(uses.context) {}

// cleanUp() also runs in onExit, so one overlay may go through it twice; whatever is added there
// has to bear that.
CharacterSheetOverlay::~CharacterSheetOverlay() { cleanUp(); }

void CharacterSheetOverlay::onCreate(const platform::SceneParams&) {
  buildFrame({.title = kHiddenTitle, .empty = true});
  const OverlayParamsRef record = overlayParams();
  if (!record) return;
  // Each build gets a new lifetime, as cleanUp() ends the old one. It has to exist before
  // readParams, which takes a watch from it for the context.
  blocks_ = std::make_unique<platform::Lifetime>();
  readParams(record->data);

  platform::Group& layers = view();
  // The blocks are made from *sheet_, so none can be built before readParams has filled it.
  pictures_ = std::make_unique<SheetPictures>(*sheet_);
  pictures_->buildBackdrop(layers);
  nameBar_ = std::make_unique<SheetNameBar>(*sheet_, layers);
  buildStats(layers);

  auto& skills = layers.add<platform::Group>();
  skills.x = kSkillAreaX;
  skills.y = kSkillAreaY;
  skillArea_ = skills;
  buildSkillRows(*sheet_, skills);

  abilities_ = std::make_unique<SheetAbilities>(*sheet_, layers);

  auto& items = layers.add<platform::Group>();
  itemArea_ = items;
  buildItemSlots(*sheet_, items);

  // The pictures go in two steps: the backdrop joins `layers` first and the hero only after the
  // stats, skills and items.
  pictures_->buildHero(layers);
  if (sheet_->isEditable) {
    // The alter button appears only on an editable sheet, and only if nextAlterForm finds a form
    // to turn to.
    if (const std::optional<int> next = nextAlterForm(hero_.alterList, hero_.alterSet)) {
      alter_ = std::make_unique<SheetAlterButton>(*sheet_, layers, pictures_->ringCentre(), *next);
    }
  }
  buildCloseButton(layers);
}

// Settles which hero is shown. A "guest" object wins and is never editable; otherwise "charId"
// picks the player's own hero, or a base that holds nothing but the id when the player has none.
void CharacterSheetOverlay::readParams(const Json& data) {
  Game& game = this->game();
  const auto guest = data.find("guest");
  const bool isGuest = guest != data.end() && guest->is_object();
  bool editable = false;
  CharacterBase base;
  if (isGuest) {
    base = CharacterBase::fromStored(*guest);
    base.isGuest = true;
  } else {
    const int charId = data.value("charId", 0);
    const std::optional<CharacterBase> owned = game.getCharacter(charId);
    // For an owned hero only an explicit false turns editing off; a flag that is missing or not a
    // boolean leaves it on.
    const auto flag = data.find("isEditable");
    // A hero the player does not own is shown as its template, and nothing can be bought.
    editable = owned.has_value() && (flag == data.end() || !flag->is_boolean() || flag->get<bool>());
    if (owned) {
      base = *owned;
    } else {
      base.charId = charId;
    }
  }
  // hero_ has to be complete before the context below is made from it.
  hero_ = game.makeCharacter(base);

  std::optional<ItemRecord> item;
  // An item is taken only for a hero who is not a guest, and only when it is an object; otherwise
  // the context's equipItem stays empty.
  if (const auto given = data.find("item"); !isGuest && given != data.end() && given->is_object()) {
    item = game.makeItem(InventoryEntry::fromJson(*given));
  }
  const platform::Watch alive = watch();
  // A plain new, because make_unique cannot pass on designated initializers. Two lifetimes meet
  // here: timerOwner ends with the blocks in cleanUp(), while rebuild tests the overlay's own
  // watch.
  sheet_ = std::unique_ptr<SheetContext>(new SheetContext{
      .overlay = *this,
      .hero = hero_,
      .isEditable = editable,
      .isGuest = isGuest,
      .equipItem = std::move(item),
      .timers = runtime().timers(),
      .timerOwner = blocks_->watch(),
      .rebuild =
          [this, alive] {
            if (alive.alive()) refresh();
          },
  });
}

// Draws a base value and a bonus for each line. Where the bonus is not zero, a total shares the
// base's place and the two take turns; otherwise the base stands still and labels.total is left
// unset.
void CharacterSheetOverlay::buildStats(platform::Group& into) {
  platform::Tweens& tweens = runtime().tweens();
  platform::Timers& timers = runtime().timers();
  const std::vector<SheetStatLine> lines = sheetStats(hero_);
  int large = 0, small = 0;
  for (const SheetStatLine& line : lines) {
    const double size = line.large ? kLargeSize : kSmallSize;
    const double x = line.large ? kLargeX : kSmallX;
    // Each column counts its own lines, so the two kinds may come mixed: the third large line
    // stands at 204 + 2 * 20 = 244, the third small one at 196 + 2 * 12 = 220.
    const double y = line.large ? kLargeTop + kLargeStep * large++ : kSmallTop + kSmallStep * small++;
    const std::uint32_t colour = signColour(line.bonusSign);
    SheetStatLabels labels;
    platform::Text& base = statText(into, line.baseText, size, x, y, colors::white);
    labels.base = base;
    labels.bonus =
        statText(into, line.bonusText, size, line.large ? kLargeBonusX : kSmallBonusX, y, colour);
    if (line.bonusSign != 0) {
      platform::Text& total = statText(into, line.totalText, size, x, y, colour);
      // The total starts invisible, as it would otherwise overprint the base at the same spot
      // until the first turn.
      total.alpha = 0;
      labels.total = total;
      statTurns_.push_back(ui::pingPong(tweens, timers, base, total, kStatTurnMs));
    }
    stats_.push_back(std::move(labels));
  }
}

void CharacterSheetOverlay::buildCloseButton(platform::Group& into) {
  const platform::Bounds screen = runtime().screenBounds();
  auto& button = context().assets.newImageRect(into, assets::AssetClass::Icons, "x-button",
                                               kCloseSize, kCloseSize);
  // Placed from the screen's bounds and not the frame's origin, so the button keeps to the top
  // right corner whatever the screen's shape.
  button.x = screen.xMax - kCloseInset;
  button.y = screen.yMin + kCloseInset;
  button.setFillColor(hexColor(colors::yellow));
  ui::makeNeon(runtime().tweens(), button, context().random);
  close_ = button;
  const platform::Watch alive = watch();
  closeTouch_ = ui::touchable(context().ui.services(), button, [this, alive](const platform::TouchEvent&) {
    if (alive.alive()) done();
    return ui::TouchAnswer(true);
  });
}

// The blocks may be null: onCreate returns before making them when there are no parameters, and
// cleanUp() calls this even then.
void CharacterSheetOverlay::closeTips() {
  if (nameBar_) nameBar_->closeTip();
  if (abilities_) abilities_->closeTips();
}

void CharacterSheetOverlay::cleanUp() {
  // Flying points, turning buttons and late replies of the blocks stop here.
  if (blocks_) blocks_->end();
  closeTips();
}

void CharacterSheetOverlay::onExit() {
  // The listener goes first, so a tap during the exit cannot call done() again. The base class's
  // exit comes last, after the blocks have been stopped.
  closeTouch_.removeTouchListener();
  cleanUp();
  Overlay::onExit();
}

// The uses are copied into the factory, which makes a separate overlay each time it is called.
void registerCharacterSheet(nav::ScreenRegistry& screens, const CharacterSheetUses& uses) {
  screens.add(kCharacterSheetName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<CharacterSheetOverlay>(uses); });
}

}  // namespace vostrel::overlays
