/*
 * Finds the story entries that answer a query and plays them one after another. playStory searches
 * the host's script list, plays the first entry that fits and searches again with the same query
 * until none is left; then the caller's completion runs. The `_done` mark set on each chosen entry
 * is what brings this loop to an end. An entry plays as an arrow, a message, a bubble or a story
 * text, and these paths meet in continueScript, which fires a trigger, chains to another story or
 * finishes. The steps are joined by completions, so dropping one would stall the caller.
 */
#include "battle/control/story_scripts.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/units/character.hpp"
#include "core/defines_core.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

using platform::Json;

constexpr int kTeamSlots = 4;
constexpr double kArrowRaise = 10;
constexpr double kArrowRaisePerHeight = 0.2;
constexpr double kArrowLiftPerHeight = 0.5;
constexpr double kMinUnitAperture = 0.08;
constexpr double kUnitAperturePer100 = 0.1;

// A missing key, or a record that is no object, gives a shared null, so look-ups can be nested
// without checks: field(field(entry, "trigger"), "event") is null when either level is absent. The
// result refers into the record and must not outlive it.
const Json& field(const Json& record, std::string_view key) {
  static const Json none;
  if (!record.is_object()) return none;
  const auto it = record.find(key);
  return it == record.end() ? none : *it;
}

// Set and not false, zero or empty, as the mission files write their flags.
bool truthy(const Json& record, std::string_view key) {
  const Json& v = field(record, key);
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  if (v.is_string()) return !v.get<std::string>().empty();
  return !v.is_null();
}

// Accepts whole floats and texts that are a number from end to end: 3.0 gives 3 and "12" gives 12,
// while 3.5, "12a" and an empty text give nothing.
std::optional<int> wholeNumber(const Json& v) {
  if (v.is_number_integer()) return v.get<int>();
  if (v.is_number_float()) {
    const double d = v.get<double>();
    constexpr double kLimit = std::numeric_limits<int>::max();
    if (std::isfinite(d) && d == std::floor(d) && std::abs(d) <= kLimit) {
      return static_cast<int>(d);
    }
    return std::nullopt;
  }
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    int n = 0;
    const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (err == std::errc() && end == s.data() + s.size() && !s.empty()) return n;
  }
  return std::nullopt;
}

// Stricter than wholeNumber, as texts are refused: a `member` of "2" counts as not set.
std::optional<int> numberField(const Json& record, std::string_view key) {
  const Json& v = field(record, key);
  return v.is_number() ? wholeNumber(v) : std::nullopt;
}

// A story id as the queries carry it: a text, or the text of a whole number.
std::optional<std::string> idText(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  // Dumped rather than converted, so 7, 7.0 and "7" all become "7" and compare equal as story ids,
  // and an integer too large for int keeps its digits.
  if (v.is_number_integer()) return v.dump();
  if (const auto n = v.is_number() ? wholeNumber(v) : std::nullopt) return std::to_string(*n);
  return std::nullopt;
}

std::string textKey(const Json& script) {
  const Json& v = field(script, "text");
  return v.is_string() ? v.get<std::string>() : std::string();
}

bool hasText(const Json& script) {
  const Json& v = field(script, "text");
  return (v.is_string() && !v.get_ref<const std::string&>().empty()) ||
         (v.is_array() && !v.empty());
}

// Compared as JSON numbers, so 3.0 in the file equals an asked 3. A query field left unset matches
// nothing, not even a missing key.
bool sameNumber(const Json& trigger, std::string_view key, const std::optional<int>& asked) {
  const Json& v = field(trigger, key);
  return asked && v.is_number() && v == Json(*asked);
}

bool sameText(const Json& trigger, std::string_view key, const std::optional<std::string>& asked) {
  const Json& v = field(trigger, key);
  return asked && v.is_string() && v.get_ref<const std::string&>() == *asked;
}

bool healthAnswers(const Json& trigger, const StoryQuery& q) {
  const Json& threshold = field(trigger, "health");
  // The threshold itself counts: with `health` 0.5, a unit at 0.5 answers and one at 0.6 does not.
  // The id must match too, so another unit's loss of health does not set it off.
  return q.health && q.id && threshold.is_number() && *q.health <= threshold.get<double>() &&
         sameNumber(trigger, "id", q.id);
}

bool storyIdAnswers(const Json& trigger, const StoryQuery& q) {
  const std::optional<std::string> id = idText(field(trigger, "storyId"));
  return q.storyId && id && *id == *q.storyId;
}

// Whether the entry's trigger answers the query, its keys compared in the scene's order.
bool answers(const Json& trigger, const StoryQuery& q) {
  // One matching key is enough. A trigger with both `wave` and `turn` answers a query that matches
  // either of them.
  return sameNumber(trigger, "itemId", q.itemId) || sameNumber(trigger, "wave", q.wave) ||
         sameNumber(trigger, "postWave", q.postWave) ||
         sameNumber(trigger, "preTurn", q.preTurn) || sameNumber(trigger, "turn", q.turn) ||
         sameNumber(trigger, "postTurn", q.postTurn) || sameNumber(trigger, "hit", q.hit) ||
         healthAnswers(trigger, q) || sameNumber(trigger, "heroKo", q.heroKo) ||
         sameNumber(trigger, "ko", q.ko) || sameText(trigger, "event", q.event) ||
         sameNumber(trigger, "trigger", q.trigger) || storyIdAnswers(trigger, q);
}

bool hasEvent(const Json& story, std::string_view event) {
  return std::any_of(story.begin(), story.end(), [event](const Json& entry) {
    const Json& v = field(field(entry, "trigger"), "event");
    return v.is_string() && v.get_ref<const std::string&>() == event;
  });
}

}  // namespace

// Stock entries go to the end of the list, so the mission's own entries are met first in a search.
// One mission entry for an event keeps the stock one out, whatever weather or ratio that entry
// asks for. A mission without a list starts from an empty one.
Json withStockScripts(const Json& missionStory) {
  Json story = missionStory.is_array() ? missionStory : Json::array();
  const Json stock[] = {
      {{"trigger", {{"event", C::STORY::START}}},
       {"script", {{"member", 1}, {"isGeneric", C::STORY::START}}}},
      {{"trigger", {{"event", C::STORY::COMPLETE}}},
       {"script", {{"anyone", true}, {"isGeneric", C::STORY::COMPLETE}}}},
      {{"trigger", {{"event", C::STORY::FAILURE}}},
       {"script", {{"member", 1}, {"isGeneric", C::STORY::FAILURE}}}},
  };
  // Judged on the mission's own list, so a stock line never hides another.
  const Json own = story;
  for (const Json& entry : stock) {
    if (!hasEvent(own, entry["trigger"]["event"].get<std::string>())) story.push_back(entry);
  }
  return story;
}

// For a touch height of 100 the point lies 10 + 20 = 30 above the unit's, the lift is 50 and the
// aperture 0.1. Below a height of 80 the aperture stays at its minimum of 0.08.
ArrowOverUnit arrowOverUnit(CameraPoint unitAt, double touchHeight) {
  ArrowOverUnit look;
  look.point = {unitAt.x, unitAt.y - (kArrowRaise + kArrowRaisePerHeight * touchHeight)};
  look.arrowLift = kArrowLiftPerHeight * touchHeight;
  look.aperture = std::max(kMinUnitAperture, kUnitAperturePer100 * touchHeight / 100);
  return look;
}

// One search: the query and the caller's completion, which it gives back to the next search.
struct StoryScripts::Search {
  StoryQuery query;
  Completion onComplete;
};

StoryScripts::StoryScripts(StoryHost& host, BattlePresenter& presenter)
    : host_(host), presenter_(presenter) {}

// Tasks started through `after` and the search-again callback hold only a weak reference to this
// flag, and drop out once it is false or gone instead of touching the destroyed object.
StoryScripts::~StoryScripts() { *alive_ = false; }

void StoryScripts::after(double ms, std::function<void()> task) {
  host_.startTimer(ms, [alive = std::weak_ptr<bool>(alive_), task = std::move(task)] {
    if (const auto a = alive.lock(); a && *a) task();
  });
}

void StoryScripts::playStory(const StoryQuery& query, Completion onComplete) {
  // Leaves before the search, so no entry is marked and the caller still gets its completion.
  if (host_.skipStory()) return onComplete();
  host_.hideAds();
  search(std::make_shared<Search>(Search{query, std::move(onComplete)}));
}

void StoryScripts::search(const std::shared_ptr<Search>& s) {
  platform::print("Story", "looking for story trigger");
  Character* speaker = nullptr;
  const std::optional<std::size_t> found = findEntry(s->query, speaker);
  if (!found) {
    platform::print("Story", "finished trigger");
    // Counterpart of stopZoomTimer in playScript: the idle hint starts again only when no further
    // entry answers.
    host_.restartZoomTimer();
    return s->onComplete();
  }
  // The search is shared with the callback because playing outlasts this call; the same query and
  // completion then go into the next round. Two entries for wave 2 so play in list order before
  // onComplete runs.
  playScript(speaker, s->query, *found, [this, alive = std::weak_ptr<bool>(alive_), s] {
    if (const auto a = alive.lock(); !a || !*a) return;
    platform::print("Story", "search again for trigger");
    playStory(s->query, s->onComplete);
  });
}

// Returns the first entry that passes every check and marks it, so a successful call changes the
// list. The speaker is written only on success.
std::optional<std::size_t> StoryScripts::findEntry(const StoryQuery& query,
                                                   Character*& speaker) {
  Json& entries = host_.storyScripts();
  if (!entries.is_array()) return std::nullopt;
  for (std::size_t index = 0; index < entries.size(); ++index) {
    Json& entry = entries[index];
    if (!entry.is_object() || truthy(entry, "_done")) continue;
    const Json& script = field(entry, "script");
    if (const Json& weather = field(script, "weather");
        !weather.is_null() && !host_.doWeatherConditionsMatch(weather)) {
      continue;
    }
    // The draw comes before the trigger is compared, so an entry that will not answer still uses a
    // number of the rules stream; moving this check would shift later draws. With `ratio` 0.3 a
    // draw of 0.25 goes on and 0.31 skips the entry. A skipped entry is not marked, so the next
    // search draws for it again.
    if (const Json& ratio = field(script, "ratio");
        ratio.is_number() && host_.rules().uniform() > ratio.get<double>()) {
      continue;
    }
    Character* chosen = chooseSpeaker(script, query);
    // A script without a speaker can still play if it is a message or an arrow, or has a trigger
    // to fire.
    const bool eligible = chosen || truthy(script, "isMessage") || truthy(script, "isArrow") ||
                          !field(script, "triggerId").is_null();
    if (!eligible || !answers(field(entry, "trigger"), query)) continue;
    // Marked as it starts, so a script that chains to its own story id cannot find itself.
    entry["_done"] = true;
    speaker = chosen;
    return index;
  }
  return std::nullopt;
}

// The first key present decides, in the order guest, member, id, charId, and its result stands
// even when it is null: a script naming an absent unit does not fall back to the query's character
// or the acting hero.
Character* StoryScripts::chooseSpeaker(const Json& script, const StoryQuery& query) const {
  if (truthy(script, "guest")) return host_.getGuestTeamMember();
  if (const auto member = numberField(script, "member")) {
    return host_.getTeamMemberByIndex(*member);
  }
  if (const auto id = numberField(script, "id")) return host_.getCharacter(*id);
  if (const auto charId = numberField(script, "charId")) {
    return host_.getCharacterByCharId(*charId);
  }
  if (query.character) return query.character;
  // Comes before `anyone`, so the team is walked only when the query names no unit and no hero is
  // acting.
  if (Character* acting = host_.currentCharacter(); acting && acting->isHero()) return acting;
  if (truthy(script, "anyone")) {
    for (int slot = 1; slot <= kTeamSlots; ++slot) {
      if (Character* u = host_.getTeamMemberByIndex(slot); u && !u->isKO()) return u;
    }
    // With the whole team fallen, the first member speaks all the same.
    return host_.getTeamMemberByIndex(1);
  }
  return nullptr;
}

void StoryScripts::playScript(Character* speaker, const StoryQuery&, std::size_t index,
                              Completion done) {
  host_.stopZoomTimer();
  const Json& entries = host_.storyScripts();
  // Copied out of the list, since the script is used from timers and completions that run after
  // this call has returned. An index past the end gives an empty script, which plays nothing and
  // goes on to `done`.
  Json script = index < entries.size() ? field(entries[index], "script") : Json();
  if (!script.is_object()) script = Json::object();
  after(0, [this, speaker, script = std::move(script), done = std::move(done)]() mutable {
    if (truthy(script, "isArrow")) {
      after(kArrowDelayMs, [this, speaker, script, done] { playArrow(speaker, script, done); });
      return;
    }
    playOther(speaker, std::move(script), std::move(done));
  });
}

// The target is the cell `i`, `j` if both are given, else the screen point `x`, `y`, else the
// speaker's own cell. With none of them the arrow is skipped, but the script's trigger or next
// story still follows.
void StoryScripts::playArrow(Character* speaker, const Json& script, Completion done) {
  const std::optional<int> i = numberField(script, "i"), j = numberField(script, "j");
  const Json &x = field(script, "x"), &y = field(script, "y");
  ArrowTarget target;
  Cell cell;
  if (i && j) {
    cell = {*i, *j};
    target.cell = cell;
  } else if (x.is_number() && y.is_number()) {
    // The camera needs a cell to zoom on, and a screen point has none of its own.
    cell = kScreenArrowCell;
    target.screen = CameraPoint{x.get<double>(), y.get<double>()};
  } else if (speaker && speaker->state().i && speaker->state().j) {
    cell = {*speaker->state().i, *speaker->state().j};
    target.unitId = speaker->getId();
  } else {
    platform::print("WARN", "story arrow with nothing to point at; skipped");
    return continueScript(speaker, script, std::move(done));
  }
  // Zoom in, arrow, zoom out and continuation are nested so that each waits for the one before.
  host_.zoomIn(cell, [this, speaker, script, target, done] {
    presenter_.pointArrow(target, textKey(script), [this, speaker, script, done] {
      host_.zoomOut([this, speaker, script, done] { continueScript(speaker, script, done); });
    });
  });
}

void StoryScripts::playOther(Character* speaker, Json script, Completion done) {
  // Written into this call's own copy, so the host's list is unchanged. It must precede `next`,
  // which copies the script, and the stock line below, which reads charId back.
  if (speaker) script["charId"] = speaker->getCharacterInfoForStory().charId;
  auto next = [this, speaker, script, done] { continueScript(speaker, script, done); };
  if (truthy(script, "isMessage")) return presenter_.playTutorial(script, next);
  if (truthy(script, "isBubble")) {
    if (speaker) return presenter_.talkBubble(speaker->getId(), textKey(script), next);
    platform::print("WARN", "no character for bubble");
    return next();
  }
  // Past this point the script is spoken text, which needs a speaker; without one only its trigger
  // or next story is carried out.
  if (!speaker) return next();
  if (const Json& code = field(script, "isGeneric"); !code.is_null()) {
    // A stock line replaces any text the script had. If it comes back empty, hasText is false and
    // the script goes on without a story box.
    script["text"] = stockLine(script["charId"].get<int>(),
                               code.is_string() ? code.get<std::string>() : std::string());
  }
  if (!hasText(script)) return next();
  presenter_.storyBit(script, [this, speaker, script, done] {
    continueScript(speaker, script, done);
  });
}

std::string StoryScripts::stockLine(int charId, const std::string& code) {
  const CharacterQuotes quotes = host_.getQuotes(charId);
  std::vector<std::string> lines;
  auto take = [&lines](const auto& list) {
    for (const std::string& line : list) {
      if (!line.empty()) lines.push_back(line);
    }
  };
  if (code == C::STORY::START) {
    take(quotes.start);
  } else if (code == C::STORY::COMPLETE) {
    take(quotes.win);
  } else if (code == C::STORY::FAILURE) {
    take(quotes.fail);
  } else {
    // An unknown code gives the fixed kNoQuote, while a known one without lines gives an empty
    // text below.
    return kNoQuote;
  }
  if (lines.empty()) return {};
  const long last = static_cast<long>(lines.size()) - 1;
  // Three lines give indexes 0 to 2. The cosmetic stream is used so that picking a quote does not
  // shift the draws of the rules stream.
  return lines[static_cast<std::size_t>(host_.cosmetic().integer(0, last))];
}

void StoryScripts::continueScript(Character* speaker, const Json& script, Completion done) {
  // A trigger goes before a next story: when both are set and the id is a whole number, only the
  // trigger is fired. An id such as 2.5 is logged, and `nextStoryId` gets its turn.
  if (const Json& trigger = field(script, "triggerId"); !trigger.is_null()) {
    if (const std::optional<int> id = wholeNumber(trigger)) {
      host_.showUI();
      return host_.activateTrigger(*id, speaker, std::move(done));
    }
    platform::print("WARN", "story script trigger id ", trigger.dump(),
                    " is no whole number; not fired");
  }
  if (const std::optional<std::string> next = idText(field(script, "nextStoryId"))) {
    // The new query carries the story id alone, so the first query's character is not passed on as
    // speaker. `done` runs when the chained search is exhausted, which lets the outer search
    // resume.
    StoryQuery chained;
    chained.storyId = *next;
    return playStory(chained, std::move(done));
  }
  done();
}

}  // namespace vostrel::battle
