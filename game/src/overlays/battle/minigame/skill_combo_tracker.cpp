/*
 * Matches each taken sphere against the combos of the unlocked skill rows and reports what changed
 * as a list for the view. SkillCombos hands the sphere to its trackers in slot order with one
 * shared counter, so activation numbers run on across the rows. A tracker waits for its combo's
 * first kind, then advances, tolerates a repeat or breaks; once done it ignores further spheres.
 */
#include "overlays/battle/minigame/skill_combo_tracker.hpp"

#include <algorithm>

namespace vostrel::overlays {

void SkillComboTracker::start(int kind, std::size_t slot, std::vector<TrackerProgress>& out) {
  // An empty combo can never start, and testing for it first keeps front() off an empty vector.
  if (combo_.empty() || kind != combo_.front()) return;
  progress_ = {kind};
  out.push_back({.slot = slot, .change = TrackerChange::Started, .icon = 0});
}

void SkillComboTracker::activate(std::size_t slot, int& activated, bool flash,
                                 std::vector<TrackerProgress>& out) {
  done_ = true;
  activeOrder_ = ++activated;
  out.push_back({.slot = slot,
                 .change = TrackerChange::Activated,
                 .activeOrder = activeOrder_,
                 .flash = flash});
}

bool SkillComboTracker::matchedOneKind() const {
  return std::ranges::all_of(progress_, [&](int k) { return k == progress_.front(); });
}

ComboStep SkillComboTracker::take(int kind, std::size_t slot, int& activated,
                                  std::vector<TrackerProgress>& out) {
  if (progress_.empty()) {
    start(kind, slot, out);  // a start alone is neither good nor great
    return {};
  }
  if (done_) return {};
  const std::size_t m = progress_.size();
  const std::size_t n = combo_.size();
  if (m < n && kind == combo_[m]) {
    progress_.push_back(kind);
    out.push_back({.slot = slot, .change = TrackerChange::Advanced, .icon = static_cast<int>(m)});
    if (m + 1 == n) activate(slot, activated, true, out);
    return {.good = true, .great = done_};
  }
  // m is at least 1 here, so m - 1 is the last lit icon. With combo 1, 1, 2 and two 1s matched, a
  // third 1 is tolerated on icon 1 and a 2 after it still completes the combo.
  if (kind == combo_[m - 1] && matchedOneKind()) {
    out.push_back(
        {.slot = slot, .change = TrackerChange::Tolerated, .icon = static_cast<int>(m - 1)});
    // Only a one-kind combo can be full here: its first sphere started it without finishing.
    if (m == n) activate(slot, activated, false, out);
    return {.good = true, .great = done_};
  }
  // Clear before start(): the sphere that breaks a run may begin the next. With combo 1, 2, 3 the
  // spheres 1, 2, 1 end in Broken, then Started, leaving one match.
  progress_.clear();
  out.push_back({.slot = slot, .change = TrackerChange::Broken});
  start(kind, slot, out);
  return {};
}

SkillCombos::SkillCombos(const std::vector<ComboSkill>& rows) {
  for (const ComboSkill& row : rows) {
    Row entry{.skill = {.id = row.id, .rank = row.rank}, .tracker = std::nullopt};
    // A locked row is still stored, without a tracker, so that indexes into rows_ stay equal to
    // the slots.
    if (row.rank > 0 && row.usable) entry.tracker.emplace(row.combo);
    rows_.push_back(std::move(entry));
  }
}

ComboStep SkillCombos::take(int kind, std::vector<TrackerProgress>& out) {
  ComboStep step;
  for (std::size_t slot = 0; slot < rows_.size(); ++slot) {
    if (!rows_[slot].tracker) continue;
    const ComboStep row = rows_[slot].tracker->take(kind, slot, activated_, out);
    step.good = step.good || row.good;
    step.great = step.great || row.great;
  }
  return step;
}

bool SkillCombos::done(std::size_t slot) const {
  const SkillComboTracker* row = tracker(slot);
  return row && row->done();
}

const SkillComboTracker* SkillCombos::tracker(std::size_t slot) const {
  if (slot >= rows_.size() || !rows_[slot].tracker) return nullptr;
  return &*rows_[slot].tracker;
}

std::vector<UsedSkill> SkillCombos::used() const {
  std::vector<const Row*> done;
  for (const Row& row : rows_) {
    if (row.tracker && row.tracker->done()) done.push_back(&row);
  }
  // Each activation takes a new number, so there are no ties, even when one sphere finishes two
  // rows.
  std::ranges::sort(done, {}, [](const Row* row) { return row->tracker->activeOrder(); });
  std::vector<UsedSkill> skills;
  for (const Row* row : done) skills.push_back(row->skill);
  return skills;
}

}  // namespace vostrel::overlays
