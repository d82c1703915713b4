/*
 * Builds the achievement list from the opening parameters and leaves its reordering to a
 * SortedList. Each entry is turned into a visible row in entryRows and a small {id, unlocked}
 * record registered with the list, and achievementOrder compares only those records. The first
 * layout comes from unlockedFirst rather than from the sort key, which takes effect when sortList
 * is called. The game-network button is separate from the list: a tap creates a GameNetworkLink,
 * which the overlay owns until the next tap or its exit.
 */
#include "overlays/challenges/achievements_overlay.hpp"

#include <utility>

#include "core/i18n.hpp"
#include "overlays/challenges/challenge_names.hpp"
#include "overlays/web_overlays.hpp"
#include "ui/animations.hpp"
#include "ui/layout.hpp"
#include "ui/touchable.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr std::size_t kFirstEntrySlot = 2;  // below the sort row
constexpr double kNetworkButtonSize = 36;
constexpr double kNetworkButtonY = 20;  // above the window's bottom edge

constexpr const char* kUnlockedFirstKey = "unlocked";
constexpr const char* kLockedFirstKey = "locked";

}  // namespace

// Stores "unlocked" as a real boolean whatever the entry held, which achievementOrder relies on
// when it reads the field as one.
Json achievementSortRecord(const Json& entry) {
  return Json{{"id", entry.value("id", Json())}, {"unlocked", isUnlockedEntry(entry)}};
}

SortCompare achievementOrder() {
  return [](const Json& a, const Json& b, const std::string& key) -> std::partial_ordering {
    // The lower group comes first. Under "id", or a key not known here, all records share group 0
    // and the id alone decides.
    const auto group = [&key](const Json& record) {
      if (key == kUnlockedFirstKey) return record.value("unlocked", false) ? 0 : 1;
      if (key == kLockedFirstKey) return record.value("unlocked", false) ? 1 : 0;
      return 0;
    };
    // With id 9 unlocked and id 2 locked, "unlocked" compares 0 with 1 and puts 9 first, while
    // "locked" and "id" put 2 first.
    if (const int first = group(a), second = group(b); first != second) return first <=> second;
    return compareSortValues(a.value("id", Json()), b.value("id", Json()));
  };
}

AchievementsOverlay::AchievementsOverlay(AchievementsUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

// Reads overlayParams() without a test, so it may be called only after onCreate has checked them.
// A parameter or setting that isn't a string is passed over for the next source.
std::string AchievementsOverlay::startingKey() const {
  const Json passed = overlayParams()->data.value("sortOrder", Json());
  if (passed.is_string()) return passed.get<std::string>();
  const Json stored = game().getSetting(kAchievementSortSetting, kAchievementDefaultSort);
  return stored.is_string() ? stored.get<std::string>() : kAchievementDefaultSort;
}

void AchievementsOverlay::onCreate(const platform::SceneParams&) {
  // Cleared before the early return below, so a showing without parameters has no list, rows or
  // button, and sortList does nothing.
  rows_.clear();
  list_.reset();
  link_.reset();
  counter_ = {};
  networkButton_ = nullptr;
  buildFrame({.title = L(kAgencyChallengesTitle)});
  if (!overlayParams()) return;
  auto& backdrop = uses_.context.assets.newImageRect(*windowView, assets::AssetClass::Icons,
                                                     std::string(kWebBackdropIcon),
                                                     kWebBackdropSize, kWebBackdropSize);
  backdrop.x = originX;
  backdrop.y = originY;
  backdrop.alpha = kWebBackdropAlpha;

  // Must exist before the first buildRow, which adds its row to it.
  list_ = std::make_unique<SortedList>(
      *this, SortedListSpec{.keys = kAchievementSortKeys,
                            .key = startingKey(),
                            .compare = achievementOrder()});
  // These entries serve the rows and the counter alike, so elements that aren't objects are
  // neither shown nor counted in the total.
  const std::vector<Json> entries = unlockedFirst(overlayParams()->data.value("achievements", Json()));
  std::size_t slot = kFirstEntrySlot;
  for (const Json& entry : entries) buildRow(entry, slot++);
  buildNetworkButton();
  counter_ = drawUnlockedCounter(*this, unlockedCount(entries), entries.size(), false);
}

// The title, description and reward are looked up by the id's text; progress and lock state come
// from the entry itself.
void AchievementsOverlay::buildRow(const Json& entry, std::size_t slot) {
  AchievementRecords& records = game().achievements();
  const std::string id = entryIdText(entry);
  EntryRow shown;
  shown.entry = entry;
  shown.texts = challengeRowTexts(
      {.name = records.getAchievementTitleText(id),
       .description = L("AchievementDescription:" + id),
       .reward = records.getAchievementRewardText(entry.value("rewards", Json()))},
      entry);
  // The texts are drawn into a group of their own, which is then handed to the scroll button as
  // its left part.
  auto& left = scrollView->content().add<platform::Group>();
  shown.lines = drawChallengeRow(left, shown.texts);
  platform::Group& row =
      makeScrollButton(std::nullopt, ui::getVerticleSlot(static_cast<double>(slot)), &left, nullptr);
  shown.row = &row;
  // Rows are added in slot order, each with its own record, so the list can move the row by what
  // the record says.
  list_->add(row, achievementSortRecord(entry));
  rows_.push_back(std::move(shown));
}

void AchievementsOverlay::buildNetworkButton() {
  // Both the kind and the network object are needed; without either, networkButton_ stays null.
  if (game().gameNetworkKind() == GameNetworkKind::None || !game().gameNetwork()) return;
  auto& icon = uses_.context.assets.newImageRect(*windowGroup(), assets::AssetClass::Icons,
                                                 kGameNetworkIcon, kNetworkButtonSize,
                                                 kNetworkButtonSize);
  icon.x = originX;
  icon.y = originY + kHeight / 2 - kNetworkButtonY;
  ui::makeNeon(runtime().tweens(), icon, uses_.context.random);
  ui::touchable(uses_.context.ui.services(), icon,
                [this](const platform::TouchEvent&) -> ui::TouchAnswer {
                  showAchievements();
                  return true;
                });
  networkButton_ = &icon;
}

void AchievementsOverlay::sortList(bool doStep) {
  if (list_) list_->sort(doStep);
}

void AchievementsOverlay::showAchievements() {
  // Asked for again at each call, since this is public and can be reached without the button's own
  // check.
  dorvex::GN* network = game().gameNetwork();
  if (!network) return;
  // Replaces the link of an earlier tap, which is destroyed by the assignment before the new one
  // starts.
  link_ = std::make_unique<GameNetworkLink>(NetworkLinkUses{.game = game(),
                                                            .network = *network,
                                                            .kind = game().gameNetworkKind(),
                                                            .client = uses_.context.client,
                                                            .ui = uses_.context.ui});
  link_->start();
}

void AchievementsOverlay::onExit() {
  // The link holds references to the network, the game and the UI, so it is dropped before the
  // base class leaves the screen.
  link_.reset();
  Overlay::onExit();
}

void registerAchievements(nav::ScreenRegistry& screens, const AchievementsUses& uses) {
  screens.add(kAchievementsName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<AchievementsOverlay>(uses); });
}

}  // namespace vostrel::overlays
