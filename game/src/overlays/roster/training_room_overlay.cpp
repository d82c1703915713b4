/*
 * Runs the hero list in all its uses, with the mode taken from the action parameter deciding
 * title, rows and extras. Creation builds the frame and the list, then adds a row for each hero,
 * then the mode's extras, and sorts at the end. Each hero is held in heroes_, where the tap
 * handlers find it by index, while the list holds the row with its sort record. The sort key comes
 * from the parameters or the settings and is stored again on exit.
 */
#include "overlays/roster/training_room_overlay.hpp"

#include <utility>

#include "core/colors.hpp"
#include "core/i18n.hpp"
#include "model/agency.hpp"
#include "overlays/agency/section_benefits.hpp"
#include "overlays/battle/story_telling.hpp"
#include "overlays/mission_lists/list_looks.hpp"
#include "overlays/roster/roster_figures.hpp"
#include "ui/layout.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr const char* kEarningsAction = "earnings";
constexpr const char* kEquipAction = "equip";
constexpr const char* kSelectTeamAction = "selectTeam";
constexpr const char* kSelectHeadAction = "selectHead";
constexpr std::size_t kFirstHeroSlot = 2;  // below the sort row
constexpr double kNoneLabelLeft = 10;      // from the row's left end
constexpr double kRowHalfWidth = 225;
constexpr double kNoneLabelSize = 16;

constexpr const char* kHeadTutorial = "agency:head:01";
constexpr int kHeadTutorialSpeaker = 10;
constexpr const char* kTrainingTutorial = "agency:training:01";
constexpr int kTrainingTutorialSpeaker = 20;

// Returns a copy, so that a null value can stand for a missing field.
Json field(const Json& record, const char* name) {
  const auto found = record.find(name);
  return found != record.end() ? *found : Json();
}

// A key passed in the parameters wins over the stored setting, and a stored value that is not a
// string gives way to the default.
std::string startingKey(const Json& record, Game& game) {
  const Json passed = field(record, "sortOrder");
  if (passed.is_string()) return passed.get<std::string>();
  const Json stored = game.getSetting(kRosterSortSetting, kRosterDefaultSort);
  return stored.is_string() ? stored.get<std::string>() : kRosterDefaultSort;
}

}  // namespace

// A missing, non-text or unknown action falls back to the plain roster.
RosterMode rosterModeOf(const Json& action) {
  if (!action.is_string()) return RosterMode::Roster;
  const std::string& name = action.get_ref<const std::string&>();
  if (name == kEarningsAction) return RosterMode::Earnings;
  if (name == kEquipAction) return RosterMode::Equip;
  if (name == kSelectTeamAction) return RosterMode::SelectTeam;
  if (name == kSelectHeadAction) return RosterMode::SelectHead;
  return RosterMode::Roster;
}

std::string rosterTitle(RosterMode mode) {
  switch (mode) {
    case RosterMode::Earnings:
      return L("Earnings Breakdown");
    case RosterMode::Equip:
      return L("Equip");
    case RosterMode::SelectTeam:
      return L("Select Team");
    case RosterMode::SelectHead:
      return L("Select Head");
    case RosterMode::Roster:
      break;
  }
  return L("Training Room");
}

// The base class is initialised before uses_, so it reads uses.context before the move takes it.
TrainingRoomOverlay::TrainingRoomOverlay(TrainingRoomUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

// Without a parameter record this gives an empty object, so lookups by field still work and find
// nothing.
Json TrainingRoomOverlay::params() const {
  const OverlayParamsRef& record = overlayParams();
  return record ? record->data : Json::object();
}

// Everything from an earlier creation is dropped first, since rows and handlers are built anew and
// heroes_ must start at index 0.
void TrainingRoomOverlay::onCreate(const platform::SceneParams&) {
  heroes_.clear();
  list_.reset();
  rankUp_.reset();
  noneRow_.reset();
  item_.reset();
  const OverlayParamsRef shown = overlayParamsOf(*this);
  mode_ = rosterModeOf(shown ? field(shown->data, "action") : Json());
  buildFrame({.title = rosterTitle(mode_)});
  // The frame still appears without parameters, but list_ stays null, which is why sortList and
  // onExit test it.
  if (!overlayParams()) return;
  const Json record = params();

  if (mode_ == RosterMode::Equip) {
    const Json item = field(record, "item");
    // Without an item object item_ stays empty, and makeCharacter then marks every hero as unable
    // to wear it.
    if (item.is_object()) item_ = game().makeItem(InventoryEntry::fromJson(item));
  }
  // Has to exist before the loop below, because makeCharacter adds each row to it.
  list_ = std::make_unique<SortedList>(
      *this, SortedListSpec{.keys = kRosterSortKeys,
                            .key = startingKey(record, game()),
                            .compare = rosterOrder(mode_ == RosterMode::Equip)});
  shadeBackdrop(*windowView, uses_.context.assets, kTrainerSection, kBackdropSize, kBackdropSize,
                originX, originY);

  // Slots only give the rows their first places; sortList at the end orders them. With five heroes
  // they take slots 2 to 6, and the none row follows in slot 7.
  std::size_t slot = kFirstHeroSlot;
  for (const auto& [charId, base] : game().getAllCharacters()) makeCharacter(base, slot++);
  if (mode_ == RosterMode::SelectTeam) buildNoneRow(slot);

  if (mode_ == RosterMode::SelectHead) {
    if (game().doOnceTutorial(kHeadTutorial)) {
      tellStory({.game = &game(), .ui = &uses_.context.ui, .effects = &uses_.context.effects,
                 .kit = uses_.context.kit, .visit = lifetime_.watch()},
                kHeadTutorialSpeaker, false, {"agencyTrainer:10"});
    }
  } else if (mode_ != RosterMode::SelectTeam) {
    buildRankControl(record);
    startTutorial();
  }
  // False sorts by the starting key without stepping on to the next one.
  sortList(false);
}

// Builds one hero's row and enters it in both the list and heroes_. The mark is worked out only
// when selecting a team and the wearing test only when equipping; in other modes neither affects
// the row.
void TrainingRoomOverlay::makeCharacter(const CharacterBase& base, std::size_t slot) {
  HeroRow entry;
  entry.hero = game().makeCharacter(base);
  const int charId = entry.hero.charId;
  const Json record = params();
  if (mode_ == RosterMode::SelectTeam) {
    entry.mark = availabilityOf(charId, field(record, "exclude"), field(record, "swaps"));
  }
  // The test for an item comes first, so *item_ is read only when there is one.
  if (mode_ == RosterMode::Equip) entry.canWear = item_ && game().canEquip(charId, *item_);

  const RosterFigures figures = mode_ == RosterMode::Earnings
                                    ? earningsFigures(entry.hero, game().calculateCharacterEarnings(base))
                                    : rosterFigures(entry.hero);
  entry.parts = buildRosterRow(scrollView->content(), uses_.context.assets,
                               {.hero = entry.hero,
                                .figures = figures,
                                .mark = entry.mark,
                                .cannotWear = mode_ == RosterMode::Equip && !entry.canWear});
  // This is the position the entry will have after the push_back at the end. The handler keeps the
  // index and not a reference, because a growing vector moves its elements. heroes_ must therefore
  // stay in creation order, however the rows are sorted.
  const std::size_t index = heroes_.size();
  platform::Group& row = makeScrollButton(
      std::nullopt, ui::getVerticleSlot(static_cast<double>(slot)), entry.parts.left,
      entry.parts.right, [this, index](const platform::TouchEvent&) {
        if (index < heroes_.size()) tapHero(heroes_[index]);
      });
  entry.row = row;
  // Only the equip mode passes a value, so records in other modes carry no `wears` field.
  const std::optional<bool> wears =
      mode_ == RosterMode::Equip ? std::optional<bool>(entry.canWear) : std::nullopt;
  list_->add(row, rosterSortRecord(entry.hero, entry.mark, wears));
  // Must come before the push_back, which moves the parts out of `entry`.
  startPages(runtime().tweens(), runtime().timers(), entry.parts);
  heroes_.push_back(std::move(entry));
}

// This row is entered in neither heroes_ nor list_, as no hero stands behind it; a tap calls
// assign(0) directly.
void TrainingRoomOverlay::buildNoneRow(std::size_t slot) {
  auto& left = scrollView->content().add<platform::Group>();
  // The label starts at 10 - 225 = -215 from the row's middle.
  listLabel(left, L(kNoneRowText), kNoneLabelSize, colors::white).x = kNoneLabelLeft - kRowHalfWidth;
  noneRow_ = makeScrollButton(std::nullopt, ui::getVerticleSlot(static_cast<double>(slot)), &left,
                              nullptr, [this](const platform::TouchEvent&) { assign(0); });
}

// With mission parameters present the benefits are only displayed and rankUp_ stays null.
// Otherwise the rank-up control is made, and started at once if the parameters ask for it.
void TrainingRoomOverlay::buildRankControl(const Json& record) {
  const AgencyRecord agency = game().getAgencyRecord();
  const SectionBenefitLines lines = sectionBenefits(kTrainerSection, agency);
  if (record.contains("missionParams")) {
    displayAgencyBenefits(lines.first, lines.second, SectionRankUp::revealAsked(record));
    return;
  }
  rankUp_ = std::make_unique<SectionRankUp>(*this, uses_.context.ui,
                                            sectionRankUpSpec(kTrainerSection, agency, record));
  displayCash();
  if (SectionRankUp::askedAtCreation(record)) rankUp_->start();
}

// The story and the rank-up hint do not appear together: the hint waits for a visit on which the
// story is not due, and needs a rank-up control.
void TrainingRoomOverlay::startTutorial() {
  if (game().doOnceTutorial(kTrainingTutorial)) {
    tellStory({.game = &game(), .ui = &uses_.context.ui, .effects = &uses_.context.effects,
               .kit = uses_.context.kit, .visit = lifetime_.watch()},
              kTrainingTutorialSpeaker, false, {"agencyTrainer:20", "agencyTrainer:30"});
    return;
  }
  if (rankUp_) rankUp_->showHint();
}

void TrainingRoomOverlay::sortList(bool doStep) {
  if (!list_) return;
  list_->sort(doStep);
}

// Without a list there is no key to store, so the earlier setting is left as it was.
void TrainingRoomOverlay::onExit() {
  if (list_) game().setSetting(kRosterSortSetting, list_->key());
}

// The factory holds its own copy of `uses`, so the caller's may go once this returns, and each
// call makes a new overlay from it.
void registerTrainingRoom(nav::ScreenRegistry& screens, const TrainingRoomUses& uses) {
  screens.add(kTrainingRoomName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<TrainingRoomOverlay>(uses); });
}

}  // namespace vostrel::overlays
