#pragma once
// Firing the monsters' attack skills on a drawn board, on a stepped clock: a pause of the
// skills' presenter ends when the clock reaches it, every other look on the next tick. What a
// firing leaves is read back as short texts: the entries it added ("2 hit 11 sonic"), the
// statuses of every unit ("2:Slow", "1:Delta(Iron Body)"), the summons ("10010@1 team - at -").
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attack_skill_fixture.hpp"
#include "battle/skills/attack_monster.hpp"
#include "battle/skills/monster_skill_kit.hpp"
#include "transcribed_skills.hpp"

namespace vostrel::testing {
// Its own namespace: these short names (Case, Scene, give) are common in the other tests.
namespace monster_bench {

// The skills' presenter: records like the recording one, its pauses kept to the clock.
class ClockedPresenter : public battle::RecordingUnitPresenter {
 public:
  explicit ClockedPresenter(ManualScheduler& scheduler)
      : RecordingUnitPresenter(scheduler), scheduler_(scheduler) {}

  void pause(int ms, Completion done) override {
    calls.push_back("pause " + std::to_string(ms));
    timers_.emplace(now + ms, std::move(done));
  }
  // Runs the ticks and the timers in time order until nothing is left.
  void run() {
    for (;;) {
      scheduler_.settle();
      if (timers_.empty()) return;
      auto next = timers_.begin();
      now = next->first;
      Completion done = std::move(next->second);
      timers_.erase(next);
      done();
    }
  }

  int now = 0;

 private:
  ManualScheduler& scheduler_;
  std::multimap<int, Completion> timers_;
};

inline std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

inline std::string describe(const battle::DamageEntry& e) {
  std::string out = e.target ? std::to_string(e.target->getId()) : "?";
  if (e.message) out += " msg " + *e.message + " " + e.color.value_or("-");
  if (e.explosive) {
    out += " blast " + e.kind.value_or("-") + " " + (e.damage ? number(*e.damage) : "-");
  }
  if (e.shakePosition) out += " lunge";
  if (e.interaction) out += " move";
  if (e.heal) out += " heal " + number(*e.heal) + " " + e.kind.value_or("-");
  if (e.damageRatio) out += " ratio " + number(*e.damageRatio) + " " + e.kind.value_or("-");
  if (e.damage && !e.explosive) out += " hit " + number(*e.damage) + " " + e.kind.value_or("-");
  return out;
}

inline std::string describe(const battle::SummonRecord& s) {
  auto opt = [](const std::optional<int>& v) { return v ? std::to_string(*v) : std::string("-"); };
  return std::to_string(s.charId) + "@" + std::to_string(s.level) + " team " + opt(s.team) +
         " at " + (s.i ? opt(s.i) + "," + opt(s.j) : std::string("-"));
}

struct MonsterBench {
  explicit MonsterBench(const std::vector<std::string>& rows) : world(rows) {}

  static int id(int offset) { return battle::skills::monster::idOf(offset); }

  battle::Effect effectOf(int offset) {
    platform::Json merged = table.at(id(offset)).spec;
    merged["id"] = id(offset);
    merged["rank"] = 1;
    return battle::Effect::fromRecord(merged);
  }

  // Runs the skill with the attack's entry of `damage` on the target (when there is one).
  // Gives how often it completed; `doneAt` holds the clock at the first completion.
  int fire(int offset, Character& source, Character* target, std::vector<Character*> list,
           double damage = 11) {
    if (target && !results.original()) {
      battle::DamageEntry attack;
      attack.target = target;
      attack.damage = damage;
      results.setOriginalDamage(attack);
    }
    int completions = 0;
    battle::Effect effect = effectOf(offset);
    battle::SkillCall call{source, target, std::move(list), effect, results};
    table.at(id(offset)).apply(call, [this, &completions] {
      if (completions++ == 0) doneAt = presenter.now;
    });
    presenter.run();
    world.settle();
    return completions;
  }

  std::vector<std::string> added() const {
    std::vector<std::string> out;
    for (std::size_t n = results.originalDamage ? 1 : 0; n < results.damageList.size(); ++n) {
      out.push_back(describe(results.damageList[n]));
    }
    return out;
  }
  bool hitCancelled() const {
    const auto& list = results.damageList;
    return results.originalDamage && list.at(*results.originalDamage).done;
  }
  std::vector<std::string> statuses() const {
    std::vector<std::string> out;
    for (const auto& unit : world.owned) {
      unit->state().statusEffects.forEach(
          [&](battle::StatusKey key, const battle::StatusMap::Record& record) {
            std::string name = key.name();
            if (key.status == battle::Status::Delta) {
              name = "Delta(" + record.value("name", std::string()) + ")";
            }
            out.push_back(std::to_string(unit->getId()) + ":" + name);
          });
    }
    return out;
  }
  std::vector<std::string> summons() const {
    std::vector<std::string> out;
    if (results.summons) {
      for (const auto& s : *results.summons) out.push_back(describe(s));
    }
    return out;
  }
  bool shown(const std::string& line) const {
    return std::find(presenter.calls.begin(), presenter.calls.end(), line) != presenter.calls.end();
  }

  UnitWorld world;
  ClockedPresenter presenter{world.scheduler};
  battle::skills::SkillTable table = battle::skills::attackMonsterSkills({presenter});
  battle::ActionResults results;
  int doneAt = -1;
};


// One row of a skill's table test: a board, what is set up before the firing, and what the
// firing must leave.
inline std::string sc(std::string_view key) { return battle::skills::monster::colorOf(key); }

struct Scene {
  MonsterBench& bench;
  Character& source;
  Character& target;
};

struct Case {
  const char* name;
  int offset;
  std::vector<std::string> board;  // the first unit (id 1) fires at the second (id 2)
  std::function<void(Scene&)> setup;
  bool cancelled;
  std::vector<std::string> entries;
  std::vector<std::string> statuses;
  std::vector<std::string> summons;
  int doneAt;
  std::vector<std::string> shows;
};

inline std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

inline void give(Character& unit, battle::Status status,
                 platform::Json options = platform::Json::object()) {
  unit.make(status, std::move(options));
}

inline void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MonsterBench bench(c.board);
    Character& source = *bench.world.owned.at(0);
    Character& target = *bench.world.owned.at(1);
    Scene scene{bench, source, target};
    if (c.setup) c.setup(scene);
    bench.world.settle();
    // The list as the pipeline gathers it for the row the design text gives.
    const platform::Json& row = skill_tables::monsterRow(c.offset);
    const int effectTarget = skill_tables::target(row);
    std::vector<Character*> list;
    if (effectTarget == C::EFFECTS::TARGET::ZOC) {
      list = source.getTokensWithinZoc();
    } else if (effectTarget == C::EFFECTS::TARGET::SELF) {
      list = {&source};
    } else if (effectTarget == C::EFFECTS::TARGET::SPLASH) {
      list = target.getTokensWithinZoc();
    } else {
      list = {&target};
    }
    if (skill_tables::filter(row) == C::EFFECTS::FILTER::NOT_ALLY) {
      std::erase_if(list, [&](const Character* u) { return source.isAlly(*u); });
    }
    EXPECT_EQ(bench.fire(c.offset, source, &target, list), 1);
    EXPECT_EQ(bench.hitCancelled(), c.cancelled);
    EXPECT_EQ(bench.added(), c.entries);
    EXPECT_EQ(sorted(bench.statuses()), sorted(c.statuses));
    EXPECT_EQ(bench.summons(), c.summons);
    EXPECT_EQ(bench.doneAt, c.doneAt);
    for (const std::string& line : c.shows) EXPECT_TRUE(bench.shown(line)) << line;
  }
}


}  // namespace monster_bench
}  // namespace vostrel::testing
