// The tokens of a mission file: effect tokens, placed units, waves, cycle entries and the
// tokens triggers add, with their weighted alternatives.
#include <cmath>
#include <map>

#include "core/defines.hpp"
#include "data/lint/field_checks.hpp"
#include "data/lint/mission_checks.hpp"

namespace vostrel::data::lint {
namespace {

namespace K = C::BOARD_EFFECTS::KINDS;

// Ids 1 to 4 are the heroes' (their team order); the battle numbers tokens without an id of
// their own from 1000000 on.
constexpr long long kLastHeroId = 4;
// The bound is inclusive: an id of 999999 passes, while 1000000 is refused.
constexpr long long kFirstSerialId = 1000000;
// Ratios are fractions written in decimal; their sum may miss 1 by rounding.
constexpr double kRatioSlack = 1e-9;

// Where a token was found settles three things: how its `pick` is applied, whether its id is
// compared with the ids of other tokens, and whether it must have a cell.
enum class Place { Effect, Placed, Wave, Cycle, Trigger };

// Lists, waves, cycle entries and trigger tokens all pass through tokensOf() and token() to
// resolved(), which checks a token in the form it will finally have. One instance must serve the
// whole mission, because standingIds_ compares ids across effects, placed units and waves, and
// facts_ gathers what the trigger checks need later. The trigger set, the data and the findings
// are held by reference and must outlive the walk.
class TokenWalk {
 public:
  TokenWalk(const std::set<long long>& triggers, const DataSet& data, FileFindings& out)
      : triggers_(triggers), data_(data), out_(out) {}

  // Serves both the effects and the placed units; they differ only in the Place passed down, which
  // later selects the effect or the unit checks.
  void list(const Json& tokens, std::string_view key, Place place) {
    const Json* list = expectList(tokens, key, "tokens", Need::Optional, out_);
    if (list) tokensOf(*list, member("tokens", key), place);
  }

  // Waves come in two forms: an object with `pick`, or a plain list. The drawn form is tried first
  // and returns, so the list test below sees only what is left.
  void waves(const Json& tokens) {
    const Json* waves = field(tokens, "waves");
    if (!waves) return;
    const std::string at = "tokens.waves";
    if (const Json* pick = waves->is_object() ? field(*waves, "pick") : nullptr) {
      // The whole list of waves is drawn: each alternative holds one under `waves`.
      alternatives(*pick, member(at, "pick"), [&](const Json& alternative, const std::string& in) {
        if (const Json* drawn = expectList(alternative, "waves", in, Need::Required, out_))
          waveList(*drawn, member(in, "waves"));
      });
      return;
    }
    if (!isList(*waves)) {
      out_.error(at, "expected a list of waves");
      return;
    }
    waveList(*waves, at);
  }

  // Each entry of the cycle is itself a list of unit tokens. An entry of another form is reported
  // and the walk goes on with the next one.
  void cycle(const Json& tokens) {
    const Json* cycle = expectList(tokens, "cycle", "tokens", Need::Optional, out_);
    if (!cycle) return;
    for (std::size_t n = 0; n < entries(*cycle).size(); ++n) {
      const std::string at = entry("tokens.cycle", n);
      if (!isList((*cycle)[n])) out_.error(at, "expected a list of unit tokens");
      else tokensOf((*cycle)[n], at, Place::Cycle);
    }
  }

  // These tokens hang on the mission's triggers, not on its `tokens` object. A `triggers` value
  // that is no object is passed over here without a word, since TriggerChecks::triggers judges its
  // form.
  void triggerTokens(const Json& mission) {
    const Json* triggers = field(mission, "triggers");
    if (!triggers || !triggers->is_object()) return;
    for (const auto& [key, trigger] : triggers->items()) {
      const Json* tokens = field(trigger, "tokens");
      const std::string at = member(member("triggers", key), "tokens");
      if (tokens && !isList(*tokens)) out_.error(at, "expected a list of tokens");
      else if (tokens) tokensOf(*tokens, at, Place::Trigger);
    }
  }

  // Can be called on an rvalue only, because it moves the gathered facts out. Call it after the
  // last walk.
  TokenFacts facts() && { return std::move(facts_); }

 private:
  void waveList(const Json& waves, const std::string& at) {
    for (std::size_t n = 0; n < entries(waves).size(); ++n) {
      const Json& wave = waves[n];
      const std::string in = entry(at, n);
      if (const Json* pick = wave.is_object() ? field(wave, "pick") : nullptr) {
        // The wave becomes the drawn alternative: its unit tokens are under `tokens`.
        alternatives(*pick, member(in, "pick"), [&](const Json& alternative, const std::string& to) {
          // Only one alternative of a wave comes into play, so two of them may give the same id.
          // Passing false keeps these ids out of the repeat check.
          if (const Json* drawn = expectList(alternative, "tokens", to, Need::Required, out_))
            tokensOf(*drawn, member(to, "tokens"), Place::Wave, false);
        });
      } else if (!isList(wave)) {
        out_.error(in, "expected a wave (a list of unit tokens)");
      } else {
        tokensOf(wave, in, Place::Wave);
      }
    }
  }

  // Visits all the alternatives instead of drawing one, so each possible outcome gets checked. A
  // `pick` that is no array and entries that are no objects are dropped quietly here, because
  // checkRatios has just reported them.
  template <class Each>
  void alternatives(const Json& pick, const std::string& at, Each each) {
    checkRatios(pick, at, out_);
    if (!pick.is_array()) return;
    for (std::size_t n = 0; n < pick.size(); ++n)
      if (pick[n].is_object()) each(pick[n], entry(at, n));
  }

  // `standing`: the tokens of the list are laid out together, so their ids must differ.
  void tokensOf(const Json& list, const std::string& at, Place place, bool standing = true) {
    // Whatever the caller passed, cycle entries and trigger tokens do not count as standing, so
    // the same id in two cycle entries raises no warning.
    for (std::size_t n = 0; n < entries(list).size(); ++n)
      token(list[n], entry(at, n), place, standing && place != Place::Cycle &&
                                              place != Place::Trigger);
  }

  void token(const Json& token, const std::string& at, Place place, bool standing) {
    if (!token.is_object()) {
      out_.error(at, "expected a token record");
      return;
    }
    // The token's own id is noted once, before its alternatives are expanded. Noting it in
    // resolved() would report it as a repeat for each further alternative that inherits it.
    if (standing) noteRepeat(token, at);
    const Json* pick = field(token, "pick");
    // Cycle entries and the tokens of triggers are used as written.
    if (!pick || place == Place::Cycle || place == Place::Trigger) {
      resolved(token, at, place);
      return;
    }
    alternatives(*pick, member(at, "pick"), [&](const Json& alternative, const std::string& in) {
      if (place == Place::Wave) {
        resolved(alternative, in, place);  // a wave's unit token is replaced whole
        return;
      }
      // Works on a copy, since the mission is read-only here. A token {i: 2, j: 3, pick: [{charId:
      // 7, i: 5}]} is checked as {charId: 7, i: 2, j: 3}: the token's own i wins over the
      // alternative's.
      Json drawn = alternative;  // the token's own fields are laid over the alternative
      for (const auto& [key, value] : token.items())
        if (key != "pick") drawn[key] = value;
      resolved(drawn, in, place);
    });
  }

  // The map keeps the first place of an id, so if three tokens share id 20, the second and the
  // third warning both point to the first token. An id that is no whole number is left to ids().
  void noteRepeat(const Json& token, const std::string& at) {
    const Json* idValue = field(token, "id");
    const auto id = idValue ? whole(*idValue) : std::nullopt;
    if (!id) return;
    const auto [first, added] = standingIds_.try_emplace(*id, at);
    if (!added)
      out_.warning(member(at, "id"), show(*id) + " is also the id of " + first->second +
                                         " (the later token gets a serial id)");
  }

  // The place alone tells effects from units, except under triggers, where both kinds may stand in
  // one list. There `charId` decides, and a token holding both keys is checked as a unit.
  void resolved(const Json& token, const std::string& at, Place place) {
    bool unit = place != Place::Effect;
    if (place == Place::Trigger) {
      unit = field(token, "charId") != nullptr;
      if (!unit && !field(token, "effectsKind")) {
        out_.error(at, "neither charId nor effectsKind");
        return;
      }
    }
    // A trigger's token may leave its cell out, but one that gives only i, or a cell off the
    // board, is still an error.
    checkCell(token, at, place != Place::Trigger, out_);
    ids(token, at);
    if (unit) unitToken(token, at, place);
    else effectToken(token, at);
  }

  void ids(const Json& token, const std::string& at) {
    if (const auto id = expectWhole(token, "id", at, Need::Optional, out_)) {
      // The id is recorded before its range is tested. A refused id such as 1000000 therefore gets
      // its own error here, but a `remove` that names it is not reported as pointing to no token.
      facts_.ids.insert(*id);
      if (*id >= 1 && *id <= kLastHeroId)
        out_.error(member(at, "id"), show(*id) + " is a hero's id (1 to 4)");
      else if (*id >= kFirstSerialId)
        out_.error(member(at, "id"), show(*id) + " is in the serial range (1000000 and up)");
    }
    // Besides being checked, the id is remembered as fired, so that the trigger checks do not warn
    // that nothing fires it.
    if (const Json* triggerId = field(token, "triggerId")) {
      checkTriggerRef(*triggerId, member(at, "triggerId"), triggers_, out_);
      if (const auto id = whole(*triggerId)) facts_.firedTriggers.insert(*id);
    }
    expectNumber(token, "aiTargetPriority", at, Need::Optional, out_);
    if (const Json* attract = expectList(token, "attractList", at, Need::Optional, out_)) {
      // An attracting token may name one that the walk has not reached yet. The ids are only
      // collected here, with their places, and compared once all tokens are known.
      for (std::size_t n = 0; n < entries(*attract).size(); ++n) {
        const std::string in = entry(member(at, "attractList"), n);
        if (const auto id = whole((*attract)[n])) facts_.attracted.emplace_back(in, *id);
        else out_.error(in, "expected a token id");
      }
    }
    expectWhole(token, "waves", at, Need::Optional, out_);
  }

  void effectToken(const Json& token, const std::string& at) {
    const Json* kindValue = field(token, "effectsKind");
    if (!kindValue) {
      out_.error(member(at, "effectsKind"), "missing");
      return;
    }
    expectMember(*kindValue, Group::BoardEffect, member(at, "effectsKind"), out_);
    // Empty when the value is no whole number. An empty optional equals no kind, so the checks for
    // single kinds below are then skipped.
    const auto kind = whole(*kindValue);
    // The kind decides which group `subKind` is read from: a stat boost for BOOST, a status for
    // SMOKE. For other kinds it is not looked at.
    if (kind == K::BOOST) expectMember(token, "subKind", Group::StatBoost, at, out_);
    if (kind == K::SMOKE) expectMember(token, "subKind", Group::Status, at, out_);
    expectMembers(token, "targetTeam", Group::Team, at, out_);
    expectMember(token, "color", Group::Colour, at, out_);
    if (kind == K::TRIGGER && !field(token, "triggerId"))
      out_.warning(at, "a TRIGGER tile without triggerId fires nothing");
    if (kind == K::RUBBLE && field(token, "triggerId"))
      out_.warning(member(at, "triggerId"), "RUBBLE fires no trigger");
    if (field(token, "duration"))
      out_.warning(member(at, "duration"), "not read: an effect lasts by its waves");
  }

  void unitToken(const Json& token, const std::string& at, Place place) {
    // The row is looked up only when a characters table is at hand. The test of charId asks
    // whether there is a value, so an id of 0 is looked up as well.
    if (const auto charId = expectWhole(token, "charId", at, Need::Required, out_);
        charId && data_.characters && !data_.hasRow(data_.characters, *charId))
      out_.error(member(at, "charId"), show(*charId) + " has no row in characters");
    expectMember(token, "team", Group::Team, at, out_);
    if (const Json* aiId = field(token, "aiId")) {
      expectMember(*aiId, Group::AiType, member(at, "aiId"), out_);
      // Only a type the group knows is looked up in the ai table; an unknown one is left to the
      // membership check above and is not reported twice.
      if (const auto type = whole(*aiId);
          type && isMember(Group::AiType, *type) && data_.ai && !data_.hasRow(data_.ai, *type))
        out_.error(member(at, "aiId"), show(*type) + " has no row in ai");
    }
    // A drop list is drawn for the units laid out at the start and in waves only.
    const Json* drop = field(token, "drop");
    // An empty drop list is allowed, so it must not reach checkRatios, which refuses an empty
    // list.
    if (drop && drop->is_array() && !drop->empty() &&
        (place == Place::Placed || place == Place::Wave))
      checkRatios(*drop, member(at, "drop"), out_);
  }

  const std::set<long long>& triggers_;
  const DataSet& data_;
  FileFindings& out_;
  TokenFacts facts_;
  std::map<long long, std::string> standingIds_;  // id -> where it was first given
};

}  // namespace

// Cells count from 1, and both ends belong to the board: i runs from 1 to kBoardColumns, j from 1
// to kBoardRows, so (0,3) is off it. `required` matters only when both coordinates are absent;
// half a cell is an error either way.
void checkCell(const Json& record, std::string_view at, bool required, FileFindings& out) {
  const bool hasI = field(record, "i") != nullptr;
  const bool hasJ = field(record, "j") != nullptr;
  if (!hasI && !hasJ) {
    if (required) out.error(at, "no cell (i, j)");
    return;
  }
  if (hasI != hasJ) {
    out.error(at, "a cell needs both i and j");
    return;
  }
  // Both fields are known to be present here, so only their form can fail. A malformed one leaves
  // its optional empty, and the range test is skipped.
  const auto i = expectWhole(record, "i", at, Need::Required, out);
  const auto j = expectWhole(record, "j", at, Need::Required, out);
  if (i && j && (*i < 1 || *i > kBoardColumns || *j < 1 || *j > kBoardRows))
    out.error(at, "cell (" + show(*i) + "," + show(*j) + ") is off the board");
}

void checkTriggerRef(const Json& value, std::string_view at, const std::set<long long>& triggers,
                     FileFindings& out) {
  const auto id = whole(value);
  if (!id) out.error(at, "expected a trigger id");
  else if (!triggers.contains(*id)) out.error(at, show(*id) + " names no trigger");
}

// A sum below 1 is accepted: 0.5 and 0.3 pass, while 0.7 and 0.4 are refused. An entry without a
// usable ratio adds nothing to the sum, so one slip does not also spoil the total.
void checkRatios(const Json& alternatives, std::string_view at, FileFindings& out) {
  if (!alternatives.is_array() || alternatives.empty()) {
    out.error(at, "expected a list of alternatives");
    return;
  }
  double total = 0;
  for (std::size_t n = 0; n < alternatives.size(); ++n) {
    const std::string in = entry(at, n);
    const Json& alternative = alternatives[n];
    if (!alternative.is_object()) {
      out.error(in, "expected a record with a ratio");
      continue;
    }
    const Json* ratio = expectNumber(alternative, "ratio", in, Need::Required, out);
    if (!ratio) continue;
    const double value = ratio->get<double>();
    // The negated comparison refuses NaN along with zero and negative numbers, which keeps NaN out
    // of the total.
    if (!(value > 0)) out.error(member(in, "ratio"), show(*ratio) + " is not above 0");
    else total += value;
  }
  if (total > 1 + kRatioSlack)
    out.error(at, "the ratios add up to " + show(Json(total)) + ", over 1");
}

// The order of the walks decides where a repeated id is reported: if a placed unit and a wave both
// use id 12, the warning lands on the wave.
TokenFacts checkTokens(const Json& mission, const std::set<long long>& triggers,
                       const DataSet& data, FileFindings& out) {
  TokenWalk walk(triggers, data, out);
  if (const Json* tokens = field(mission, "tokens"); tokens && tokens->is_object()) {
    walk.list(*tokens, "effects", Place::Effect);
    walk.list(*tokens, "placed", Place::Placed);
    walk.waves(*tokens);
    walk.cycle(*tokens);
    for (const auto& [key, value] : tokens->items()) {
      // The older saved-state form also carries its wave timer and the team slots.
      if (key != "effects" && key != "placed" && key != "waves" && key != "cycle" &&
          key != "timer" && key != "characters" && key != "ghosts")
        out.warning(member("tokens", key), "unknown field");
    }
  }
  // Stands outside the block above because triggers can add tokens even when the mission has no
  // `tokens` object.
  walk.triggerTokens(mission);
  return std::move(walk).facts();
}

}  // namespace vostrel::data::lint
