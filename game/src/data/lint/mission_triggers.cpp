// The story entries and the triggers of a mission file: what fires each trigger, what each
// one does, and where its chains lead.
#include <array>
#include <map>

#include "data/lint/field_checks.hpp"
#include "data/lint/mission_checks.hpp"

namespace vostrel::data::lint {
namespace {

// In the order the battle tries them: a trigger carries out the first one it holds.
constexpr std::array<std::string_view, 21> kEffectKeys{
    "alert",          "banner",          "choose",   "story",   "sound",
    "bgm",            "fx",              "turnOffTriggerId", "turnOnTriggerId",
    "switchOnOffTriggerId", "victory",  "failure",  "tokens",  "damage",
    "remove",         "alter",           "teleport", "forceNextMission", "chooseNextMission",
    "teamSync",       "reward"};

// These are effect keys as well, listed apart because their value is the id of another trigger.
// Naming a trigger here does not count as firing it.
constexpr std::array<std::string_view, 3> kSwitchKeys{"turnOffTriggerId", "turnOnTriggerId",
                                                      "switchOnOffTriggerId"};

// Checks and collects at once: fired_ starts with the triggers that tokens fire and grows through
// story scripts, chains and choices, while removed_ gathers the targets of `remove`. Unfired
// triggers and ids without a token can be judged only once everything has been read, so that
// happens at the end of triggers(), and story() has to run before it.
class TriggerChecks {
 public:
  TriggerChecks(const std::set<long long>& triggers, const TokenFacts& tokens, const DataSet& data,
                FileFindings& out)
      : triggers_(triggers), tokens_(tokens), data_(data), out_(out) {
    // A copy, because the checks below add to the set while the token facts stay unchanged.
    fired_ = tokens.firedTriggers;
  }

  // Runs twice over the entries, because `nextStoryId` may name an entry further down. In a single
  // pass, a first entry leading to the fourth would be reported as unanswered.
  void story(const Json& mission) {
    const Json* story = expectList(mission, "story", "", Need::Optional, out_);
    if (!story) return;
    std::set<std::string> answered;  // storyId conditions
    for (const Json& item : entries(*story)) {
      const Json* condition = field(item, "trigger");
      if (const Json* id = condition ? field(*condition, "storyId") : nullptr; id && id->is_string())
        answered.insert(id->get<std::string>());
    }
    for (std::size_t n = 0; n < entries(*story).size(); ++n)
      storyEntry((*story)[n], entry("story", n), answered);
  }

  void triggers(const Json& mission) {
    const Json* triggers = field(mission, "triggers");
    if (!triggers) return;
    if (!triggers->is_object()) {
      // An empty list passes as a mission without triggers; a list with anything in it is refused.
      if (!(triggers->is_array() && triggers->empty()))
        out_.error("triggers", "expected an object keyed by trigger id");
      return;
    }
    for (const auto& [key, trigger] : triggers->items()) {
      const std::string at = member("triggers", key);
      const auto id = wholeKey(key);
      if (!id) {
        out_.error(at, "the key is no trigger id");
        continue;
      }
      if (!trigger.is_object()) {
        out_.error(at, "expected a trigger record");
        continue;
      }
      // The `this->` is needed: the loop variable of the same name hides the method.
      this->trigger(*id, trigger, at);
    }
    // Fired by nothing: no token, script, chain or item.
    for (const auto& [key, trigger] : triggers->items()) {
      // This needs a loop of its own. If trigger 2 is visited before trigger 9, which chains to
      // it, a single loop would judge 2 before the chain is recorded. Malformed keys and records
      // were reported above and are skipped, and a trigger with an `itemId` counts as fired by its
      // item.
      const auto id = wholeKey(key);
      if (id && trigger.is_object() && !fired_.contains(*id) && !field(trigger, "itemId"))
        out_.warning(member("triggers", key), "nothing fires this trigger");
    }
    // Removals and attract lists end in the same question, whether a token gives the id, so both
    // are answered here from the facts of the token walk.
    for (const auto& [at, id] : removed_) noteMissingToken(at, id);
    for (const auto& [at, id] : tokens_.attracted) noteMissingToken(at, id);
  }

 private:
  // A missing or malformed condition does not stop the script from being checked, but without a
  // script there is nothing more to check.
  void storyEntry(const Json& item, const std::string& at, const std::set<std::string>& answered) {
    if (!item.is_object()) {
      out_.error(at, "expected a story entry {trigger, script}");
      return;
    }
    if (const Json* condition = expectObject(item, "trigger", at, Need::Required, out_)) {
      const std::string in = member(at, "trigger");
      if (const Json* event = field(*condition, "event");
          event && !(event->is_string() && isStoryEvent(event->get<std::string>())))
        out_.error(member(in, "event"), show(*event) + " is no story event (C.STORY)");
      // A condition refers to a trigger without firing it, so the id is checked but not added to
      // fired_. The script's `triggerId` below is both checked and added.
      if (const Json* trigger = field(*condition, "trigger"))
        checkTriggerRef(*trigger, member(in, "trigger"), triggers_, out_);
    }
    const Json* script = expectObject(item, "script", at, Need::Required, out_);
    if (!script) return;
    const std::string in = member(at, "script");
    if (const Json* triggerId = field(*script, "triggerId")) {
      checkTriggerRef(*triggerId, member(in, "triggerId"), triggers_, out_);
      if (const auto id = whole(*triggerId)) fired_.insert(*id);
    }
    if (const Json* next = expectText(*script, "nextStoryId", in, Need::Optional, out_);
        next && !answered.contains(next->get<std::string>()))
      out_.warning(member(in, "nextStoryId"), show(*next) + " is answered by no story entry");
    // The battle has no tutorial flag: the script plays, or is passed over, as without it.
    if (field(*script, "isTutorial"))
      out_.warning(member(in, "isTutorial"), "not read: the battle knows no tutorial flag");
  }

  void trigger(long long id, const Json& trigger, const std::string& at) {
    // Filled in the order of kEffectKeys, not in that of the file, so the front is the key that
    // runs. A trigger with `victory` and `sound` yields {sound, victory}, and the error says that
    // only sound runs.
    std::vector<std::string_view> effects;
    for (std::string_view key : kEffectKeys)
      if (field(trigger, key)) effects.push_back(key);
    if (effects.size() > 1) {
      std::string names;
      for (std::string_view key : effects) names += (names.empty() ? "" : ", ") + std::string(key);
      out_.error(at, "more than one effect key (" + names + "); only " +
                         std::string(effects.front()) + " runs");
    }
    // The chain is no effect key: it may stand beside an effect or alone. Only a trigger that has
    // neither draws the warning.
    const Json* next = field(trigger, "nextTriggerId");
    if (effects.empty() && !next) out_.warning(at, "no effect key and no chain");
    if (next) chain(id, *next, member(at, "nextTriggerId"));

    // From here on each key is checked on its own, so with several effect keys the values of those
    // that will not run are checked too.
    for (std::string_view key : kSwitchKeys)
      if (const Json* target = field(trigger, key))
        checkTriggerRef(*target, member(at, key), triggers_, out_);
    if (const Json* choose = field(trigger, "choose")) chooseOptions(id, *choose, member(at, "choose"));
    if (const Json* remove = field(trigger, "remove")) removals(*remove, member(at, "remove"));
    if (const Json* teleport = field(trigger, "teleport")) {
      if (!teleport->is_object()) out_.error(member(at, "teleport"), "expected a cell {i, j}");
      else checkCell(*teleport, member(at, "teleport"), true, out_);
    }
    if (const Json* music = field(trigger, "bgm");
        music && !(music->is_string() && data_.isMusic(music->get<std::string>())))
      out_.error(member(at, "bgm"), show(*music) + " is no music id");
    expectMembers(trigger, "targetTeam", Group::Team, at, out_);
  }

  // Shared by a trigger's own chain and by the options of a choice. The target is recorded even
  // when it is the trigger itself, so trigger 7 chaining to 7 gets the error below but no warning
  // that nothing fires it.
  void chain(long long id, const Json& next, const std::string& at) {
    checkTriggerRef(next, at, triggers_, out_);
    const auto target = whole(next);
    if (!target) return;
    fired_.insert(*target);
    if (*target == id) out_.error(at, "the trigger chains to itself");
  }

  // `id` is the trigger that offers the choice, so an option leading back to it is reported as
  // chaining to itself. An option without `nextTriggerId` is accepted.
  void chooseOptions(long long id, const Json& choose, const std::string& at) {
    const Json* options = expectList(choose, "options", at, Need::Required, out_);
    if (!options) return;
    for (std::size_t n = 0; n < entries(*options).size(); ++n) {
      const Json& option = (*options)[n];
      const std::string in = entry(member(at, "options"), n);
      if (!option.is_object()) out_.error(in, "expected an option {text, nextTriggerId}");
      else if (const Json* next = field(option, "nextTriggerId")) chain(id, *next, member(in, "nextTriggerId"));
    }
  }

  // Only the form is judged here; the target ids wait in removed_ until triggers() has read the
  // other triggers. When an entry has both keys, `targetId` is the one checked, and a `charId`
  // needs only to be present.
  void removals(const Json& remove, const std::string& at) {
    if (!isList(remove)) {
      out_.error(at, "expected a list of {targetId} or {charId}");
      return;
    }
    for (std::size_t n = 0; n < entries(remove).size(); ++n) {
      const std::string in = entry(at, n);
      const Json& target = remove[n];
      if (const Json* id = field(target, "targetId")) {
        if (const auto value = whole(*id)) removed_.emplace_back(member(in, "targetId"), *value);
        else out_.error(member(in, "targetId"), "expected a token id");
      } else if (!field(target, "charId")) {
        out_.error(in, "expected {targetId} or {charId}");
      }
    }
  }

  // The heroes hold the ids 1 to 4; every other id must be one a token gives.
  void noteMissingToken(const std::string& at, long long id) {
    // An id of 4 passes without a lookup, while 0 and 5 must both be among the ids the tokens
    // give.
    constexpr long long kLastHeroId = 4;
    if ((id < 1 || id > kLastHeroId) && !tokens_.ids.contains(id))
      out_.warning(at, "no token has the id " + show(id));
  }

  const std::set<long long>& triggers_;
  const TokenFacts& tokens_;
  const DataSet& data_;
  FileFindings& out_;
  std::set<long long> fired_;
  std::vector<std::pair<std::string, long long>> removed_;
};

}  // namespace

// Only the keys count, not the records under them, so a reference to a trigger whose record is
// malformed does not draw a second error. Keys that are no ids are left out, and the set is empty
// when `triggers` is missing or no object.
std::set<long long> triggerIds(const Json& mission) {
  std::set<long long> ids;
  const Json* triggers = field(mission, "triggers");
  if (!triggers || !triggers->is_object()) return ids;
  for (const auto& [key, trigger] : triggers->items())
    if (const auto id = wholeKey(key)) ids.insert(*id);
  return ids;
}

// `tokens` is the result of checkTokens for the same mission, so the tokens have to be walked
// first.
void checkStoryAndTriggers(const Json& mission, const std::set<long long>& triggers,
                           const TokenFacts& tokens, const DataSet& data, FileFindings& out) {
  TriggerChecks checks(triggers, tokens, data, out);
  // The story comes first because its scripts fire triggers. In the other order, a trigger fired
  // only by a script would be reported as fired by nothing.
  checks.story(mission);
  checks.triggers(mission);
}

}  // namespace vostrel::data::lint
