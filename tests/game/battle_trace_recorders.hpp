#pragma once
// What a headless battle's trace can show beyond the play log and the board: the skills that
// ran, the units' messages, banners and numbers, and the answers given to the questions that
// matter (a V-Skill offer, a cell pick), one line each in the order they happened. Also the
// fixture's own unit model, which gives single characters their items and open slots.
#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/control/cell_pickers.hpp"
#include "battle/control/decision_provider.hpp"
#include "battle/control/team_sync_flow.hpp"
#include "battle/units/character.hpp"
#include "battle/units/skill_registry.hpp"
#include "battle/units/unit_presenter.hpp"
#include "core/defines_battle.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {

using TraceLines = std::vector<std::string>;

// A line break of a shown text written as "\n", so each cue stays on its line.
inline std::string oneLine(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

inline std::string cellLabel(Cell cell) {
  return std::to_string(cell.x) + "," + std::to_string(cell.y);
}

// The fake model, with the items a fixture row gives its character: every item in an open
// slot, so gear passives run on it.
class FixtureUnitModel final : public FakeUnitModel {
 public:
  UnitRecord makeRecord(const TokenSpec& spec) const override {
    UnitRecord record = FakeUnitModel::makeRecord(spec);
    if (const auto it = itemsOf.find(spec.charId); it != itemsOf.end()) {
      record.items = it->second;
      record.openSlots = static_cast<int>(it->second.size());
    }
    return record;
  }
  std::map<int, std::vector<battle::UnitItem>> itemsOf;  // by character id
};

// The units' looks that carry the battle's facts; everything else shows nothing, at once.
class RecordingUnitCues final : public battle::NullUnitPresenter {
 public:
  explicit RecordingUnitCues(TraceLines& lines) : lines_(lines) {}
  void displayMessage(int unitId, const battle::TextCue& text, Completion done) override {
    add("message " + std::to_string(unitId) + " " + oneLine(text.text));
    done();
  }
  void displayBanner(int unitId, const battle::TextCue& text, Completion done) override {
    add("banner " + std::to_string(unitId) + " " + oneLine(text.text));
    done();
  }
  void displayDamage(int unitId, int amount, const std::string&, Completion done) override {
    add("damage " + std::to_string(unitId) + " " + std::to_string(amount));
    done();
  }
  void displayHeal(int unitId, int amount, Completion done) override {
    add("heal " + std::to_string(unitId) + " " + std::to_string(amount));
    done();
  }

 private:
  void add(std::string line) { lines_.push_back(std::move(line)); }
  TraceLines& lines_;
};

// The registry's entries, each noting its run ("skill <id> by <unit> on <targets>") before it
// applies. Innate abilities and gear passives run at every refresh of every unit and are left
// out; what they leave shows in the digest's statuses.
class RecordingSkills final : public battle::SkillRegistry {
 public:
  RecordingSkills(const battle::SkillRegistry& inner, TraceLines& lines)
      : inner_(inner), lines_(lines) {}

  const battle::SkillEntry* find(int id) const override {
    const battle::SkillEntry* entry = inner_.find(id);
    if (!entry || !entry->apply || !noted(id)) return entry;
    auto [it, added] = wrapped_.try_emplace(id);
    if (added) {
      it->second.spec = entry->spec;
      it->second.apply = [id, apply = entry->apply, &lines = lines_](battle::SkillCall& call,
                                                                     Completion done) {
        std::string line = "skill " + std::to_string(id) + " by " +
                           std::to_string(call.source.getId()) + " on";
        for (const battle::Character* target : call.targets) {
          line += " " + std::to_string(target->getId());
        }
        lines.push_back(std::move(line));
        apply(call, std::move(done));
      };
    }
    return &it->second;
  }

 private:
  static bool noted(int id) {
    const bool innate = id >= C::SKILLS::DEFAULT && id < C::SKILLS::LEADER;
    return !innate && id < C::SKILLS::GEAR;
  }
  const battle::SkillRegistry& inner_;
  TraceLines& lines_;
  mutable std::map<int, battle::SkillEntry> wrapped_;  // node addresses stay put
};

// Another provider's answers, but a V-Skill offer is always taken ("Let's do it").
class AcceptingVSkills final : public battle::DecisionProvider {
 public:
  AcceptingVSkills(battle::DecisionProvider& inner, TraceLines& lines)
      : inner_(inner), lines_(lines) {}

  void alert(const std::string& message, Completion dismissed) override {
    inner_.alert(message, std::move(dismissed));
  }
  void confirm(const std::string& message, BasicCompletion<bool> answered) override {
    inner_.confirm(message, std::move(answered));
  }
  void select(const std::string& message, const std::vector<std::string>& options,
              BasicCompletion<int> picked) override {
    const auto take = std::ranges::find(options, battle::TeamSyncFlow::kLetsDoIt);
    if (take == options.end()) return inner_.select(message, options, std::move(picked));
    lines_.push_back("offer " + oneLine(message) + " -> " + *take);
    picked(static_cast<int>(take - options.begin()) + 1);
  }
  void counterGame(const platform::Json& action, battle::OverlayAnswer done) override {
    inner_.counterGame(action, std::move(done));
  }
  void boostRoulette(BasicCompletion<int> picked) override {
    inner_.boostRoulette(std::move(picked));
  }
  void missionResult(const platform::Json& params, battle::OverlayAnswer closed) override {
    inner_.missionResult(params, std::move(closed));
  }
  void settingsTop(Completion closed) override { inner_.settingsTop(std::move(closed)); }
  void chooseCommand(const platform::Json& choices, battle::OverlayAnswer chosen) override {
    inner_.chooseCommand(choices, std::move(chosen));
  }
  bool pending() const override { return inner_.pending(); }

 private:
  battle::DecisionProvider& inner_;
  TraceLines& lines_;
};

// The cells a fixture's script touches when a skill or an item asks for one, in order. A pick
// beyond the script, or a scripted cell that is not open, is reported; the former touches the
// first open cell so the battle goes on.
class ScriptedCellTouch final : public battle::CellTouch {
 public:
  ScriptedCellTouch(TraceLines& lines, std::vector<std::string>& unscripted)
      : lines_(lines), unscripted_(unscripted) {}
  void add(Cell cell) { cells_.push_back(cell); }
  std::size_t left() const { return cells_.size(); }

  void awaitCell(const std::vector<Cell>& open, BasicCompletion<Cell> touched) override {
    if (cells_.empty()) {
      unscripted_.push_back("unscripted cell pick among " + std::to_string(open.size()) +
                            " cells");
      return touched(open.empty() ? Cell{0, 0} : open.front());
    }
    const Cell cell = cells_.front();
    cells_.pop_front();
    if (std::ranges::find(open, cell) == open.end()) {
      unscripted_.push_back("scripted cell " + cellLabel(cell) + " is not open");
    }
    lines_.push_back("pick " + cellLabel(cell));
    touched(cell);
  }

 private:
  TraceLines& lines_;
  std::vector<std::string>& unscripted_;
  std::deque<Cell> cells_;
};

}  // namespace vostrel::testing
