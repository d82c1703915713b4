#pragma once
// The battle's questions answered without a player: the dialogs, the battle overlays and the
// hero's command. Scripted answers from a queue (a question nobody scripted is reported and
// left unanswered); Auto draws each kind of answer from a generator of its own, seeded from
// one number, so it never touches the rules stream.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "battle/control/battle_overlays.hpp"
#include "battle/control/dialogs.hpp"
#include "core/random.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

enum class DecisionKind { Alert, Confirm, Select, CounterGame, Roulette, Result, Command };
inline constexpr std::size_t kDecisionKinds = 7;

const char* decisionName(DecisionKind kind);

class DecisionProvider : public Dialogs, public BattleOverlays, public HeroCommands {
 public:
  // Whether a question waits for its answer.
  virtual bool pending() const = 0;
};

// One scripted answer: the question's kind, and what it answers (a bool for a confirm, the
// option from 1 for a select, the boost kind for the roulette, a record for the rest).
struct ScriptedAnswer {
  DecisionKind kind = DecisionKind::Alert;
  platform::Json answer;
};

class ScriptedDecisions final : public DecisionProvider {
 public:
  using Report = std::function<void(const std::string&)>;
  // `report` hears every question asked out of script; by default it is logged as "ERROR".
  explicit ScriptedDecisions(Report report = {});

  void add(DecisionKind kind, platform::Json answer = nullptr);
  std::size_t left() const { return script_.size(); }
  // The questions asked, in order ("confirm Retire?").
  const std::vector<std::string>& asked() const { return asked_; }

  void alert(const std::string& message, Completion dismissed) override;
  void confirm(const std::string& message, BasicCompletion<bool> answered) override;
  void select(const std::string& message, const std::vector<std::string>& options,
              BasicCompletion<int> picked) override;
  void counterGame(const platform::Json& action, OverlayAnswer done) override;
  void boostRoulette(BasicCompletion<int> picked) override;
  void missionResult(const platform::Json& params, OverlayAnswer closed) override;
  // Asks nothing: noted in `asked` as "settingsTop" and closed at once.
  void settingsTop(Completion closed) override;
  void chooseCommand(const platform::Json& choices, OverlayAnswer chosen) override;
  bool pending() const override { return unanswered_ > 0; }

 private:
  // The scripted answer for the question, or nothing (reported).
  std::optional<platform::Json> next(DecisionKind kind, const std::string& question);

  Report report_;
  std::deque<ScriptedAnswer> script_;
  std::vector<std::string> asked_;
  int unanswered_ = 0;
};

class AutoDecisions final : public DecisionProvider {
 public:
  explicit AutoDecisions(std::uint32_t seed);

  void alert(const std::string& message, Completion dismissed) override;
  void confirm(const std::string& message, BasicCompletion<bool> answered) override;
  void select(const std::string& message, const std::vector<std::string>& options,
              BasicCompletion<int> picked) override;
  void counterGame(const platform::Json& action, OverlayAnswer done) override;
  void boostRoulette(BasicCompletion<int> picked) override;
  void missionResult(const platform::Json& params, OverlayAnswer closed) override;
  void settingsTop(Completion closed) override { closed(); }
  // One of the choices offered (a list), else backing out.
  void chooseCommand(const platform::Json& choices, OverlayAnswer chosen) override;
  bool pending() const override { return false; }

 private:
  Random& stream(DecisionKind kind) { return streams_[static_cast<std::size_t>(kind)]; }
  std::array<Random, kDecisionKinds> streams_;
};

}  // namespace vostrel::battle
