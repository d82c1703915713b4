// The damage resolution: the acting unit works through the action's damage list entry by
// entry, each entry's presentation pacing the next, entries appended meanwhile included.
#include <cmath>
#include <memory>

#include "battle/units/character.hpp"
#include "battle/units/damage_formula.hpp"
#include "battle/units/status_catalogue.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {

namespace {

constexpr int kPresentationZoomMs = 300;
constexpr int kNumberZoomMs = 100;
constexpr int kComboNumberDelayMs = 200;
constexpr int kFirstBoostKind = C::BOOSTS::KINDS::ATTACK;
constexpr int kLastBoostKind = C::BOOSTS::KINDS::MAX;
constexpr std::string_view kBladeSound = "playWeaponBlade";
constexpr std::string_view kMissingStatus = "BUG! Status Doesn't exist: ";

constexpr int kBlockEffect = 9, kCounterEffect = 7, kHealEffect = 1, kStrikeEffect = 14;
constexpr int kFumbleBurst = 55, kSplatter = 50;
constexpr double kEffectScale = 0.75, kEffectAnchorY = 0.8;
constexpr double kStrikeSpeed = 0.8, kStrikeScaleX = 0.4, kStrikeScaleY = 0.6;
constexpr double kStrikeRotation = -90, kStrikeAnchorX = 0.2, kFumbleTurn = 25;

struct FlashPair {
  std::string_view color;
  int inMs, outMs;
};
constexpr FlashPair kWhiteFlash{"white", 50, 200};
constexpr FlashPair kCyanFlash{"cyan", 75, 150};
constexpr FlashPair kRedFlash{"red", 75, 150};

EffectCue overUnit(int effect, std::string_view color) {
  EffectCue cue;
  cue.effect = effect;
  cue.color = std::string(color);
  cue.scaleX = cue.scaleY = kEffectScale;
  cue.anchorY = kEffectAnchorY;
  return cue;
}

// Falls back to the normal kind when the stat holds no text.
std::string kindOf(const Character& unit) {
  const StatValue kind = unit.getDamageKind();
  return kind.value.is_string() ? kind.value.get<std::string>()
                                : std::string(C::DAMAGE::KINDS::NORMAL);
}

// A null record, a missing key and a value of another type all give nothing, so callers can pass
// getData's result straight in and add their own default.
std::optional<double> numberIn(const platform::Json* record, std::string_view key) {
  if (!record) return std::nullopt;
  const auto it = record->find(key);
  if (it == record->end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

std::optional<std::string> textIn(const platform::Json* record, std::string_view key) {
  if (!record) return std::nullopt;
  const auto it = record->find(key);
  if (it == record->end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

bool isEmpty(const DamageEntry& e) { return e.target == nullptr; }

// One pass over a damage list. It owns itself through the steps' captures and ends when the
// list is exhausted.
class DamagePass : public std::enable_shared_from_this<DamagePass> {
 public:
  // Holds references to the unit and the results, so both must outlive the pass. It has to be
  // created by make_shared, because the steps call shared_from_this.
  DamagePass(Character& actor, ActionResults& results, UnitServices services, Completion done)
      : a_(actor), results_(results), sv_(services), done_(std::move(done)) {}

  // Reads the list's size afresh each time, so entries appended during play get their turn.
  // Entries already done or without a target are marked and passed over; done_ runs once the index
  // reaches the end.
  void next() {
    DamageList& list = results_.damageList;
    while (at_ < list.size() && (list[at_].done || isEmpty(list[at_]))) list[at_++].done = true;
    if (at_ >= list.size()) {
      done_();
      return;
    }
    // Marked in the list itself before anything plays, as later changes to entry_ would not reach
    // the list.
    list[at_].done = true;
    entry_ = list[at_++];  // a copy: the list may grow and move while the entry plays
    lunge();
  }

 private:
  // Wraps a step as a completion that shares ownership of the pass. The pending callback is what
  // keeps the pass alive between steps, so a completion that is never called leaves the list
  // unfinished and done_ uncalled.
  Completion then(void (DamagePass::*step)()) {
    return [self = shared_from_this(), step] { ((*self).*step)(); };
  }
  Completion onward() { return then(&DamagePass::next); }
  Character& target() { return *entry_.target; }
  int targetId() { return entry_.target->getId(); }

  void lunge() {
    if (!entry_.shakePosition) {
      story();
      return;
    }
    // The unit that lunges is the acting one unless the entry names another token.
    const Character& moved = entry_.movedToken ? *entry_.movedToken : a_;
    sv_.presenter.lunge(moved.getId(), *entry_.shakePosition, then(&DamagePass::story));
  }

  void story() {
    StoryQuery query;
    query.hit = targetId();
    sv_.mission.playStory(query, then(&DamagePass::present));
  }

  // Plays just one branch per entry, in this order: verdict, message, status, explosion, then hit
  // or heal. An entry with both a message and damage would show only the message, which is why
  // _addChange appends the two separately.
  void present() {
    if (entry_.isMiss || entry_.isBlock || entry_.isCounter || entry_.isFumble) {
      sv_.presenter.zoomIn(target().getCell(), kPresentationZoomMs, then(&DamagePass::verdict));
    } else if (entry_.message) {
      // The colour in the options wins over the entry's own; with neither, an empty one is passed.
      const std::string color = entry_.options && entry_.options->color
                                    ? *entry_.options->color
                                    : entry_.color.value_or(std::string());
      sv_.presenter.displayMessage(targetId(), {*entry_.message, color}, onward());
    } else if (entry_.postEffect) {
      postEffect();
    } else if (entry_.explosive) {
      ExplosionInfo info;
      info.damage = entry_.damage;
      info.damageRatio = entry_.damageRatio;
      info.kind = entry_.damageKind ? entry_.damageKind : entry_.kind ? entry_.kind : kindOf(a_);
      info.isVisibleDamage = entry_.isVisible.value_or(true);
      target().explode(info, results_.damageList, onward());
    } else {
      hitOrHeal();
    }
  }

  void flash(const FlashPair& f) {
    sv_.presenter.fadeInOut(std::string(f.color), f.inMs, f.outMs, {});
  }

  // A miss, a block, a counter or a critical strike, once the view is on the target.
  void verdict() {
    // The flags are tested in the order miss, block, counter, so the first one set decides. What
    // is left after them is isFumble, which is shown as the critical strike.
    UnitPresenter& show = sv_.presenter;
    const int t = targetId();
    if (entry_.isMiss) {
      // A miss, like a block or a counter below, resets the team sync; a critical strike leaves it
      // as it is. All four end the acting unit's hiding.
      results_.teamSync = 0;
      a_.remove(Status::Hide);
      show.displayMessage(t, {"miss", "red"}, onward());
      return;
    }
    if (entry_.isBlock || entry_.isCounter) {
      results_.teamSync = 0;
      show.displayEffect(t, overUnit(entry_.isBlock ? kBlockEffect : kCounterEffect, "cyan"), {});
      flash(kWhiteFlash);
      flash(kCyanFlash);
      if (entry_.isCounter) show.playSound(std::string(kBladeSound), {});
      a_.remove(Status::Hide);
      show.displayMessage(t, {entry_.isBlock ? "block" : "counter", "cyan"},
                          then(&DamagePass::closeStage));
      return;
    }
    flash(kWhiteFlash);
    flash(kRedFlash);
    show.displayEffect(t, overUnit(kFumbleBurst, "red"), {});
    EffectCue left = overUnit(kSplatter, "red");
    left.rotation = -kFumbleTurn;
    EffectCue right = overUnit(kSplatter, "red");
    // Mirrored, with the opposite rotation, so the two splatters fan out to either side.
    right.scaleX = -right.scaleX;
    right.rotation = kFumbleTurn;
    show.displayEffect(t, left, {});
    show.displayEffect(t, right, {});
    show.playSound(std::string(kBladeSound), {});
    a_.remove(Status::Hide);
    show.displayMessage(t, {"critical", "red"}, then(&DamagePass::closeStage));
  }

  void closeStage() { sv_.presenter.closeStage(a_.getId(), onward()); }

  void postEffect() {
    const PostEffect& wanted = *entry_.postEffect;
    // An unknown name must not stop the list: it is logged, a developer build also gets an alert,
    // and the pass moves on.
    if (wanted.unknown) {
      const std::string text = std::string(kMissingStatus) + *wanted.unknown;
      platform::print("ERROR", text);
      if (sv_.model.isDeveloperBuild()) {
        sv_.presenter.alert(text, onward());
      } else {
        next();
      }
      return;
    }
    auto self = shared_from_this();
    Character& t = target();
    // An owned copy, since the callback may run after this method has returned.
    const std::string name(statusName(wanted.status));
    t.make(wanted.status, wanted.options,
           [self, &t, name](const std::optional<StatusChange>& change) {
             // The change has to be turned into entries before next() runs. If this was the last
             // entry, next() would otherwise find the list exhausted and finish without them.
             if (change) t._addChange(change, self->results_.damageList, name);
             self->next();
           });
  }

  void hitOrHeal() {
    Character& t = target();
    // Both are noted before the wounds change: kill() needs the old hit points to see whether this
    // hit brought the unit down, and show() leaves out the number for a unit that was already
    // down.
    hpBefore_ = t.getHp();
    wasKO_ = t.isKO();
    kind_ = entry_.kind.value_or(kindOf(a_));
    isHeal_ = false;  // the pass outlives the entry: nothing of an earlier heal carries over
    Outcome out;
    // Heal wins over damage, and damage over the ratio, when an entry carries several.
    if (entry_.heal) {
      isHeal_ = true;
      const double amount = *entry_.heal * a_.getHealMultiplier();
      // Only the serious kind reaches both pools; a heal of another kind mends light wounds alone.
      out = kind_ == C::DAMAGE::KINDS::SERIOUS ? t.healDamage(amount) : t.healRedDamage(amount);
    } else if (entry_.damage) {
      const FormulaHit hit = damageFormula(entry_, a_, t, kind_);
      out = t.dealDamage(hit.total, hit.lethal, kind_);
    } else if (entry_.damageRatio) {
      // The ratio skips the damage formula, so attack, defence, bonus and multiplier play no part;
      // the kind's factor is applied once, inside dealDamage.
      out = t.dealDamageRatio(*entry_.damageRatio, lethalShare(entry_, a_), kind_);
    } else {
      // With none of the three set there is nothing to resolve, and the story, the moves and the
      // numbers are skipped too.
      next();
      return;
    }
    // A refusal ends the entry here, so a blocked or resisted hit counts in no statistics, kills
    // nobody and plays no interaction.
    if (!out) {
      refused(out.reason);
      return;
    }
    amount_ = *out.amount;
    const std::string color(C::DAMAGE::COLORS(kind_));
    if (isHeal_ && amount_ > 0) {
      // The real amount is what counts, not the one asked for: a heal of 10 on 4 light wounds adds
      // 4 to both units' statistics.
      sv_.presenter.displayEffect(t.getId(), overUnit(kHealEffect, "green"), {});
      BattleStats& healed = t.state().battleStats;
      healed.totalHealed += amount_;
      healed.healed[a_.getId()] += amount_;
      BattleStats& healer = a_.state().battleStats;
      healer.totalHealing += amount_;
      healer.healing[t.getId()] += amount_;
    }
    if (!isHeal_ && amount_ > 0) {
      a_.remove(Status::Hide);
      sv_.presenter.displayEffect(t.getId(), strike(color), {});
      if (t.isOrganic()) sv_.presenter.displayEffect(t.getId(), overUnit(kSplatter, color), {});
      // Damage a unit does to itself counts among its wounds but not as damage dealt.
      if (&t != &a_) {
        a_.state().battleStats.totalDamage += amount_;
        a_.state().battleStats.damage[t.getId()] += amount_;
      }
      t.state().battleStats.totalWounds += amount_;
      t.state().battleStats.wounds[a_.getId()] += amount_;
    }
    // Comes before the story query, so the kill and its reward are booked when a health event
    // starts to play.
    kill();
    StoryQuery query;
    query.health = t.getHpRatio();
    query.id = t.getId();
    sv_.mission.playStory(query, then(&DamagePass::moves));
  }

  // A knocked-out unit's heal comes back refused without a reason: nothing shows.
  void refused(const std::string& reason) {
    if (reason.empty()) {
      next();
      return;
    }
    sv_.presenter.displayEffect(targetId(), overUnit(kBlockEffect, "boostBlue"), {});
    sv_.presenter.displayMessage(targetId(), {reason, "red"}, onward());
  }

  EffectCue strike(const std::string& color) {
    EffectCue cue;
    cue.effect = kStrikeEffect;
    cue.color = color;
    cue.speed = kStrikeSpeed;
    cue.scaleX = kStrikeScaleX;
    const auto from = a_.getCell(), to = target().getCell();
    // Compares columns only. When either unit has no cell, the strike is drawn as if it came from
    // the left.
    const bool fromRight = from && to && from->x > to->x;
    cue.scaleY = fromRight ? kStrikeScaleY : -kStrikeScaleY;
    cue.rotation = kStrikeRotation;
    cue.anchorX = kStrikeAnchorX;
    return cue;
  }

  void kill() {
    Character& t = target();
    const bool escaping = t.hasStatus(Status::Escape);
    // Counts only a hit that takes the unit from above 0 down to 0, so striking a fallen one again
    // adds no kill. A unit with the Escape status goes through as well, whatever its hit points.
    if (!((hpBefore_ > 0 && t.getHp() <= 0) || escaping)) return;
    a_.addKill(t);
    const int xp = t.state().xpReward;
    // An escaping unit counts as a kill but pays no experience; objects, players' units and
    // friendly matches pay none either.
    if (!sv_.model.isFriendlyMatch() && xp > 0 && !t.isObject() && !escaping && !t.isPlayer()) {
      sv_.mission.addRewardXp(xp);
    }
    if (entry_.isExplodeRangeDamage && t.isEnemy()) sv_.model.unlockKillInExplosionDailyChallenge();
    if (const platform::Json* explosive = t.getData(Status::Explosive)) {
      DamageEntry blast;
      blast.target = &t;
      // The values are copied out before the status is removed below, as the record they are read
      // from belongs to it.
      blast.damage = numberIn(explosive, "defaultDamage").value_or(t.getAttack().number());
      blast.kind = textIn(explosive, "damageKind").value_or(kindOf(t));
      blast.explosive = true;
      // Removed before the blast is queued, so a later hit cannot set it off a second time. The
      // blast goes to the end of the list and plays after the entries already waiting.
      t.remove(Status::Explosive);
      results_.damageList.push_back(std::move(blast));
    }
  }

  void moves() {
    // Nothing to move, so the mission is not asked and the number follows directly.
    if (!entry_.interaction || entry_.interaction->empty()) {
      show();
      return;
    }
    auto self = shared_from_this();
    sv_.mission.interactCharacters(*entry_.interaction, false, [self](const DamageList& made) {
      // Collisions come back as further entries and go to the end, so the index of the pass stays
      // valid. The longer list is complete before it replaces the shared one, and show() continues
      // only after that.
      DamageList longer = self->results_.damageList;
      longer.insert(longer.end(), made.begin(), made.end());
      self->results_.damageList = std::move(longer);
      self->show();
    });
  }

  void show() {
    // A heal shows its number even when it mended nothing, in which case it reads 0.
    if (isHeal_) {
      sv_.presenter.zoomIn(target().getCell(), kNumberZoomMs, [self = shared_from_this()] {
        self->sv_.presenter.displayHeal(self->targetId(), self->shownAmount(), self->onward());
      });
      return;
    }
    if (wasKO_) {
      next();
      return;
    }
    sv_.presenter.zoomIn(target().getCell(), kNumberZoomMs, then(&DamagePass::showDamage));
  }

  // Rounded for display alone: 7.5 shows as 8, while the statistics keep the fraction.
  int shownAmount() const { return static_cast<int>(std::lround(amount_)); }

  void showDamage() {
    Character& t = target();
    const auto from = a_.getCell(), to = t.getCell();
    if (from && to) {
      // The screen shakes left for a target to the right of the acting unit and right otherwise,
      // the same column included. A smaller y counts as up.
      const bool up = to->y < from->y;
      if (to->x > from->x) {
        sv_.mission.leftShakeScreen(up, {});
      } else {
        sv_.mission.rightShakeScreen(up, {});
      }
    }
    const std::string color(C::DAMAGE::COLORS(kind_));
    const bool visible = entry_.isVisible.value_or(true);
    // Combos build up only on units that are not players' and are hit by somebody else.
    if (!t.isPlayer() && &t != &a_) {
      // Drawn only when needed: a spare draw would shift every later rules draw.
      const std::optional<int> own = a_.state().boost;
      const int boost = own ? *own
                            : static_cast<int>(
                                  sv_.random.rules().integer(kFirstBoostKind, kLastBoostKind));
      // Applied before the visibility test, so a hit with a hidden number still adds to the combo.
      t.applyCombo(boost);
      if (!visible) {
        next();
        return;
      }
      const int count = t.comboCount();
      // From the second hit on, the combo count is shown first, then a short pause, then the
      // damage. The callbacks hold the colour by value because this method has returned by then.
      if (count >= 2) {
        auto self = shared_from_this();
        sv_.presenter.displayCombo(t.getId(), count, "red", [self, color] {
          self->sv_.presenter.pause(kComboNumberDelayMs, [self, color] {
            self->sv_.presenter.displayDamage(self->targetId(), self->shownAmount(), color,
                                              self->onward());
          });
        });
        return;
      }
    }
    if (!visible) {
      next();
      return;
    }
    sv_.presenter.displayDamage(t.getId(), shownAmount(), color, then(&DamagePass::wrapUp));
  }

  // A landed hit wakes the target and breaks its charm, fear and hiding.
  void wrapUp() {
    Character& t = target();
    for (Status s : {Status::Charm, Status::Fear, Status::Sleep, Status::Hide}) t.remove(s);
    next();
  }

  Character& a_;
  ActionResults& results_;
  UnitServices sv_;
  Completion done_;
  std::size_t at_ = 0;
  DamageEntry entry_;
  double hpBefore_ = 0, amount_ = 0;
  bool wasKO_ = false, isHeal_ = false;
  std::string kind_;
};

// The per-turn reports of a unit's statuses, asked one after another, a frame apart.
class ConstantsPass : public std::enable_shared_from_this<ConstantsPass> {
 public:
  // Takes the statuses by value, so the list stays fixed while updates change the unit. The unit,
  // results and scheduler are references and must outlive the pass.
  ConstantsPass(Character& unit, ActionResults& results, Scheduler& scheduler,
                std::vector<Status> statuses, Completion done)
      : unit_(unit), results_(results), scheduler_(scheduler), statuses_(std::move(statuses)),
        done_(std::move(done)) {}

  // Asks one status and waits for its answer. Only _addChange is called on the result, so here the
  // reports are queued as entries and no wounds are dealt by this pass itself.
  void ask() {
    if (at_ >= statuses_.size()) {
      done_();
      return;
    }
    const Status status = statuses_[at_++];
    auto self = shared_from_this();
    unit_.update(status, [self, status](const std::optional<StatusChange>& change) {
      // A name in the status record wins over the status's own. The record is looked up after the
      // update, and if it is gone by then textIn gives nothing and the plain name is used.
      const std::string name = textIn(self->unit_.getData(status), "name")
                                   .value_or(std::string(statusName(status)));
      self->unit_._addChange(change, self->results_.damageList, name);
      // Finishes straight after the last answer, without waiting another frame.
      if (self->at_ >= self->statuses_.size()) {
        self->done_();
        return;
      }
      self->scheduler_.later([self] { self->ask(); });
    });
  }

 private:
  Character& unit_;
  ActionResults& results_;
  Scheduler& scheduler_;
  std::vector<Status> statuses_;
  Completion done_;
  std::size_t at_ = 0;
};

}  // namespace

// Queues an activated bomb as a blast on this unit, then plays the whole list. The results are
// held by reference until `done` runs, so the caller must keep them alive.
void Character::applyDamage(Character* /*target*/, ActionResults& results, Completion done) {
  const platform::Json* bomb = getData(Status::Bomb);
  const auto activated = bomb ? bomb->find("isActivated") : platform::Json::const_iterator{};
  // The iterator is compared only when there is a bomb record; without one it is a default value
  // that must not be touched.
  if (bomb && activated != bomb->end() && activated->is_boolean() && activated->get<bool>()) {
    DamageEntry blast;
    blast.target = this;
    blast.damage = numberIn(bomb, "damage");
    blast.damageRatio = numberIn(bomb, "damageRatio");
    blast.damageKind = textIn(bomb, "damageKind").value_or(kindOf(*this));
    blast.explosive = true;
    // Comes after the fields are read and before the list plays, so one bomb gives one blast.
    remove(Status::Bomb);
    results.damageList.push_back(std::move(blast));
  }
  if (results.damageList.empty()) {
    // Even an empty list completes through the scheduler, so `done` is not called from inside this
    // method.
    sv_.scheduler.later([done] { done(); });
    return;
  }
  auto pass = std::make_shared<DamagePass>(*this, results, sv_, std::move(done));
  sv_.scheduler.later([pass] { pass->next(); });
}

void Character::applyConstants(ActionResults& results, Completion done) {
  std::vector<Status> asked;
  // Collects first and updates afterwards, so a status that is added or removed by an update does
  // not disturb the loop over the keys. Only keys with n at 0 are taken.
  for (const StatusKey key : s_.statusEffects.keys()) {
    if (key.n == 0 && inCatalogue(key.status)) asked.push_back(key.status);
  }
  // The first status is asked at once. With none to ask, `done` runs before this method returns,
  // unlike in applyDamage.
  std::make_shared<ConstantsPass>(*this, results, sv_.scheduler, std::move(asked), std::move(done))
      ->ask();
}

// Turns a status report into at most two entries on this unit, the name as a message and then the
// effect, so the name plays first. Damage is preferred to a ratio and a ratio to healing: a report
// with damage 5 and healing 3 queues only the damage. Zero and negative values count as absent,
// and a report with nothing positive adds no message either.
void Character::_addChange(const std::optional<StatusChange>& change, DamageList& damageList,
                           const std::optional<std::string>& statusName) {
  // Bomb reports are dropped here; applyDamage queues the blast from the status record. The
  // function is qualified because the parameter hides its name.
  if (!change || statusName == battle::statusName(Status::Bomb)) return;
  const StatusChange& c = *change;
  auto message = [&] {
    // Without a name the effect is still queued, just unannounced.
    if (!statusName) return;
    DamageEntry m;
    m.target = this;
    m.message = *statusName;
    const std::string kind = c.dKind.value_or(std::string(C::DAMAGE::KINDS::NORMAL));
    m.color = std::string(C::DAMAGE::COLORS(kind));
    damageList.push_back(std::move(m));
  };
  DamageEntry e;
  e.target = this;
  if (c.damage.value_or(0) > 0) {
    message();
    e.damage = c.damage;
    e.damageBonus = c.damageBonus;
    e.damageMultiplier = c.damageMultiplier;
    e.piercing = c.piercing;
    e.lethal = c.lethal;
    e.kind = c.dKind;
  } else if (c.damageRatio.value_or(0) > 0) {
    message();
    e.damageRatio = c.damageRatio;
    e.kind = c.dKind;
  } else if (c.healing.value_or(0) > 0) {
    message();
    e.heal = c.healing;
    e.kind = c.hKind;
  } else {
    return;
  }
  damageList.push_back(std::move(e));
}

}  // namespace vostrel::battle
