// The status operations every catalogue status gets: make, update, remove, use, and the
// wear-out of the end-of-turn pass.
#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include "battle/units/character.hpp"
#include "battle/units/status_catalogue.hpp"
#include "platform/log.hpp"
#include "util/xstring.hpp"

namespace vostrel::battle {

namespace {

using Record = StatusMap::Record;

constexpr std::string_view kMakeLog = "Status Effect Make";
constexpr std::string_view kRemoveLog = "Status Effect Remove";
constexpr std::string_view kUseLog = "Status Effect Use";
constexpr std::string_view kOppositeColor = "grey";

// The kinds that have Resistant, Immune and Weak statuses.
constexpr std::array<std::string_view, 7> kAffinityKinds{"acid",    "electric", "fire",  "ice",
                                                         "organic", "psychic",  "sonic"};

// A null value counts as missing, so a default can replace it.
bool absent(const Record& record, std::string_view key) {
  const auto it = record.find(key);
  return it == record.end() || it->is_null();
}

bool inherent(const Record& record) {
  const auto it = record.find("inherent");
  return it != record.end() && it->is_boolean() && it->get<bool>();
}

// The Resistant or Immune status of the record's damage kind that the unit has, if any.
std::optional<Status> resistedKind(const Character& unit, const Record& record) {
  const auto it = record.find("damageKind");
  if (it == record.end() || !it->is_string()) return std::nullopt;
  // Lower-cased for the lookup and capitalised again for the name: "FIRE" becomes "fire", then
  // "FireResistant" and "FireImmune" are tried in that order.
  std::string kind = it->get<std::string>();
  std::transform(kind.begin(), kind.end(), kind.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  if (std::find(kAffinityKinds.begin(), kAffinityKinds.end(), kind) == kAffinityKinds.end()) {
    return std::nullopt;
  }
  const std::string stem = xstring::capitalize(kind);
  for (std::string_view suffix : {"Resistant", "Immune"}) {
    const auto status = statusByName(stem + std::string(suffix));
    if (status && unit.is(*status)) return status;
  }
  return std::nullopt;
}

// "BREAK\nFire\nResistant": the opposite's name, a word a line.
std::string breakText(Status opposite) {
  std::string words = xstring::splitCamelCase(statusName(opposite));
  std::replace(words.begin(), words.end(), ' ', '\n');
  return "BREAK\n" + words;
}

bool lacksAny(const Character& unit, const StatusDef& def) {
  if (def.mustBeOrganic && !unit.isOrganic()) return true;
  return std::any_of(def.mustBe.begin(), def.mustBe.end(),
                     [&](Status s) { return !unit.is(s); });
}

// The order of the list decides which status is reported, and so which one has a use spent when
// several are held.
std::optional<Status> firstHeld(const Character& unit, const std::vector<Status>& list) {
  for (Status s : list) {
    if (unit.is(s)) return s;
  }
  return std::nullopt;
}

}  // namespace

// A field of the wrong type is treated like a missing one and stays empty, so a text damage value
// is not converted.
StatusChange StatusChange::of(const Record& r) {
  auto number = [&r](std::string_view key) -> std::optional<double> {
    const auto it = r.find(key);
    if (it == r.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
  };
  auto text = [&r](std::string_view key) -> std::optional<std::string> {
    const auto it = r.find(key);
    if (it == r.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  StatusChange c;
  c.damage = number("damage");
  c.damageRatio = number("damageRatio");
  c.dKind = text("damageKind");
  c.damageBonus = number("damageBonus");
  c.damageMultiplier = number("damageMultiplier");
  c.piercing = number("piercing");
  c.lethal = number("lethal");
  c.healing = number("healing");
  c.hKind = text("hKind");
  return c;
}

// The clock for once-a-turn reports: objects go by the wave number, other units by their count of
// actions.
int Character::turnStamp() const {
  return is(Status::Object) ? sv_.mission.wave() : s_.battleStats.totalActions;
}

bool Character::use(Status status) {
  platform::print(kUseLog, statusName(status));
  return s_.statusEffects.spendUse(status);
}

// Asks the unit-side questions of make without logging, spending a use or removing an opposite. It
// sees no record, so it cannot test damage resistance, and make may still refuse after this says
// true.
bool Character::canMake(Status status) const {
  const StatusDef& def = statusDef(status);
  if (isKO() || is(Status::Illusion)) return false;
  if (def.noDupe && is(status)) return false;
  if (firstHeld(*this, def.opposite)) return false;
  if (lacksAny(*this, def)) return false;
  return !firstHeld(*this, def.mustNotBe);
}

// Returns at once whether the status was stored, while the outcome goes to done, which may run
// before the return or after the cues. A refusal calls done with nothing. So does a success whose
// status has gone by the end of its cues, so done alone does not tell the two apart.
bool Character::make(Status status, platform::Json options, StatusDone done) {
  const StatusDef& def = statusDef(status);
  const std::string_view name = statusName(status);
  auto refuse = [&](std::string_view reason, std::string_view detail = {}) {
    platform::print(kMakeLog, name, "Fail", reason, detail);
    done(std::nullopt);
    return false;
  };
  if (isKO()) return refuse("KO");
  if (is(Status::Illusion)) return refuse("Illusion");
  if (def.noDupe && is(status)) return refuse("Dupe");
  if (def.mustBeOrganic && !isOrganic()) return refuse("mustBe", "Organic");
  for (Status need : def.mustBe) {
    if (!is(need)) return refuse("mustBe", statusName(need));
  }
  if (const auto blocker = firstHeld(*this, def.mustNotBe)) {
    // Blocking costs the blocker a use, so a status with limited uses can run out by refusing
    // others.
    use(*blocker);
    return refuse("mustNotBe", statusName(*blocker));
  }
  // Tested after mustNotBe, so a blocked make leaves the opposite in place. The false return comes
  // immediately, but done waits until the opposite has been removed.
  if (const auto opposite = firstHeld(*this, def.opposite)) {
    platform::print(kMakeLog, name, "Fail", "opposite", statusName(*opposite));
    // Both go: the opposite ends once the text has shown, and the make reports nothing.
    const Status o = *opposite;
    sv_.presenter.displayMessage(s_.id, {breakText(o), std::string(kOppositeColor)},
                                 [this, o, done] { remove(o, [done] { done(std::nullopt); }); });
    return false;
  }

  Record record = options.is_object() ? std::move(options) : Record::object();
  // Defaults fill only keys that are missing or null; a value the caller gave wins, even 0 or
  // false.
  for (const auto& item : def.defaults.items()) {
    if (absent(record, item.key())) record[item.key()] = item.value();
  }
  // Has to follow the defaults, since the damage kind may come from them rather than from the
  // caller's options.
  if (const auto resisted = resistedKind(*this, record)) {
    return refuse("damageResistant", record["damageKind"].get<std::string>());
  }

  s_.statusEffects.set(status, std::move(record));
  platform::print(kMakeLog, name, "Success");
  Record& stored = *s_.statusEffects.find(status);
  // A rule may change a stat's terms in the record the map lent it.
  if (def.setup) {
    def.setup(*this, stored);
    s_.statusEffects.touch();
  }
  noticeKnockOut();

  Completion finish = [this, status, done] { finishMake(status, done); };
  // An inherent status keeps its setup but skips the start rule, the cues and the afterStart step.
  if (!def.hasStart() || inherent(stored)) {
    finish();
    return true;
  }
  // Runs before the cues are built, so they show the record as the rule left it.
  if (def.startRule) {
    def.startRule(*this, stored);
    s_.statusEffects.touch();
  }
  Cues cues = def.start ? def.start(*this, stored) : Cues{};
  const StatusDef::Then after = def.afterStart;
  // The callback captures the status and looks its record up again, because the status may have
  // been removed while the cues played and a kept pointer would then dangle.
  presentAll(sv_.presenter, s_.id, std::move(cues), [this, status, after, finish] {
    const Record* now = s_.statusEffects.get(status);
    if (after && now) {
      after(*this, *now, finish);
    } else {
      finish();
    }
  });
  return true;
}

// Null means either no such status or one already reported under this stamp. Asking also stamps
// the record: at stamp 4 the first call returns it and a second returns null until the stamp
// changes. finishMake and update share the stamp, so a status reported as made is not updated
// again in the same turn.
StatusMap::Record* Character::firstReportThisTurn(Status status) {
  Record* record = s_.statusEffects.find(status);
  if (!record) return nullptr;
  const int stamp = turnStamp();
  const auto turn = record->find("_turn");
  if (turn != record->end() && turn->is_number() && turn->get<int>() == stamp) return nullptr;
  (*record)["_turn"] = stamp;
  return record;
}

void Character::finishMake(Status status, const StatusDone& done) {
  Record* record = firstReportThisTurn(status);
  if (!record) {
    done(std::nullopt);
    return;
  }
  done(StatusChange::of(*record));
}

// Reads the record without testing the stamp, because update has already set it; going through
// firstReportThisTurn here would report nothing.
void Character::reportUpdate(Status status, const StatusDone& done) {
  const Record* record = s_.statusEffects.get(status);
  if (!record) {
    done(std::nullopt);
    return;
  }
  done(StatusChange::of(*record));
}

// Checks again that the status may stay: a lost requirement removes it, and a mustNotBe status
// spends a use and removes it. In both cases done gets nothing, and only after the removal has
// finished. The update rule runs before the cues, which therefore see its changes.
void Character::update(Status status, StatusDone done) {
  const StatusDef& def = statusDef(status);
  Record* record = firstReportThisTurn(status);
  if (!record) {
    done(std::nullopt);
    return;
  }
  auto endWithNothing = [done] { done(std::nullopt); };
  if (lacksAny(*this, def)) {
    remove(status, endWithNothing);
    return;
  }
  if (const auto blocker = firstHeld(*this, def.mustNotBe)) {
    use(*blocker);
    remove(status, endWithNothing);
    return;
  }
  if (def.updateRule) {
    def.updateRule(*this, *record);
    s_.statusEffects.touch();
  }
  Cues cues = def.update ? def.update(*this, *record) : Cues{};
  presentAll(sv_.presenter, s_.id, std::move(cues),
             [this, status, done] { reportUpdate(status, done); });
}

// A status the unit does not hold still calls done, so chains of removals can list it without
// checking first.
void Character::remove(Status status, Completion done) {
  const Record* held = s_.statusEffects.get(status);
  if (!held) {
    done();
    return;
  }
  // Copied before the erase, because the end cues and the afterEnd step need the record once the
  // map no longer has it. While they run, the status is already gone from the unit.
  const Record removed = *held;
  s_.statusEffects.remove(status);
  platform::print(kRemoveLog, statusName(status));
  noticeKnockOut();
  const StatusDef& def = statusDef(status);
  if (!def.hasEnd()) {
    done();
    return;
  }
  Cues cues = def.end ? def.end(*this, removed) : Cues{};
  const StatusDef::Then after = def.afterEnd;
  presentAll(sv_.presenter, s_.id, std::move(cues), [this, removed, after, done] {
    if (after) {
      after(*this, removed, done);
    } else {
      done();
    }
  });
}

// Takes one off the duration and tells whether it has run out, leaving the removal to the caller.
// Duration 2 becomes 1 and stays; the next call makes it 0 and returns true. A status with no
// numeric duration never wears out here.
bool Character::wearOut(StatusKey key) {
  Record* record = s_.statusEffects.find(key);
  if (!record) return false;
  const auto duration = record->find("duration");
  if (duration == record->end() || !duration->is_number()) return false;
  const double before = duration->get<double>();
  *duration = before - 1;
  platform::print("DEBUG", "wearing out effect", key.name(), before, before - 1);
  return before - 1 < 1;
}

// A knocked-out unit keeps its durations. The loop goes on to the next status without waiting for
// the end cues of the last, unlike updatePostTurn.
void Character::wearOutStatuses() {
  if (isKO()) return;
  for (const StatusKey key : s_.statusEffects.keys()) {
    if (!wearOut(key)) continue;
    if (inCatalogue(key.status)) {
      remove(key.status);
    } else {
      s_.statusEffects.remove(key);  // a Delta_n has no remove of its own
      noticeKnockOut();
    }
  }
}

// Clears the map directly, so no end cues or afterEnd steps run, and then hands done to the
// default ability.
void Character::resetStatusEffects(Completion done) {
  s_.statusEffects.clear();
  noticeKnockOut();
  sv_.skills.runDefaultAbility(*this, std::move(done));
}

void Character::makeSpecStatuses(Completion done) {
  s_.drawn = true;
  if (s_.statusEffects.has(Status::KO)) sv_.presenter.setLook(s_.id, Look::KnockedOut, {});
  const platform::Json& given = s_.spec.statusEffects;
  std::vector<std::pair<Status, Record>> makes;
  if (given.is_object()) {
    // This pass only warns about names that match no status; the next one does the collecting.
    for (const auto& item : given.items()) {
      if (item.key() == statusName(Status::KO)) continue;  // taken at construction
      if (!statusByName(item.key())) {
        platform::print("WARN", "unknown status in token", item.key());
      }
    }
    // Walking the catalogue instead of the JSON gives the makes the catalogue's order. A value
    // that is no object, such as true, becomes an empty record that make fills with defaults.
    for (std::size_t k = 0; k < kCatalogueSize; ++k) {
      const Status status = static_cast<Status>(k);
      const auto it = given.find(statusName(status));
      if (it == given.end()) continue;
      makes.emplace_back(status, it->is_object() ? *it : Record::object());
    }
  }
  // With nothing to make, no callback would ever bring the counter to 0, so done has to be called
  // here.
  if (makes.empty()) {
    done();
    return;
  }
  // The makes are started without waiting for each other, and the last to finish calls done. The
  // full count is set beforehand because make may call back before it returns; with three
  // statuses, counting up in the loop could reach 0 after the first. Refusals count too, as make
  // calls back for them as well.
  auto left = std::make_shared<std::size_t>(makes.size());
  for (auto& [status, options] : makes) {
    make(status, std::move(options), [left, done](const std::optional<StatusChange>&) {
      if (--*left == 0) done();
    });
  }
}

// Without a numeric wait the unit leaves at once; wait 2 holds it back, and 0 or less lets it go.
bool Character::shouldEscape() const {
  const Record* record = getData(Status::Escape);
  if (!record) return false;
  const auto wait = record->find("wait");
  return wait == record->end() || !wait->is_number() || wait->get<double>() <= 0;
}

}  // namespace vostrel::battle
