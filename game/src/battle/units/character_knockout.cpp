// Delta modifiers (anonymous, stacking stat modifiers) and the knock-out with its revival.
#include <algorithm>

#include "battle/units/character.hpp"
#include "core/defines_battle.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {

namespace {

constexpr int kDefaultReviveWait = 3;
constexpr double kDefaultRecoverAt = 0.2;

// The fallback covers a missing record, a missing key and a value that is not a number.
double numberOr(const StatusMap::Record* record, std::string_view key, double fallback) {
  if (!record) return fallback;
  const auto it = record->find(key);
  return it != record->end() && it->is_number() ? it->get<double>() : fallback;
}

}  // namespace

void Character::makeDelta(platform::Json options, Completion done) {
  StatusMap::Record record = options.is_object() ? std::move(options) : platform::Json::object();
  record["type"] = "Delta";
  // A fresh id for each delta gives it a key of its own, so a new one stacks beside the others
  // instead of replacing them.
  const StatusKey key{Status::Delta, ++s_.deltaId};
  platform::print("Status Effect Make", key.name(), "Success");
  s_.statusEffects.set(key, std::move(record));
  // Checked again after each change to the deltas or the hit points, since either may alter
  // whether the unit counts as knocked out.
  noticeKnockOut();
  done();
}

bool Character::isDelta() const {
  bool any = false;
  s_.statusEffects.forEach([&](StatusKey key, const StatusMap::Record&) {
    any = any || key.status == Status::Delta;
  });
  return any;
}

void Character::removeDelta() {
  for (const StatusKey key : s_.statusEffects.keys()) {
    if (key.status != Status::Delta) continue;
    platform::print("Status Effect Remove", "Delta", key.name());
    s_.statusEffects.remove(key);
  }
  noticeKnockOut();
}

void Character::resetHp() {
  s_.hp = {};
  noticeKnockOut();
}

void Character::noticeKnockOut() {
  // The status check makes this harmless to call repeatedly: setKO runs only while no KO status is
  // held.
  if (isKO() && !s_.statusEffects.has(Status::KO)) setKO();
}

void Character::setKO() {
  s_.moving = false;
  s_.touchable = false;
  s_.hp.black = getRawStat("hpMax", 1).get<double>();
  const StatusMap::Record* held = s_.statusEffects.get(Status::KO);
  // Keeps a record already held, so a repeated knock-out does not set its turn count back to 0.
  StatusMap::Record record = held ? *held : StatusMap::Record{{"turns", 0}};
  s_.statusEffects.set(Status::KO, std::move(record));
  // A token not drawn yet takes the look when it is.
  if (s_.drawn) sv_.presenter.setLook(s_.id, Look::KnockedOut, {});
}

// Counts a turn of the knock-out and reports how many remain before revival, or nothing if none is
// due. With the default wait of 3, the first call reports 2, the second 1, and the third revives
// the unit and reports nothing.
void Character::updateKO(BasicCompletion<std::optional<int>> done) {
  // Read before the record is lent, which is then changed with no stat read between.
  const bool knockedOut = isKO();
  StatusMap::Record* record = s_.statusEffects.find(Status::KO);
  if (!knockedOut || !record) {
    done(std::nullopt);
    return;
  }
  const int turns = static_cast<int>(numberOr(record, "turns", 0)) + 1;
  (*record)["turns"] = turns;
  // Units that are not immortal have the turn counted as well, but never come back this way.
  if (!is(Status::Immortal)) {
    done(std::nullopt);
    return;
  }
  const int wait =
      static_cast<int>(numberOr(getData(Status::Immortal), "wait", kDefaultReviveWait));
  if (turns >= wait) {
    unKO([done] { done(std::nullopt); });
    return;
  }
  done(wait - turns);
}

void Character::unKO(Completion done) {
  if (!is(Status::Immortal)) {
    done();
    return;
  }
  // Read ahead of the status reset and captured by value, so the later steps do not depend on the
  // Immortal record still being there.
  const double recoverAt = numberOr(getData(Status::Immortal), "recoverAt", kDefaultRecoverAt);
  // The KO status is still held at this point, which keeps the check inside resetHp from starting
  // a new knock-out.
  resetHp();
  resetStatusEffects([this, recoverAt, done] {
    s_.statusEffects.remove(Status::KO);
    s_.cleanedUp = false;
    s_.touchable = true;
    // Revival restores the hit points first and then takes a share off: a recoverAt of 0.2 deals a
    // ratio of 0.8.
    dealDamageRatio(1 - recoverAt, 0, C::DAMAGE::KINDS::NORMAL);
    sv_.presenter.setLook(s_.id, Look::Normal, {});
    make(Status::Revived, [done](const std::optional<StatusChange>&) { done(); });
  });
}

}  // namespace vostrel::battle
