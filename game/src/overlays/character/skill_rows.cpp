/*
 * Draws the three skill rows and the next-rank line, and carries a purchase from touch to booked
 * rank. A touch goes through touchRow, which gathers facts, decides and alerts or asks; an OK
 * starts the flight in startPurchase, whose last burst calls send, and the reply ends in onReply
 * or failed. The price and canBuy_ belong to the whole block, as the price follows the hero's
 * skill level and not the row. busy_ spans the flight and the request, so one purchase runs at a
 * time. Callbacks that may outlive the block hold a Ref and test it before using `this`.
 */
#include "overlays/character/skill_rows.hpp"

#include <algorithm>
#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "fx/arrow.hpp"
#include "overlays/agency/agency_alerts.hpp"
#include "overlays/character/skill_point_flight.hpp"
#include "platform/display/shapes.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"
#include "ui/animations.hpp"
#include "ui/touchable.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;
using platform::Property;

constexpr const char* kBuyService = "user";
constexpr const char* kBuyAction = "buySkillRank";
constexpr const char* kSkillIcon = "skill";
constexpr const char* kAddIcon = "add";

// The block's layout, from its top left: a row a line, the name at the left, the pips and the
// add icon at the right, and the next-rank line under the rows.
constexpr double kRowHeight = 22;
constexpr double kNameSize = 10;
constexpr double kLineY = 14;  // the grey line under the row
constexpr double kLineWidth = 200;
constexpr double kLineHeight = 1;
constexpr double kPipsY = 6;  // the pips' centres, from the row's top
constexpr double kFirstPipX = 104;
constexpr double kPipStep = 15;
constexpr double kIconSize = 12;
constexpr double kAddGap = 3;  // between the last pip and the add icon
constexpr double kLockedSize = 9;
// One icon width left of the first pip's centre: 104 - 12 = 92.
constexpr double kAreaLeft = kFirstPipX - kIconSize;  // the touch area around pips and add
constexpr double kAreaTop = -3;
constexpr double kAreaHeight = 18;
constexpr double kNextRankGap = 8;  // below the last row
constexpr double kPoolX = 6;
constexpr double kNextRankTextX = 16;
constexpr double kNextRankSize = 10;

// Counted from the first unlit pip, which stays at full alpha.
constexpr double kUnlitStepAlpha = 0.15;  // each further unlit pip is this much fainter
constexpr double kDimAlpha = 0.5;
constexpr double kBlinkMs = 1000;

std::uint32_t emptyColour(bool locked) { return locked ? colors::greyMid : colors::grey; }

platform::Text& blockText(platform::Group& into, const std::string& words, double size,
                          std::uint32_t colour) {
  auto& text = into.add<platform::Text>(platform::TextOptions{
      .text = words, .font = std::string(fonts().text), .fontSize = size});
  text.setFillColor(hexColor(colour));
  return text;
}

double pipX(int k) { return kFirstPipX + k * kPipStep; }
// Pip centres run 104, 119, 134, 149, 164, so the add icon's centre is at 164 + 15 + 3 = 182.
double addX() { return pipX(kTopSkillRank - 1) + kPipStep + kAddGap; }

// Gives "" for a skill that is no object, a missing key or a value that is no string, so an
// incomplete record still draws.
std::string textOf(const SkillTemplate& skill, const char* key) {
  if (!skill.is_object()) return "";
  const auto it = skill.find(key);
  return it != skill.end() && it->is_string() ? it->get<std::string>() : "";
}

// The effect at the next rank: the description key with the value of rank + 1 (the values
// counted from rank 1).
std::string nextDescription(const SkillTemplate& skill, int rank) {
  // Stays null when the rank is locked or has no further value. The list counts from 0, so a skill
  // at rank 2 reads values[2], the third entry, which is rank 3's value.
  Json val;
  if (skill.is_object()) {
    const auto values = skill.find("values");
    if (values != skill.end() && values->is_array() && rank >= 0 &&
        static_cast<std::size_t>(rank) < values->size())
      val = (*values)[static_cast<std::size_t>(rank)];
  }
  return L(textOf(skill, "descriptionRaw"), Json{{"val", val}, {"rank", rank + 1}});
}

}  // namespace

SkillBlock::SkillBlock(const SheetContext& sheet) : sheet_(sheet) {}

SkillBlock::~SkillBlock() = default;

SkillBlock& buildSkillRows(SheetContext& sheet, platform::Group& into) {
  // The block joins the display before build runs, as build needs it there; `into` holds it and
  // the caller gets a reference.
  auto& block = into.add<SkillBlock>(sheet);
  block.build();
  return block;
}

// Run at build and again after a purchase, because a new skill level changes the price. The points
// come first, since they pick the cash entry: level 3 costs 4 points and the cash of entry 4.
void SkillBlock::reckonPrice() {
  const CharacterRecord& hero = sheet_.hero;
  price_.sp = nextSkillCost(hero.skillLevel);
  price_.cash = skillCashOf(sheet_.overlay.game().getSkillCashCost(price_.sp));
  canBuy_ = canBuySkillRank(editable(), hero.sp, price_, sheet_.overlay.game().getCash());
}

void SkillBlock::build() {
  // Must precede the rows and the next-rank line, which colour themselves by canBuy_ and print
  // price_.
  reckonPrice();
  for (int index = 0; index < kSheetSkillRows; ++index) buildRow(index);
  if (!editable()) return;
  buildNextRank();
  if (canBuy_ && !sheet_.equipItem && sheet_.overlay.game().needsTutorial(kSkillUpTutorial)) {
    // Once the sheet has placed the block, so that the arrow finds the icon where it shows.
    sheet_.timers.start(
        0, [this, alive = platform::Ref<SkillBlock>(*this)](const platform::TimerEvent&) {
          if (alive) showArrow();
        },
        1, sheet_.timerOwner);
  }
}

void SkillBlock::buildRow(int index) {
  Row& row = rows_[static_cast<std::size_t>(index)];
  const CharacterRecord& hero = sheet_.hero;
  // A negative rank marks a locked skill; otherwise it is the number of lit pips.
  const int rank = hero.skillRanks[static_cast<std::size_t>(index)];
  const bool locked = rank < 0;
  const SkillTemplate& skill = hero.skillInfo.skills[static_cast<std::size_t>(index)];
  const OverlayContext& context = sheet_.overlay.context();
  platform::Tweens& tweens = context.ui.services().runtime.tweens();
  const double top = index * kRowHeight;

  auto& group = add<platform::Group>();
  group.y = top;
  platform::Text& nameText = blockText(group, locked ? kLockedSkillName : textOf(skill, "name"),
                                       kNameSize, locked ? colors::grey : colors::yellow);
  nameText.anchorX = 0;
  nameText.anchorY = 0;
  row.name = nameText;
  auto& line = group.add<platform::Rect>(kLineWidth, kLineHeight);
  line.anchorX = 0;
  line.y = kLineY;
  line.setFillColor(hexColor(colors::grey));

  // From 92 to 194, so 102 wide: the pips, the add icon and a margin of half an icon beyond its
  // right edge.
  auto& area = group.add<platform::Rect>(addX() + kIconSize - kAreaLeft, kAreaHeight);
  area.anchorX = 0;
  area.anchorY = 0;
  area.x = kAreaLeft;
  area.y = kAreaTop;
  // Alpha 0 hides the rectangle, and isHitTestable lets it take touches all the same.
  area.alpha = 0;
  area.isHitTestable = true;
  row.area = area;

  for (int k = 0; k < kTopSkillRank; ++k) {
    // Kept in the block's coordinates, unlike the pip image, which sits in the row's group: for
    // row 1 the stored y is 22 + 6 = 28, the image's is 6. The purchase draws its points and new
    // pip straight into the block.
    row.pips[static_cast<std::size_t>(k)] = {pipX(k), top + kPipsY};
    platform::Image& pip = context.assets.newImageRect(group, assets::AssetClass::Icons,
                                                       kSkillIcon, kIconSize, kIconSize);
    pip.x = pipX(k);
    pip.y = kPipsY;
    if (rank > k) {
      pip.setFillColor(hexColor(colors::yellow));
      ui::makeNeon(tweens, pip, context.random);
    } else {
      pip.setFillColor(hexColor(emptyColour(locked)));
      // At rank 2 the unlit pips get alpha 1, 0.85 and 0.7. A locked row counts from 0 rather than
      // its negative rank, going from 1 down to 0.4.
      pip.alpha = 1 - (k - std::max(rank, 0)) * kUnlitStepAlpha;
    }
  }
  if (locked) {
    platform::Text& lockText = blockText(group, L(kSkillLockedLabel), kLockedSize, colors::grey);
    // The middle pip's centre, so the label lies across the pips.
    lockText.x = pipX(2);
    lockText.y = kPipsY;
  } else {
    platform::Image& addIcon = context.assets.newImageRect(group, assets::AssetClass::Icons,
                                                           kAddIcon, kIconSize, kIconSize);
    addIcon.x = addX();
    addIcon.y = kPipsY;
    // canBuy_ knows nothing of the row's rank, so a maxed row is ruled out here.
    if (rank < kTopSkillRank && canBuy_) {
      addIcon.setFillColor(hexColor(colors::yellow));
      ui::makeNeon(tweens, addIcon, context.random);
    } else {
      addIcon.setFillColor(hexColor(emptyColour(false)));
      addIcon.alpha = kDimAlpha;
    }
    row.add = addIcon;
    // Open skills only; the tip reads the record at each press.
    row.tip = std::make_unique<SkillTip>(context.ui, context.assets, [this, index] {
      return sheet_.hero.skillInfo.skills[static_cast<std::size_t>(index)];
    });
    row.tip->attach(nameText);
  }
  // A touch that ends on the row; one dragged off it does nothing. A read-only sheet's rows
  // take no touches at all.
  if (!editable()) return;
  ui::touchable(context.ui.services(), area,
                [this, index](const platform::TouchEvent&) -> ui::TouchAnswer {
                  touchRow(index);
                  return true;
                });
}

void SkillBlock::buildNextRank() {
  const OverlayContext& context = sheet_.overlay.context();
  platform::Tweens& tweens = context.ui.services().runtime.tweens();
  // 3 rows of 22 plus the gap of 8 put the line at 74.
  const double lineY = kSheetSkillRows * kRowHeight + kNextRankGap;
  platform::Image& pool = context.assets.newImageRect(*this, assets::AssetClass::Icons,
                                                      kSkillIcon, kIconSize, kIconSize);
  pool.x = kPoolX;
  pool.y = lineY;
  pool_ = pool;
  // Two labels with the same words in the same place, the second drawn over the first. When the
  // rank can be bought, the green copy fades in and out over the steady yellow one.
  for (int copy = 0; copy < 2; ++copy) {
    platform::Text& label = blockText(*this, "", kNextRankSize, colors::grey);
    label.anchorX = 0;
    label.x = kNextRankTextX;
    label.y = lineY;
    nextRank_[copy] = label;
  }
  setNextRankText(sheet_.hero.sp);
  if (canBuy_) {
    pool.setFillColor(hexColor(colors::yellow));
    ui::makeNeon(tweens, pool, context.random);
    nextRank_[0]->setFillColor(hexColor(colors::yellow));
    nextRank_[1]->setFillColor(hexColor(colors::green));
    ui::makeRepeater(tweens, *nextRank_[1], {{Property::Alpha, 0}}, {.time = kBlinkMs});
  } else {
    pool.setFillColor(hexColor(colors::grey));
    pool.alpha = kDimAlpha;
    nextRank_[0]->alpha = kDimAlpha;
  }
}

void SkillBlock::setNextRankText(std::int64_t sp) {
  const std::string words = L(kNextRankText, Json{{"sp", sp}, {"cost", price_.sp}});
  // Both copies change together, or the blink would show two different texts. On a read-only sheet
  // the refs are empty and nothing happens.
  for (const auto& label : nextRank_)
    if (label) label->setText(words);
}

// The blinking copy stands still, fully shown and grey, and the pool dims.
void SkillBlock::quietNextRank() {
  platform::Tweens& tweens = sheet_.overlay.context().ui.services().runtime.tweens();
  if (platform::Text* blinking = nextRank_[1].get()) {
    // The tween is cancelled before alpha is set; still running, it would go on changing the
    // value.
    tweens.cancel(*blinking);
    blinking->alpha = 1;
    blinking->setFillColor(hexColor(colors::grey));
  }
  if (platform::Image* pool = pool_.get()) {
    tweens.cancel(*pool);
    pool->setFillColor(hexColor(colors::grey));
    pool->alpha = kDimAlpha;
  }
}

void SkillBlock::showArrow() {
  // A locked first skill has no add icon, so the arrow then points to where the icon would be.
  // Either way the point goes through content coordinates, because the arrow is placed in the
  // overlay's view and not in the block.
  const platform::Image* target = rows_[0].add.get();
  const platform::Point at = target ? target->localToContent({0, 0})
                                    : localToContent({addX(), kPipsY});
  platform::Group& view = sheet_.overlay.view();
  const platform::Point local = view.contentToLocal(at);
  fx::arrow(sheet_.overlay.context().effects, view, local.x, local.y, kSkillUpArrowText);
}

// Cash is read afresh at the touch, while the price is the one last reckoned. The caller must pass
// an index within the rows.
SkillPurchaseFacts SkillBlock::factsFor(int index) const {
  Game& game = sheet_.overlay.game();
  return SkillPurchaseFacts{.isEditable = editable(),
                            .rank = sheet_.hero.skillRanks[static_cast<std::size_t>(index)],
                            .heroSp = sheet_.hero.sp,
                            .price = price_,
                            .playerCash = game.getCash(),
                            .shopTutorialDone = game.isShopMarketTutorialDone()};
}

void SkillBlock::touchRow(int index) {
  // Until the running purchase is answered, further touches are dropped without an alert.
  if (busy_ || index < 0 || index >= kSheetSkillRows) return;
  const SkillPurchaseFacts facts = factsFor(index);
  const SkillPurchaseAnswer answer = decideSkillPurchase(facts);
  const SkillTemplate& skill = sheet_.hero.skillInfo.skills[static_cast<std::size_t>(index)];
  // Built before the answer is acted on, so this also runs for locked and maxed rows;
  // nextDescription copes with a rank that has no next value.
  const std::string text = skillPurchaseText(answer, facts, textOf(skill, "name"),
                                             nextDescription(skill, facts.rank));
  ui::Ui& ui = sheet_.overlay.context().ui;
  // The confirmation may be answered after the sheet has closed, so its callbacks test this ref
  // first.
  const platform::Ref<SkillBlock> alive(*this);
  switch (answer) {
    case SkillPurchaseAnswer::Ignored:
      return;
    case SkillPurchaseAnswer::NoPrice:
      platform::print("WARN", kBuyAction, "no cash price for a rank of", price_.sp, "SP");
      ui.alert(text);
      return;
    case SkillPurchaseAnswer::Locked:
    case SkillPurchaseAnswer::Maxed:
    case SkillPurchaseAnswer::NotEnoughSp:
    case SkillPurchaseAnswer::ShortOfCash:
      ui.alert(text);
      return;
    case SkillPurchaseAnswer::ShortOfCashShop:
      ui.confirm(text, [this, alive](bool ok) {
        if (ok && alive) sheet_.overlay.changeOverlay(kCashShopName);
      });
      return;
    case SkillPurchaseAnswer::Confirm:
      ui.confirm(text, [this, alive, index](bool ok) {
        if (ok && alive) startPurchase(index);
      });
      return;
  }
}

void SkillBlock::startPurchase(int index) {
  // A second touch, here or on another row, waits for this purchase's answer.
  if (busy_) return;
  busy_ = true;
  const OverlayContext& context = sheet_.overlay.context();
  ui::Ui& ui = context.ui;
  platform::Runtime& runtime = ui.services().runtime;
  ui.showShield(&sheet_.overlay.view(), {.name = kSkillRankUpShield});
  Row& row = rows_[static_cast<std::size_t>(index)];
  const int rank = sheet_.hero.skillRanks[static_cast<std::size_t>(index)];
  // The rank counts the lit pips, so it is also the index of the next one: rank 2 lights pips[2],
  // the third. The clamp keeps the index inside the five pips.
  const platform::Point pip = row.pips[static_cast<std::size_t>(std::clamp(rank, 0, 4))];
  revealNewPip(*this, pip, kIconSize, context.assets, runtime.tweens(), ui.services().audio,
               context.random, sheet_.timerOwner);
  const platform::Image* pool = pool_.get();
  const platform::Point from =
      pool ? platform::Point{pool->x, pool->y}
           : platform::Point{kPoolX, kSheetSkillRows * kRowHeight + kNextRankGap};
  // The label counts down from this copy while the record stays untouched until the server agrees:
  // with 7 points and a price of 3 it shows 6, 5, 4. The shield is lifted as points burst, but
  // busy_ holds until the reply.
  const std::int64_t sp = sheet_.hero.sp;
  const platform::Ref<SkillBlock> alive(*this);
  flySkillPoints(PointFlight{
      .layer = *this,
      .from = from,
      .to = pip,
      .iconSize = kIconSize,
      .points = price_.sp,
      .timers = sheet_.timers,
      .owner = sheet_.timerOwner,
      .tweens = runtime.tweens(),
      .assets = context.assets,
      .onLaunch = [this, alive, sp](int n) { if (alive) setNextRankText(sp - n); },
      .onBurst = [&ui] { ui.hideShield({.name = kSkillRankUpShield}); },
      .onLast = [this, alive, index] { if (alive) send(index); },
  });
}

void SkillBlock::send(int index) {
  Game& game = sheet_.overlay.game();
  const int charId = sheet_.hero.charId;
  // The server counts skills from 1, the rows from 0: the first row sends 1.
  const Json payload{{"charId", charId}, {"skill", index + 1}};
  game.requestServer(
      kBuyService, kBuyAction, payload,
      [this, alive = platform::Ref<SkillBlock>(*this), &game, index, charId](
          const std::string& err, const Json& result) {
        // `alive` must be tested first, since sheet_ belongs to the block and cannot be read once
        // that has gone. Hence game and charId are captured on their own.
        if (alive && sheet_.timerOwner.alive()) {
          onReply(index, boughtRankOf(err, result, charId), result);
          return;
        }
        // The server has booked the rank, so the game books it too though the sheet has gone.
        if (const std::optional<BoughtRank> bought = boughtRankOf(err, result, charId)) {
          game.doOnceTutorial(kSkillUpTutorial);
          // A true result from updateCharacter means the record was refused, as in onReply; the
          // cash is taken only when the record was stored.
          if (!game.updateCharacter(bought->character)) game.removeCash(bought->cash);
        }
      });
}

// The standard alert, and the sheet built anew once it is closed: the pip the flight lit and
// the counted-down labels go.
void SkillBlock::failed(const Json& result) {
  // Freed here, as the rebuild may not follow: the owner may have ended or no rebuild been given.
  busy_ = false;
  // The callback holds copies of rebuild and owner and never touches the block, which may be gone
  // when the alert closes.
  alertFailure(sheet_.overlay.context().ui, FailedRequest::Hero, result,
               [rebuild = sheet_.rebuild, owner = sheet_.timerOwner] {
                 if (owner.alive() && rebuild) rebuild();
               });
}

void SkillBlock::onReply(int index, const std::optional<BoughtRank>& bought,
                         const Json& result) {
  if (!bought) {
    failed(result);
    return;
  }
  Game& game = sheet_.overlay.game();
  game.doOnceTutorial(kSkillUpTutorial);
  // boughtRankOf checked the record, so the roster takes it; should it not, nothing is stored.
  if (game.updateCharacter(bought->character)) {
    // The reply itself reported no error, so the alert gets an empty result.
    failed(Json());
    return;
  }
  // The raised rank stands if the roster has no record to give; otherwise the line after next
  // replaces the whole hero, points and skill level included. The reference is not used after
  // that.
  int& rank = sheet_.hero.skillRanks[static_cast<std::size_t>(index)];
  ++rank;
  if (const std::optional<CharacterBase> stored = game.getCharacter(sheet_.hero.charId))
    sheet_.hero = game.makeCharacter(*stored);
  // Needs the new skill level, so it follows the hero's update, and it comes before the label,
  // which prints the new price.
  reckonPrice();
  game.removeCash(bought->cash);
  // Reckoned again because reckonPrice still saw the cash from before the payment.
  canBuy_ = canBuySkillRank(editable(), sheet_.hero.sp, price_, game.getCash());
  setNextRankText(sheet_.hero.sp);
  if (!canBuy_) quietNextRank();
  busy_ = false;
}

// at() throws std::out_of_range for an index outside the rows. The ref yields null once its object
// has gone.
platform::DisplayObject* SkillBlock::rowArea(int index) const {
  return rows_.at(static_cast<std::size_t>(index)).area.get();
}
platform::Text* SkillBlock::rowName(int index) const {
  return rows_.at(static_cast<std::size_t>(index)).name.get();
}
platform::Image* SkillBlock::addIcon(int index) const {
  return rows_.at(static_cast<std::size_t>(index)).add.get();
}
// The index is not checked: copy must be 0 or 1.
platform::Text* SkillBlock::nextRankLabel(int copy) const { return nextRank_[copy].get(); }
platform::Image* SkillBlock::poolIcon() const { return pool_.get(); }
const SkillTip* SkillBlock::tip(int index) const {
  return rows_.at(static_cast<std::size_t>(index)).tip.get();
}

}  // namespace vostrel::overlays
