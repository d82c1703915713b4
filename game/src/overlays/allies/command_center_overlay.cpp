/*
 * Lists the player's allies as sortable rows, followed by a row that leads to the agent search.
 * onCreate settles the sort key and asks the server for the allies; the answer fills allies_, and
 * layOut then adds the rows one timed step after another. isOpening stays set from the request
 * until the last step, or until the failure alert is closed. The sort key travels with the screen:
 * it comes from the parameters or the setting, goes along to a profile and is saved on exit.
 */
#include "overlays/allies/command_center_overlay.hpp"

#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "model/agency.hpp"
#include "overlays/agency/section_benefits.hpp"
#include "overlays/allies/agent_portrait.hpp"
#include "overlays/allies/ally_records.hpp"
#include "overlays/mission_lists/list_looks.hpp"
#include "platform/display/image.hpp"
#include "ui/layout.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr double kBackdropSide = 250;
constexpr double kRowHalfWidth = 225;
constexpr double kPortraitX = 30;  // from the row's left end
constexpr double kPortraitSide = 40;
constexpr double kTextX = 60;  // from the row's left end
constexpr double kNameSize = 16;
constexpr double kNameY = -10;
constexpr double kRankSize = 10;
constexpr double kRankY = 10;
constexpr double kFlagRight = 35;  // the flag's centre from the row's right end
constexpr double kFlagSide = 36;
constexpr double kFindIconSide = 40;
constexpr double kFindLabelSize = 16;
// Ally n takes slot 2 + n and the find row the one after: three allies fill slots 2 to 4, the find
// row slot 5.
constexpr std::size_t kFirstAllySlot = 2;

platform::Text& rowText(platform::Group& into, const std::string& words, double size, double x,
                        double y) {
  auto& text = into.add<platform::Text>(
      platform::TextOptions{.text = words, .font = std::string(fonts().text), .fontSize = size});
  // Anchored at its left edge, so names of different lengths start at the same x.
  text.anchorX = 0;
  text.x = x;
  text.y = y;
  text.setFillColor(hexColor(colors::white));
  return text;
}

double slotY(std::size_t slot) { return ui::getVerticleSlot(static_cast<double>(slot)); }

}  // namespace

CommandCenterOverlay::CommandCenterOverlay(AllyScreensUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

Json CommandCenterOverlay::params() const {
  const OverlayParamsRef& record = overlayParams();
  return record && record->data.is_object() ? record->data : Json::object();
}

// Until the rows are laid out, the key the visit started with counts, so a profile opened early
// still gets a valid order.
std::string CommandCenterOverlay::sortKey() const { return list_ && laidOut_ ? list_->key() : startKey_; }

void CommandCenterOverlay::onCreate(const platform::SceneParams&) {
  // Clears what an earlier creation left behind, so that old rows and allies do not mix with the
  // new answer.
  rankUp_.reset();
  list_.reset();
  allies_.clear();
  findRow_.reset();
  laidOut_ = false;
  buildFrame({.title = L(kTitle)});
  // Without parameters the screen stays an empty frame and no request is sent.
  if (!overlayParams()) return;
  const Json record = params();
  const Json passed = record.value("sortOrder", Json());
  // A key handed over by the opening screen wins over the saved setting; a value that is no text
  // ends in the default.
  const Json stored = passed.is_string() ? passed : game().getSetting(kAllySortSetting, kAllyDefaultSort);
  startKey_ = stored.is_string() ? stored.get<std::string>() : kAllyDefaultSort;

  shadeBackdrop(*windowView, uses_.context.assets, kSection, kBackdropSide, kBackdropSide, originX,
                originY);
  displayCash();
  buildRankControl(record);

  isOpening = true;
  // The answer can arrive after the screen is gone, so the watch is checked before `this` is
  // touched.
  game().getServerAllies([this, alive = lifetime_.watch()](const std::string& err, const Json& allies) {
    if (alive.alive()) listed(err, allies);
  });
}

void CommandCenterOverlay::buildRankControl(const Json& record) {
  rankUp_ = std::make_unique<SectionRankUp>(
      *this, uses_.context.ui, sectionRankUpSpec(kSection, game().getAgencyRecord(), record));
  // The record can ask for the rank-up to begin at once, which needs the control to exist already.
  if (SectionRankUp::askedAtCreation(record)) rankUp_->start();
}

void CommandCenterOverlay::listed(const std::string& err, const Json& allies) {
  if (!err.empty()) {
    // The screen closes once the alert is answered; no row is built, not even the find row.
    uses_.context.ui.alert(Json(L(kFailedText)), [this, alive = lifetime_.watch()](bool) {
      if (!alive.alive()) return;
      isOpening = false;
      done();
    });
    return;
  }
  for (const Json& ally : allies) {
    game().addAlly(ally);
    // The game gets the record as sent, while the copy kept here has a location, so that the flag
    // and city of a row have something to show.
    allies_.push_back(withKnownLocation(ally));
  }
  layOut();
}

// The steps capture a plain `this`; handing the lifetime watch to the timer ties them to this
// screen.
void CommandCenterOverlay::later(double delayMs, std::function<void()> then) {
  runtime().timers().start(
      delayMs, [then = std::move(then)](const platform::TimerEvent&) { then(); }, 1,
      lifetime_.watch());
}

// Delays add up, so the steps run in order: with three allies the sort row comes after one step,
// the allies after two to four, the find row after five and the first sort after six. The list has
// to come first because each ally row is added to it.
void CommandCenterOverlay::layOut() {
  double at = kRowStepMs;
  later(at, [this] {
    list_ = std::make_unique<SortedList>(*this, SortedListSpec{.keys = kAllySortKeys,
                                                               .key = startKey_,
                                                               .compare = byKeyThen({"allied"})});
    if (platform::Group* row = list_->sortRow()) fadeIn(*row);
  });
  for (std::size_t n = 0; n < allies_.size(); ++n) {
    at += kRowStepMs;
    later(at, [this, n] {
      platform::Group& row = makeAlly(allies_[n], kFirstAllySlot + n);
      list_->add(row, allySortRecord(game(), allies_[n]));
      fadeIn(row);
    });
  }
  at += kRowStepMs;
  // This row is not added to the list, so it has no sort record and keeps its slot below the
  // allies.
  later(at, [this] { buildFindRow(kFirstAllySlot + allies_.size()); });
  at += kRowStepMs;
  later(at, [this] {
    // Sorted once all ally rows are in the list; until then they stand in the server's order.
    sortList(false);
    laidOut_ = true;
    isOpening = false;
  });
}

void CommandCenterOverlay::fadeIn(platform::DisplayObject& row) {
  row.alpha = 0;
  runtime().tweens().to(row, {{platform::Property::Alpha, 1.0}}, {.time = kRowFadeMs});
}

// Positions count from the row's centre, with its left end at -225: the portrait sits at 30 - 225
// = -195, the texts start at -165 and the flag's centre is at 225 - 35 = 190.
platform::Group& CommandCenterOverlay::makeAlly(const Json& ally, std::size_t slot) {
  assets::AssetManager& assets = uses_.context.assets;
  platform::Group& content = scrollView->content();
  auto& left = content.add<platform::Group>();
  // An ally without any agent simply has no portrait; the texts keep their place.
  if (const std::optional<CharacterBase> flagship = flagshipOf(ally)) {
    agentPortrait(left, assets, game().makeCharacter(*flagship), kPortraitSide).x =
        kPortraitX - kRowHalfWidth;
  }
  const Json& name = ally.value("name", Json());
  rowText(left, name.is_string() ? name.get<std::string>() : "", kNameSize, kTextX - kRowHalfWidth,
          kNameY);
  const int rank = game().getAgencyRank(AgencyRecord::fromJson(ally.value("agency", Json())));
  rowText(left, L(kRowRankText, Json{{"rank", rank}, {"city", locationText(ally, "city")}}),
          kRankSize, kTextX - kRowHalfWidth, kRankY);

  auto& right = content.add<platform::Group>();
  auto& flag = assets.newImageRect(right, assets::AssetClass::Flags, locationText(ally, "code"),
                                   kFlagSide, kFlagSide);
  flag.x = kRowHalfWidth - kFlagRight;

  // The tap handler owns a copy of the record, so it does not depend on allies_, which onExit
  // empties. The sort key, by contrast, is read at the moment of the tap.
  const Json record = ally;
  return makeScrollButton(std::nullopt, slotY(slot), &left, &right,
                          [this, record](const platform::TouchEvent&) {
                            changeOverlay(kAgencyProfileName,
                                          makeOverlayParams(Json{{"player", record},
                                                                 {"sortOrder", sortKey()}}));
                          });
}

void CommandCenterOverlay::buildFindRow(std::size_t slot) {
  auto& left = scrollView->content().add<platform::Group>();
  auto& icon = uses_.context.assets.newImageRect(left, assets::AssetClass::Icons, "add-ally",
                                                 kFindIconSide, kFindIconSide);
  icon.x = kPortraitX - kRowHalfWidth;
  rowText(left, L(kFindText), kFindLabelSize, kTextX - kRowHalfWidth, 0);
  platform::Group& row = makeScrollButton(std::nullopt, slotY(slot), &left, nullptr,
                                          [this](const platform::TouchEvent&) { findNewAllies(); });
  findRow_ = row;
  fadeIn(row);
}

void CommandCenterOverlay::findNewAllies() {
  // A slot must be left over: five slots with four allies open the search, four with four bring
  // the alert. The count is that of the listed allies.
  if (getAlliesSlots(game().getAgencyRecord()) > static_cast<int>(allies_.size())) {
    changeOverlay(kFindAgentsName);
    return;
  }
  uses_.context.ui.alert(Json(L(kMaxedText)));
}

void CommandCenterOverlay::sortList(bool doStep) {
  // There is no list before the first layout step or after a failed request.
  if (list_) list_->sort(doStep);
}

void CommandCenterOverlay::onExit() {
  // If the list was never made, the starting key is written back. A key passed in by another
  // screen thus becomes the saved one too.
  game().setSetting(kAllySortSetting, list_ ? list_->key() : startKey_);
  allies_.clear();
  Overlay::onExit();
}

}  // namespace vostrel::overlays
