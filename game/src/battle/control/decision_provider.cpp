/*
 * Answers battle questions without a player, in two ways. ScriptedDecisions passes nearly every
 * question through next(), which logs it and takes the front of the queue if the kinds agree;
 * otherwise the completion is not called and the battle stays waiting. AutoDecisions answers at
 * once, drawing from one generator per kind, so the same seed and the same questions give the same
 * answers.
 */
#include "battle/control/decision_provider.hpp"

#include <optional>
#include <utility>

#include "core/defines_core.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

// Each kind's generator starts from the seed and its own offset.
constexpr std::uint32_t kStreamStep = 7919;

// The mini-game's outcomes: an attacking hero's piercing ratios, a defending hero's blocks.
const std::vector<platform::Json>& attackOutcomes() {
  // Text marks the two extremes and numbers the ratios between, so a reader of blockRatio must
  // accept both types.
  static const std::vector<platform::Json> outcomes{"weak", 0, -0.05, -0.1, -0.15, -0.2, -0.25,
                                                    "critical"};
  return outcomes;
}
const std::vector<platform::Json>& defenceOutcomes() {
  static const std::vector<platform::Json> outcomes{"fail", 0,   0.05, 0.1,  0.15, 0.2,  0.25,
                                                    0.3,    0.35, 0.4, 0.45, 0.5,  "counter"};
  return outcomes;
}

// Both bounds of the draw are inclusive, hence size minus 1. The list must not be empty, or the
// range would be 0 to -1.
template <class T>
const T& drawFrom(Random& random, const std::vector<T>& list) {
  return list[static_cast<std::size_t>(random.integer(0, static_cast<long>(list.size()) - 1))];
}

}  // namespace

const char* decisionName(DecisionKind kind) {
  switch (kind) {
    case DecisionKind::Alert: return "alert";
    case DecisionKind::Confirm: return "confirm";
    case DecisionKind::Select: return "select";
    case DecisionKind::CounterGame: return "counterGame";
    case DecisionKind::Roulette: return "roulette";
    case DecisionKind::Result: return "result";
    case DecisionKind::Command: return "command";
  }
  return "?";
}

ScriptedDecisions::ScriptedDecisions(Report report) : report_(std::move(report)) {
  // Guarantees a callable report, so next() can call it without a test.
  if (!report_) {
    report_ = [](const std::string& line) { platform::print("ERROR", "decisions", line); };
  }
}

void ScriptedDecisions::add(DecisionKind kind, platform::Json answer) {
  script_.push_back(ScriptedAnswer{kind, std::move(answer)});
}

// Only the front of the script is compared; nothing is searched further back. With a select in
// front, asking "confirm Retire?" reports that the script holds select, returns nothing and leaves
// the select queued for a later question.
std::optional<platform::Json> ScriptedDecisions::next(DecisionKind kind,
                                                      const std::string& question) {
  const std::string line = std::string(decisionName(kind)) + " " + question;
  asked_.push_back(line);
  if (script_.empty() || script_.front().kind != kind) {
    // Never lowered again, so pending() stays true after the first question that got no answer.
    ++unanswered_;
    const std::string expected =
        script_.empty() ? std::string("nothing") : decisionName(script_.front().kind);
    report_("unscripted question: " + line + " (the script holds " + expected + ")");
    return std::nullopt;
  }
  platform::Json answer = std::move(script_.front().answer);
  script_.pop_front();
  return answer;
}

void ScriptedDecisions::alert(const std::string& message, Completion dismissed) {
  // The answer's content is ignored; the entry only has to be there for the alert to be dismissed.
  if (next(DecisionKind::Alert, message)) dismissed();
}

void ScriptedDecisions::confirm(const std::string& message, BasicCompletion<bool> answered) {
  // Anything but a boolean counts as no, including the null that add() stores by default.
  if (auto a = next(DecisionKind::Confirm, message)) answered(a->is_boolean() && a->get<bool>());
}

void ScriptedDecisions::select(const std::string& message, const std::vector<std::string>&,
                               BasicCompletion<int> picked) {
  // An answer that is no number picks the first option, as options count from 1.
  if (auto a = next(DecisionKind::Select, message)) picked(a->is_number() ? a->get<int>() : 1);
}

void ScriptedDecisions::counterGame(const platform::Json& action, OverlayAnswer done) {
  if (auto a = next(DecisionKind::CounterGame, action.dump())) done(*a);
}

void ScriptedDecisions::boostRoulette(BasicCompletion<int> picked) {
  if (auto a = next(DecisionKind::Roulette, "")) picked(a->is_number() ? a->get<int>() : 0);
}

void ScriptedDecisions::missionResult(const platform::Json& params, OverlayAnswer closed) {
  // The outcome becomes the logged question, so a script's reader sees "result failure" or "result
  // complete" rather than the whole record.
  const bool failure = params.is_object() && params.value("failure", false);
  if (auto a = next(DecisionKind::Result, failure ? "failure" : "complete")) closed(*a);
}

void ScriptedDecisions::settingsTop(Completion closed) {
  // Bypasses next(), so it needs no script entry and cannot put the queue out of step.
  asked_.push_back("settingsTop");
  closed();
}

void ScriptedDecisions::chooseCommand(const platform::Json& choices, OverlayAnswer chosen) {
  if (auto a = next(DecisionKind::Command, choices.dump())) chosen(*a);
}

AutoDecisions::AutoDecisions(std::uint32_t seed) {
  for (std::size_t k = 0; k < streams_.size(); ++k) {
    // Seed 1 gives the first kind 7920 and the second 15839; large seeds wrap round as unsigned
    // values. The enum's order sets each offset, so reordering DecisionKind changes every
    // automatic run.
    streams_[k].seed(seed + kStreamStep * static_cast<std::uint32_t>(k + 1));
  }
}

void AutoDecisions::alert(const std::string&, Completion dismissed) { dismissed(); }

void AutoDecisions::confirm(const std::string&, BasicCompletion<bool> answered) {
  answered(stream(DecisionKind::Confirm).integer(0, 1) == 1);
}

void AutoDecisions::select(const std::string&, const std::vector<std::string>& options,
                           BasicCompletion<int> picked) {
  // With no options the range is 1 to 1, so the completion still gets an answer.
  const long count = options.empty() ? 1 : static_cast<long>(options.size());
  picked(static_cast<int>(stream(DecisionKind::Select).integer(1, count)));
}

void AutoDecisions::counterGame(const platform::Json& action, OverlayAnswer done) {
  // The presence of attackK, whatever its value, selects the attack list. A draw of 2 then gives
  // -0.05, where the defence list would give 0.05.
  const bool attacking = action.is_object() && action.contains("attackK");
  Random& random = stream(DecisionKind::CounterGame);
  const platform::Json block = drawFrom(random, attacking ? attackOutcomes() : defenceOutcomes());
  done(platform::Json{{"blockRatio", block}, {"counterRatio", 0}});
}

void AutoDecisions::boostRoulette(BasicCompletion<int> picked) {
  // The range relies on ATTACK to POISON being consecutive numbers; a kind numbered after POISON
  // is not drawn.
  picked(static_cast<int>(
      stream(DecisionKind::Roulette).integer(C::BOOSTS::KINDS::ATTACK, C::BOOSTS::KINDS::POISON)));
}

void AutoDecisions::missionResult(const platform::Json&, OverlayAnswer closed) {
  closed(platform::Json());
}

void AutoDecisions::chooseCommand(const platform::Json& choices, OverlayAnswer chosen) {
  if (!choices.is_array() || choices.empty()) {
    // A command must be answered even with nothing to choose from, or the turn would wait forever.
    chosen(platform::Json{{"action", "none"}});
    return;
  }
  Random& random = stream(DecisionKind::Command);
  chosen(choices[static_cast<std::size_t>(random.integer(0, static_cast<long>(choices.size()) - 1))]);
}

}  // namespace vostrel::battle
