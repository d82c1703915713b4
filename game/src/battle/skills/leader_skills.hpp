#pragma once
// The V-Skills: the heroes' leader skills, whole-board moves fired when the team-sync gauge is
// full. Ids C::SKILLS::LEADER + a hero id, and + 2 or + 3 for a hero's second one; every id is
// registered once.
#include <array>
#include <utility>

#include "battle/skills/attack_hero.hpp"
#include "battle/units/skill_ids.hpp"
#include "util/completion.hpp"

namespace vostrel::battle::skills {

// What a V-Skill asks of the battle view beyond the units' presenter.
class LeaderSkillView {
 public:
  virtual ~LeaderSkillView() = default;
  // Zooms the battle view out to the whole board; done when the zoom ends.
  virtual void zoomOut(Completion done) = 0;
  // The TV static over the screen; it runs until the presenter's endPostEffect has waited,
  // then endTVPostEffect takes it off.
  virtual void startTVPostEffect() = 0;
  virtual void endTVPostEffect() {}
};

// The view the registry's V-Skills keep for the whole screen: it hands every call to the
// battle view now on screen; with none the zoom completes at once and no static is laid.
class LeaderSkillViewSlot final : public LeaderSkillView {
 public:
  // The view must outlive its time in the slot; nullptr empties the slot.
  void fill(LeaderSkillView* drawn) { drawn_ = drawn; }
  bool filled() const { return drawn_ != nullptr; }

  void zoomOut(Completion done) override {
    if (!drawn_) return done();
    drawn_->zoomOut(std::move(done));
  }
  void startTVPostEffect() override {
    if (drawn_) drawn_->startTVPostEffect();
  }
  void endTVPostEffect() override {
    if (drawn_) drawn_->endTVPostEffect();
  }

 private:
  LeaderSkillView* drawn_ = nullptr;
};

// What the entries show through; both outlive the table. Without a view the zoom completes
// at once and no static is laid.
struct LeaderSkillServices {
  UnitPresenter& presenter;
  LeaderSkillView* view = nullptr;
};

namespace LH = C::CHARACTERS::HEROES;
inline constexpr std::array<int, 12> kLeaderSkillIds{
    skill_ids::leader(LH::GOICCI),     skill_ids::leader(LH::GOICCI) + 2,
    skill_ids::leader(LH::ADAM),       skill_ids::leader(LH::ASTRID),
    skill_ids::leader(LH::ASTRID) + 3, skill_ids::leader(LH::FUMA),
    skill_ids::leader(LH::ALICE),      skill_ids::leader(LH::NIKITA),
    skill_ids::leader(LH::NIKITA) + 2, skill_ids::leader(LH::LAZARUS),
    skill_ids::leader(LH::KUKU),       skill_ids::leader(LH::REI)};

// The family table; a second registration of an id raises DuplicateKey ("DUPE KEY:" + id).
SkillTable leaderSkills(const LeaderSkillServices& services);

// The buffs of the user's side: Keep Cool, Power Ballad, Shadow Shift, Free Energy.
void addLeaderBuffs(SkillTable& table, const LeaderSkillServices& services);
// The blows to the other side: Grand Finale, Combinatorial Explosion, Holy Gift.
void addLeaderStrikes(SkillTable& table, const LeaderSkillServices& services);
// The statuses on both sides: Psychic Static, Airing of Grievances, Eye of Providence, Party
// Surprise, Cute Dance.
void addLeaderHexes(SkillTable& table, const LeaderSkillServices& services);

}  // namespace vostrel::battle::skills
