/*
 * Lists challenge records above a clock that counts down to the end of the local day. onCreate
 * turns the parameters into sorted rows and fixes limitTime_; each onSecond then runs countdown(),
 * which renews the label or, on another day, stores a new list in the parameters and asks for a
 * refresh. The parameters therefore carry the list across a rebuild.
 */
#include "overlays/challenges/daily_challenges_overlay.hpp"

#include <memory>
#include <utility>

#include "core/colors.hpp"
#include "core/defines_progress.hpp"
#include "core/i18n.hpp"
#include "overlays/challenges/challenge_names.hpp"
#include "overlays/web_overlays.hpp"
#include "ui/layout.hpp"
#include "util/util_format.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr std::size_t kFirstEntrySlot = 1;  // no sort row above
constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kLastSecondOfDay = 23 * 3600 + 59 * 60 + 59;

// Seconds since local midnight: 13:05:09 gives 46800 + 300 + 9 = 47109.
std::int64_t secondOfDay(const CalendarTime& time) {
  return time.hour * 3600 + time.minute * 60 + time.second;
}

}  // namespace

// Cuts the time to a whole second and adds what is missing to 23:59:59. At 22:00:00.250 the 250 ms
// go and 86399 - 79200 = 7199 seconds are added.
std::int64_t endOfLocalDay(const Game& game, std::int64_t now) {
  // The double remainder rounds down for negative times too: -1 becomes -1000, where a plain %
  // would give 0.
  const std::int64_t wholeSecond = now - ((now % kMsPerSecond) + kMsPerSecond) % kMsPerSecond;
  std::int64_t limit =
      wholeSecond + (kLastSecondOfDay - secondOfDay(game.getTimeAsTable(now))) * kMsPerSecond;
  // A day that changes its offset from UTC (daylight saving) lands an hour off: step once more.
  limit += (kLastSecondOfDay - secondOfDay(game.getTimeAsTable(limit))) * kMsPerSecond;
  return limit;
}

DailyChallengesOverlay::DailyChallengesOverlay(DailyChallengesUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

void DailyChallengesOverlay::onCreate(const platform::SceneParams&) {
  // What an earlier build left is dropped first: old pointers would name labels of a former view,
  // and rebuilding_ left true would keep countdown() from running.
  rows_.clear();
  counter_ = {};
  timeLeft_ = nullptr;
  rebuilding_ = false;
  buildFrame({.title = L(kDailyChallengesTitle)});
  if (!overlayParams()) return;
  auto& backdrop = uses_.context.assets.newImageRect(*windowView, assets::AssetClass::Icons,
                                                     std::string(kWebBackdropIcon),
                                                     kWebBackdropSize, kWebBackdropSize);
  backdrop.x = originX;
  backdrop.y = originY;
  backdrop.alpha = kWebBackdropAlpha;

  const Json& data = overlayParams()->data;
  const Json type = data.value("type", Json(C::CHALLENGE::TYPES::DAILY));
  // A type that is missing or not an integer falls back to the daily type.
  const int listType = type.is_number_integer() ? type.get<int>() : C::CHALLENGE::TYPES::DAILY;
  const std::vector<Json> entries = unlockedFirst(data.value("challenges", Json()));
  std::size_t slot = kFirstEntrySlot;
  for (const Json& entry : entries) buildRow(entry, listType, slot++);
  // The total is taken after unlockedFirst has dropped what is not an object, so it matches the
  // rows shown.
  counter_ = drawUnlockedCounter(*this, unlockedCount(entries), entries.size(), true);
  timeLeft_ = &drawTimeLeftLabel(*this, true);
  // The limit must be set before the first countdown(), which compares against it. Calling that
  // here fills the label without waiting for a tick.
  limitTime_ = endOfLocalDay(game(), game().getTime());
  countdown();
}

void DailyChallengesOverlay::buildRow(const Json& entry, int type, std::size_t slot) {
  AchievementRecords& records = game().achievements();
  const std::string id = entryIdText(entry);
  // A challenge without a master record still gets its row; its reward text is then made from a
  // null value.
  const Json master = records.getChallengesMasterById(type, id);
  EntryRow shown;
  shown.entry = entry;
  shown.texts = challengeRowTexts(
      {.name = records.getDailyChallengeTitleText(id),
       .description = L("DailyChallengeDescription:" + id),
       .reward = records.getDailyChallengeRewardText(
           master.is_object() ? master.value("rewards", Json()) : Json())},
      entry);
  auto& left = scrollView->content().add<platform::Group>();
  shown.lines = drawChallengeRow(left, shown.texts);
  shown.row =
      &makeScrollButton(std::nullopt, ui::getVerticleSlot(static_cast<double>(slot)), &left, nullptr);
  rows_.push_back(std::move(shown));
}

void DailyChallengesOverlay::onSecond(const platform::TimerEvent&) { countdown(); }

void DailyChallengesOverlay::countdown() {
  if (!timeLeft_ || rebuilding_ || !overlayParams()) return;
  const std::int64_t now = game().getTime();
  if (game().getTimeAsTable(now).yearDay == game().getTimeAsTable(limitTime_).yearDay) {
    // The limit is the start of the day's last second, so one second more counts to midnight. At
    // 23:00:00 exactly 3600000 ms are left, still yellow; a second later the label is red.
    const std::int64_t left = limitTime_ + kMsPerSecond - now;
    if (left < 0) return;
    timeLeft_->setText(L(kRemainText, Json{{"time", util::formatTime(static_cast<double>(left))}}));
    timeLeft_->setFillColor(hexColor(left < kLastHourMs ? colors::red : colors::yellow));
    return;
  }
  // Set before the refresh, so that further ticks do not ask for another one. The new list must
  // also be in the parameters by then, since onCreate reads it from there.
  rebuilding_ = true;
  overlayParams()->data["challenges"] = entryList(game().challenge().getOpenedDailyChallengeList());
  refresh();
}

void registerDailyChallenges(nav::ScreenRegistry& screens, const DailyChallengesUses& uses) {
  screens.add(kDailyChallengesName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<DailyChallengesOverlay>(uses); });
}

}  // namespace vostrel::overlays
