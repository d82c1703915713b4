/*
 * Runs mission triggers: a trigger is looked up by id, tested against its conditions, and acts
 * through the handler of the first effect key it holds. Handlers may finish much later, so each
 * gets a completion that leads to finish and then chain, which may start the next trigger with the
 * same unit. A run that is turned away, or whose chain stops, calls the caller's completion
 * instead. The records double as run-time state: off, done, counters and even nextTriggerId are
 * written back into them.
 */
#include "battle/control/mission_triggers.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "battle/control/mission_trigger_fields.hpp"
#include "battle/units/character.hpp"
#include "core/i18n.hpp"
#include "battle/units/status_names.hpp"
#include "platform/log.hpp"
#include "util/xstring.hpp"

namespace vostrel::battle {
namespace {

struct EffectKey {
  const char* key;
  MissionTriggers::Effect effect;
};

// A unit-based trigger needs a unit to test.
constexpr std::array<const char*, 5> kUnitFilters = {"targetId", "targetCharId", "targetTeam",
                                                     "targetItemId", "targetStatus"};

// Null, false and 0 count as unset; other values count as set, even the text "false".
bool flag(const platform::Json& record, const char* key) {
  const auto it = record.find(key);
  return it != record.end() && !it->is_null() && *it != false && *it != 0;
}

// Asks only for presence, so false and 0 pass here though flag reads them as unset. An effect key
// holding false therefore still selects its effect.
bool has(const platform::Json& record, const char* key) {
  const auto it = record.find(key);
  return it != record.end() && !it->is_null();
}

}  // namespace

// Builds the id-to-record map from an object whose keys are ids written as text. Bad entries are
// logged and skipped without losing the rest. Keys that read as the same number, such as "7" and
// "07", share one entry, and the one read later wins.
TriggerMap readTriggers(const platform::Json& missionTriggers) {
  TriggerMap out;
  if (!missionTriggers.is_object()) return out;
  for (const auto& [key, record] : missionTriggers.items()) {
    const std::optional<int> id = readTriggerId(platform::Json(key));
    if (!id) {
      platform::print("WARN", "trigger id is not a whole number", key);
      continue;
    }
    if (!record.is_object()) {
      platform::print("WARN", "trigger is not a record", key);
      continue;
    }
    // A copy, so that marks made while triggers run stay out of the mission's data.
    platform::Json copy = record;
    // Lets code that is handed only the record, such as passesFilters, name the trigger in its
    // warnings.
    copy["triggerId"] = *id;
    out[*id] = std::move(copy);
  }
  return out;
}

MissionTriggers::MissionTriggers(TriggerUses uses, TriggerMap triggers)
    : uses_(uses), triggers_(std::move(triggers)) {}

MissionTriggers::~MissionTriggers() { *alive_ = false; }

// The timer holds a weak pointer to the alive mark, so a task that comes due after this object is
// destroyed is dropped. Tasks may therefore use this, but a completion waiting in a dropped task
// is not called.
void MissionTriggers::after(double ms, std::function<void()> task) {
  uses_.host.startTimer(ms, [alive = std::weak_ptr<bool>(alive_), task = std::move(task)] {
    if (const auto a = alive.lock(); a && *a) task();
  });
}

platform::Json* MissionTriggers::find(int triggerId) {
  const auto it = triggers_.find(triggerId);
  return it != triggers_.end() ? &it->second : nullptr;
}

// The pointers lead into this object's own records: they show later changes and must not outlive
// it.
std::vector<const platform::Json*> MissionTriggers::getTimeTriggers() const {
  std::vector<const platform::Json*> out;
  for (const auto& [id, record] : triggers_) {
    if (has(record, "timer")) out.push_back(&record);
  }
  return out;
}

void MissionTriggers::activateTrigger(int triggerId, Character* character,
                                      Completion onComplete) {
  // Starts at depth 0; chain raises the depth with each further trigger.
  activate({triggerId, character, 0, std::move(onComplete)});
}

// The checks run from weather to count, and a failed one completes the run without an effect or a
// chain. countsDown must stay last because it changes the record: a run stopped by an earlier
// check must not use up a count.
void MissionTriggers::activate(Run run) {
  platform::Json* found = find(run.triggerId);
  if (!found) {
    platform::print("WARN", "no trigger", run.triggerId);
    return run.done();
  }
  platform::Json& record = *found;
  if (has(record, "weather") && !uses_.host.doWeatherConditionsMatch(record["weather"])) {
    return run.done();
  }
  if (flag(record, "off")) return run.done();
  if (!passesFilters(record, run.unit)) return run.done();
  if (flag(record, "once") && flag(record, "done")) return run.done();
  if (!countsDown(record)) return run.done();

  // The first effect key present acts; the order is the mission files' contract.
  static constexpr std::array<EffectKey, 21> kEffects = {{
      {"alert", &MissionTriggers::alert},
      {"banner", &MissionTriggers::banner},
      {"choose", &MissionTriggers::choose},
      {"story", &MissionTriggers::story},
      {"sound", &MissionTriggers::sound},
      {"bgm", &MissionTriggers::bgm},
      {"fx", &MissionTriggers::fx},
      {"turnOffTriggerId", &MissionTriggers::turnOff},
      {"turnOnTriggerId", &MissionTriggers::turnOn},
      {"switchOnOffTriggerId", &MissionTriggers::switchOnOff},
      {"victory", &MissionTriggers::victory},
      {"failure", &MissionTriggers::failure},
      {"tokens", &MissionTriggers::tokens},
      {"damage", &MissionTriggers::damage},
      {"remove", &MissionTriggers::remove},
      {"alter", &MissionTriggers::alter},
      {"teleport", &MissionTriggers::teleport},
      {"forceNextMission", &MissionTriggers::forceNextMission},
      {"chooseNextMission", &MissionTriggers::chooseNextMission},
      {"teamSync", &MissionTriggers::teamSync},
      {"reward", &MissionTriggers::reward},
  }};
  const int id = run.triggerId;
  // Finds the record again by id, since an effect may end long after this call has returned. The
  // run is copied in for the same reason.
  Completion ended = [this, id, run] {
    if (platform::Json* r = find(id)) finish(*r, run);
  };
  // A record with both "alert" and "damage" only shows the alert; a second effect needs its own
  // trigger, reached through nextTriggerId. A key holding null is passed over.
  for (const EffectKey& e : kEffects) {
    if (!has(record, e.key)) continue;
    // The handler may change the record; it reads a copy of its own value.
    const platform::Json value = record[e.key];
    return (this->*e.effect)(record, value, run, std::move(ended));
  }
  // The run still finishes, so a record with no effect but a nextTriggerId works as a plain link.
  platform::print("WARN", "unknown trigger type", id);
  ended();
}

// Every filter present must pass. Without a unit, one filter key is enough to fail, while a record
// with no filters passes.
bool MissionTriggers::passesFilters(const platform::Json& record, const Character* unit) const {
  if (!unit) {
    const bool needsUnit = std::any_of(kUnitFilters.begin(), kUnitFilters.end(),
                                       [&](const char* key) { return has(record, key); });
    if (needsUnit) {
      platform::print("WARN", "character based trigger without a character",
                      intField(record, "triggerId").value_or(0));
    }
    return !needsUnit;
  }
  if (const auto id = intField(record, "targetId"); id && unit->getId() != *id) return false;
  if (const auto charId = intField(record, "targetCharId");
      charId && unit->state().charId != *charId)
    return false;
  if (has(record, "targetTeam")) {
    // One team or a list: the unit must side with one of them.
    const std::vector<int> teams = readTeams(record.at("targetTeam"));
    // An empty team list matches nobody, so a targetTeam with no readable team fails the filter.
    if (std::none_of(teams.begin(), teams.end(), [&](int team) { return unit->isAlly(team); }))
      return false;
  }
  if (const auto itemId = intField(record, "targetItemId"); itemId && !unit->hasItem(*itemId))
    return false;
  if (has(record, "targetStatus")) {
    const std::string name = textField(record, "targetStatus");
    const std::optional<Status> status = statusOfName(name);
    if (!status) {
      platform::print("WARN", "unknown status in trigger",
                      intField(record, "triggerId").value_or(0), name);
      return false;
    }
    if (!unit->is(*status)) return false;
  }
  return true;
}

bool MissionTriggers::countsDown(platform::Json& record) const {
  if (has(record, "count") && flag(record, "done")) {
    const int counter = intField(record, "counter").value_or(0) + 1;
    record["counter"] = counter;
    if (counter > intField(record, "count").value_or(0)) return false;
  }
  // With countDown 3, the first two runs leave 2 and 1 and are stopped; the third leaves 0 and
  // acts. Later runs go below zero and keep acting unless something else, such as once, stops
  // them.
  if (has(record, "countDown")) {
    const int left = intField(record, "countDown").value_or(0) - 1;
    record["countDown"] = left;
    if (left > 0) return false;
  }
  return true;
}

// Called when an effect has ended. A trigger without once goes straight on to chain; a once
// trigger is marked done first, and if it has a place on the board its board effect is removed
// before the chain goes on.
void MissionTriggers::finish(platform::Json& record, const Run& run) {
  if (!flag(record, "once")) return chain(record, run);
  record["done"] = true;
  if (!has(record, "i") || !has(record, "j")) return chain(record, run);
  // From here on the record no longer claims a cell, even if it has no id to remove a board effect
  // by.
  record.erase("i");
  record.erase("j");
  const std::optional<int> effectId = intField(record, "id");
  if (!effectId) return chain(record, run);
  const int id = run.triggerId;
  // The callback looks the record up by id again rather than holding a reference across the wait.
  uses_.host.removeBoardEffect(*effectId, [this, id, run] {
    if (platform::Json* r = find(id)) return chain(*r, run);
    run.done();
  });
}

// Starts the next trigger or completes the run. The depth limit is what stops longer loops: with
// trigger 1 naming 2 and 2 naming 1, neither names itself, but the depth grows by one at each step
// until it reaches kMaxChainDepth.
void MissionTriggers::chain(const platform::Json& record, const Run& run) {
  if (!has(record, "nextTriggerId")) return run.done();
  const std::optional<int> next = readTriggerId(record["nextTriggerId"]);
  if (!next) {
    platform::print("WARN", "trigger id is not a whole number", record["nextTriggerId"].dump());
    return run.done();
  }
  // A trigger naming itself, or a chain that keeps going round, ends here.
  if (*next == run.triggerId || run.depth >= kMaxChainDepth) {
    platform::print("ERROR", "chained triggers", run.triggerId, *next);
    return run.done();
  }
  // The caller's completion travels along the chain, so it is called when the whole chain is over,
  // not after each trigger.
  activate({*next, run.unit, run.depth + 1, run.done});
}

// --- presentations and switches

void MissionTriggers::alert(platform::Json&, const platform::Json& value, const Run&,
                            Completion ended) {
  // A value that is not text is shown as its JSON form, so 5 becomes "5".
  uses_.dialogs.alert(L(value.is_string() ? value.get<std::string>() : value.dump()),
                      std::move(ended));
}

void MissionTriggers::banner(platform::Json&, const platform::Json& value, const Run& run,
                             Completion ended) {
  if (run.unit) return uses_.host.renderAlert(*run.unit, value, std::move(ended));
  platform::print("WARN", "banner without character", run.triggerId);
  // The timer lets the run end after this call has returned, not inside it.
  after(0, [ended] { ended(); });
}

// The answer picked decides how the chain goes on: its nextTriggerId is written into the trigger's
// own record, where chain reads it once ended is called. The written value stays there after the
// run.
void MissionTriggers::choose(platform::Json&, const platform::Json& value, const Run& run,
                             Completion ended) {
  std::string question = textField(value, "message");
  if (question.empty()) question = textField(value, "text");
  const auto listed = value.find("options");
  const platform::Json options =
      listed != value.end() && listed->is_array() ? *listed : platform::Json::array();
  std::vector<std::string> answers;
  for (const platform::Json& option : options) answers.push_back(L(textField(option, "text")));
  const int id = run.triggerId;
  // The options are captured by copy because value belongs to activate and is gone by the time an
  // answer comes.
  uses_.dialogs.select(L(question), answers, [this, id, run, ended, options](int picked) {
    // Picks count from 1: a pick of 2 takes options[1]. Any pick outside the list becomes an empty
    // record, which has no trigger to follow.
    const bool known = picked >= 1 && picked <= static_cast<int>(options.size());
    const platform::Json option =
        known ? options[static_cast<std::size_t>(picked - 1)] : platform::Json::object();
    platform::Json* record = find(id);
    // No answer to follow: neither done nor chained, so the trigger asks again next time.
    if (!record || !has(option, "nextTriggerId")) return run.done();
    (*record)["nextTriggerId"] = option["nextTriggerId"];
    ended();
  });
}

void MissionTriggers::story(platform::Json&, const platform::Json&, const Run& run,
                            Completion ended) {
  uses_.host.playTriggerStory(run.triggerId, run.unit, std::move(ended));
}

void MissionTriggers::sound(platform::Json& record, const platform::Json& value, const Run& run,
                            Completion ended) {
  const std::string name = value.is_string() ? value.get<std::string>() : std::string();
  const std::string cue = "play" + xstring::capitalize(name);
  // With a delay the run goes on after that many milliseconds, however long the sound lasts.
  // Without one it waits for the host to report back.
  if (const std::optional<double> delay = numberField(record, "delay")) {
    uses_.host.playCue(cue, std::nullopt, {});
    return after(*delay, [ended] { ended(); });
  }
  const int id = run.triggerId;
  uses_.host.playCue(cue, record, [this, id, ended](bool played) {
    if (played) return ended();
    // Nothing plays (muted, or no such cue): no end will come.
    platform::print("WARN", "sound error?", id);
    after(0, [ended] { ended(); });
  });
}

void MissionTriggers::bgm(platform::Json&, const platform::Json& value, const Run&,
                          Completion ended) {
  uses_.host.changeBGM(value.is_string() ? value.get<std::string>() : "");
  // The run goes on after a fixed pause and does not wait for the music.
  after(kEndPauseMs, [ended] { ended(); });
}

void MissionTriggers::fx(platform::Json& record, const platform::Json& value, const Run& run,
                         Completion ended) {
  Character* target = targetOf(record, run.unit);
  if (!target) {
    platform::print("WARN", "fx without character", run.triggerId);
    return ended();
  }
  // The whole record goes along with the effect name, and the host ends the run.
  uses_.host.displayEffect(*target, value.is_string() ? value.get<std::string>() : value.dump(),
                           record, std::move(ended));
}

// The change function gets the named trigger's present off flag and returns the new one, which
// lets the three switch effects share the lookup and its warning. The flag is tested only in
// activate, so turning a trigger off does not halt a run of it already under way.
void MissionTriggers::setOff(const platform::Json& value, bool (*change)(bool off)) {
  const std::optional<int> id = readTriggerId(value);
  platform::Json* named = id ? find(*id) : nullptr;
  if (!named) {
    platform::print("WARN", "no trigger", value.dump());
    return;
  }
  (*named)["off"] = change(flag(*named, "off"));
}

void MissionTriggers::turnOff(platform::Json&, const platform::Json& value, const Run&,
                              Completion ended) {
  setOff(value, [](bool) { return true; });
  ended();
}

void MissionTriggers::turnOn(platform::Json&, const platform::Json& value, const Run&,
                             Completion ended) {
  setOff(value, [](bool) { return false; });
  ended();
}

void MissionTriggers::switchOnOff(platform::Json&, const platform::Json& value, const Run&,
                                  Completion ended) {
  setOff(value, [](bool off) { return !off; });
  ended();
}

void MissionTriggers::victory(platform::Json&, const platform::Json&, const Run&,
                              Completion ended) {
  uses_.host.setForcedComplete();
  // Leaves a pause between setting the forced result and the end of the run, which may start a
  // chained trigger.
  after(kEndPauseMs, [ended] { ended(); });
}

void MissionTriggers::failure(platform::Json&, const platform::Json&, const Run&,
                              Completion ended) {
  uses_.host.setForcedFailure();
  after(kEndPauseMs, [ended] { ended(); });
}

void MissionTriggers::forceNextMission(platform::Json& record, const platform::Json& value,
                                       const Run&, Completion ended) {
  std::string message = textField(record, "message");
  if (message.empty()) message = kSecretAreaText;
  // The mission is set only once the alert reports back, and before ended, so a chained trigger
  // runs with it already in place. The value is captured by copy because the reference does not
  // last that long.
  uses_.dialogs.alert(L(message), [this, value, ended] {
    uses_.host.setForceNextMission(value);
    ended();
  });
}

void MissionTriggers::chooseNextMission(platform::Json& record, const platform::Json& value,
                                        const Run&, Completion ended) {
  std::string message = textField(record, "message");
  if (message.empty()) message = kSecretAreaText;
  // Follows the same order as forceNextMission: alert, then setting, then end.
  uses_.dialogs.alert(L(message), [this, value, ended] {
    uses_.host.setChooseNextMission(value);
    ended();
  });
}

void MissionTriggers::teamSync(platform::Json&, const platform::Json& value, const Run&,
                               Completion ended) {
  // A value that is not a number gives nothing, and the run still ends.
  if (value.is_number()) uses_.host.gainTeamSync(value.get<double>());
  ended();
}

void MissionTriggers::reward(platform::Json&, const platform::Json& value, const Run& run,
                             Completion ended) {
  // The host receives the completion and decides when the run goes on; the unit may be null here.
  uses_.host.giveReward(value, run.unit, std::move(ended));
}

}  // namespace vostrel::battle
