#pragma once
// The skill combos of the attack mini-game: each attack skill's row follows the kinds of the
// spheres taken and is activated when they come in its combo's order with nothing else between
// them; while everything matched so far is one kind, more of that kind are let through.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vostrel::overlays {

// An attack-skill row as the mini-game is given it, in slot order.
struct ComboSkill {
  int id = 0;
  int rank = 0;  // 0 or below: not learned, no row
  std::string name{};
  std::vector<int> combo{};  // boost kinds 1..4 in the order that sets it off
  bool usable = true;        // its self-conditions hold for the hero now
};

// What one taken sphere did to one row, for the view to light its icons.
enum class TrackerChange {
  Started,    // the first kind icon lights and the name pops
  Advanced,   // icon `icon` lights (a longer pop than a start)
  Tolerated,  // icon `icon` pops again: one more sphere of an all-one-kind run
  Broken,     // every kind icon of the row goes back to unlit
  Activated,  // the skill is done, numbered `activeOrder`
};
struct TrackerProgress {
  std::size_t slot = 0;  // the row, from 0
  TrackerChange change = TrackerChange::Started;
  int icon = -1;         // Started, Advanced, Tolerated: the kind icon, from 0
  int activeOrder = 0;   // Activated: from 1, in activation order
  // Activated: with the white flash, the name's bubble and its highlight; a one-kind combo
  // finished by a tolerated sphere has none of them.
  bool flash = false;
  friend bool operator==(const TrackerProgress&, const TrackerProgress&) = default;
};

// How a taken sphere went for the skills: some row moved on (good), some was activated (great).
struct ComboStep {
  bool good = false;
  bool great = false;
};

// One usable row's tracker.
class SkillComboTracker {
 public:
  explicit SkillComboTracker(std::vector<int> combo) : combo_(std::move(combo)) {}

  // One taken sphere of `kind`. `activated` counts the skills activated so far in this play and
  // grows when this one is; the changes go to `out`, tagged `slot`.
  ComboStep take(int kind, std::size_t slot, int& activated, std::vector<TrackerProgress>& out);

  bool done() const { return done_; }
  const std::vector<int>& combo() const { return combo_; }
  int activeOrder() const { return activeOrder_; }
  const std::vector<int>& progress() const { return progress_; }  // empty: none

 private:
  void start(int kind, std::size_t slot, std::vector<TrackerProgress>& out);
  void activate(std::size_t slot, int& activated, bool flash, std::vector<TrackerProgress>& out);
  bool matchedOneKind() const;

  std::vector<int> combo_;
  std::vector<int> progress_;
  bool done_ = false;
  int activeOrder_ = 0;
};

// The skill reference a finished play hands the attack.
struct UsedSkill {
  int id = 0;
  int rank = 0;
  friend bool operator==(const UsedSkill&, const UsedSkill&) = default;
};

// Every row of the skill list, in slot order. A row of rank 0 or below, or one whose skill
// cannot be used now, is locked and takes no part.
class SkillCombos {
 public:
  explicit SkillCombos(const std::vector<ComboSkill>& rows);

  // Runs every unlocked row's tracker, in slot order, for one taken sphere.
  ComboStep take(int kind, std::vector<TrackerProgress>& out);
  // A blade hit: every row is dropped, so the attack uses no skill.
  void discard() { rows_.clear(); }

  std::size_t size() const { return rows_.size(); }
  bool locked(std::size_t slot) const { return tracker(slot) == nullptr; }
  bool done(std::size_t slot) const;
  const SkillComboTracker* tracker(std::size_t slot) const;
  // The activated skills ordered by activation.
  std::vector<UsedSkill> used() const;

 private:
  struct Row {
    UsedSkill skill;
    std::optional<SkillComboTracker> tracker;  // none: locked
  };
  std::vector<Row> rows_;
  int activated_ = 0;
};

}  // namespace vostrel::overlays
