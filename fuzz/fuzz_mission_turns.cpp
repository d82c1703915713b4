// A mission file as the server may send it, taken through the game's mission set-up and the
// battle's, then a few turns played headless (the mission_intake target stops at the intake):
// its tokens, waves, triggers and story scripts meet the shipped game data, a fixed team, the
// heroes' AI and generated answers on a stepped clock.
//
// The first byte holds the options: bit 0, the text is a mission state as saved or handed to
// the battle (a test battle's) rather than a mission file; bit 1, the presentation completes
// on a later tick (recorded) rather than at once; bits 2-3, the heroes on the team less one;
// bits 4-7, added to the seeds. The rest is the JSON text (unfolded, see fuzz_support.hpp).
//
// Nothing throws. A file the game's set-up refuses is refused with a reason; a state the
// battle's set-up refuses gives a set-up error naming its field. A battle that sets up plays
// until it has gone to its next scene, stalls, or reaches the bounds below, and then leaves;
// no callback raises an unhandled error and no completion runs twice.
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "battle/control/decision_provider.hpp"
#include "battle/control/mission_scene.hpp"
#include "battle/control/recording_battle_presenter.hpp"
#include "battle/control/watchdog.hpp"
#include "battle/skills/skills.hpp"
#include "battle/units/skill_pipeline.hpp"
#include "battle/units/unit_game_model.hpp"
#include "battle/units/unit_presenter.hpp"
#include "core/random.hpp"
#include "data/game_tables.hpp"
#include "data/spec_master.hpp"
#include "dev/dev_battle_host.hpp"
#include "dev/hero_ai.hpp"
#include "fuzz_support.hpp"
#include "model/characters.hpp"
#include "model/item_records.hpp"
#include "model/mission_setup.hpp"
#include "model/weather.hpp"
#include "model/weather_spec.hpp"
#include "platform/audio/audio.hpp"
#include "platform/files.hpp"
#include "platform/guard.hpp"
#include "platform/json.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"
#include "platform/timer.hpp"
#include "scenes/mission/game_unit_model.hpp"
#include "services/desktop_audio.hpp"
#include "services/server_client/synctime.hpp"
#include "util/scheduler.hpp"

namespace {

using platform::Json;
using vostrel::fuzz::check;
namespace battle = vostrel::battle;

constexpr std::uint8_t kStateBit = 1;
constexpr std::uint8_t kRecordedBit = 2;
constexpr int kTeamShift = 2, kTeamMask = 3;
constexpr int kSeedShift = 4;

// The set-up looks the fuzzed file up under this mission id.
constexpr std::string_view kSid = "fuzz.mission";
// Shipped heroes, taken in order for a team of one to four.
constexpr std::array<int, 4> kHeroes{10, 20, 30, 40};
constexpr std::array<int, vostrel::CharacterBase::kSkillCount> kHeroRanks{1, 1, 1, 1, 1};
constexpr int kHeroSlots = 2;

// The game clock of the day's conditions: 2025-12-20 19:23:36 UTC.
constexpr std::int64_t kNowMs = 1766258616000;

constexpr std::uint32_t kBattleSeed = 1, kAnswerSeed = 2, kHeroSeed = 3, kRulesSeed = 4;

// The bounds keep one input well under a second: battle time, unit turns, and a short run
// after the exit for what the battle had queued.
constexpr double kStepMs = 10;
constexpr double kBattleLimitMs = 60'000;
constexpr int kTurnLimit = 8;
constexpr double kAfterExitMs = 2'000;

// What the game data gives every battle: read once, as the game reads it at its start.
struct ShippedData {
  ShippedData()
      : scratch("mission-turns"),
        folders(platform::Folders::underRoot(scratch.fresh(), VOSTREL_DATA_DIR)),
        spec(folders),
        tables(spec),
        runtime([] {
          platform::RuntimeOptions options;
          options.render = false;
          return options;
        }()) {}

  Json table(std::string_view name) {
    try {
      return spec.get(name);
    } catch (const vostrel::SpecError&) {
      return Json();
    }
  }
  Json row(std::string_view name, int id) {
    try {
      return spec.get(name, Json(std::to_string(id)));
    } catch (const vostrel::SpecError&) {
      return Json();
    }
  }

  vostrel::fuzz::ScratchFolder scratch;
  platform::Folders folders;
  vostrel::SpecMaster spec;
  vostrel::data::GameTables tables;
  platform::Runtime runtime;  // the screen the battle's camera frames
  platform::Audio audioDevice{{.backend = platform::AudioBackend::Null}};
};

ShippedData& shipped() {
  static ShippedData data;
  return data;
}

// The battle units' view of the shipped data, built as the game's unit model builds it, with
// no game around it: the state's own friendly-match flag, no challenge steps, no analytics.
class ShippedUnitModel final : public battle::UnitGameModel {
 public:
  ShippedUnitModel(ShippedData& data, const vostrel::SkillRegistry& registry, Json state)
      : data_(data),
        state_(std::move(state)),
        builder_({.tables = data.tables,
                  .skillTable = [&data](int skillId) { return data.row("skills", skillId); },
                  .registry = &registry,
                  .alert = [](const std::string&) {}}) {}

  vostrel::data::CharacterTemplate getCharacterTemplate(int charId) const override {
    return builder_.getCharacterTemplate(charId);
  }
  vostrel::CharacterQuotes getQuotes(int charId) const override {
    return vostrel::scenes::spokenQuotes(builder_.getCharacterTemplate(charId).quotes);
  }
  battle::UnitRecord makeRecord(const battle::TokenSpec& spec) const override {
    vostrel::CharacterBase base = vostrel::scenes::baseOfSpec(spec);
    if (spec.level) base.extra["level"] = *spec.level;
    if (spec.danger) base.extra["danger"] = *spec.danger;
    if (const auto owner = spec.rest.find("playerId");
        owner != spec.rest.end() && owner->is_number_integer())
      base.extra["playerId"] = *owner;
    battle::UnitRecord record = vostrel::scenes::unitRecordOf(builder_.makeCharacter(base));
    record.id = spec.id.value_or(record.id);
    return record;
  }
  battle::UnitRecord rebuildRecord(const battle::TokenSpec& spec) const override {
    battle::UnitRecord record =
        vostrel::scenes::unitRecordOf(builder_.makeCharacter(vostrel::scenes::baseOfSpec(spec)));
    record.id = spec.id.value_or(record.id);
    return record;
  }
  Json getItemTemplate(int itemId) const override {
    const auto item = vostrel::getItemTemplate(data_.tables.items(), itemId);
    return item ? vostrel::scenes::itemFields(*item) : Json::object();
  }
  void unlockInteractionEnemyDailyChallenge(int) override {}
  void unlockKillInExplosionDailyChallenge() override {}
  Json skillOverride(int skillId) const override {
    Json row = data_.row("skillOverrides", skillId);
    return row.is_object() ? row : Json();
  }
  Json getSkillTemplate(int skillId) const override {
    Json skill = builder_.getSkillTemplate(skillId);
    return skill.is_object() && !skill.empty() ? skill : Json();
  }
  bool isFriendlyMatch() const override {
    const auto flag = state_.is_object() ? state_.find("isFriendlyMatch") : state_.end();
    return state_.is_object() && flag != state_.end() && flag->is_boolean() && flag->get<bool>();
  }
  void logAnalytics(const std::string&) override {}
  bool isDeveloperBuild() const override { return true; }

 private:
  ShippedData& data_;
  Json state_;
  vostrel::CharacterBuilder builder_;
};

vostrel::MissionTeam teamOf(int size) {
  vostrel::MissionTeam team;
  for (int k = 0; k < size; ++k) {
    vostrel::CharacterBase hero;
    hero.charId = kHeroes[static_cast<std::size_t>(k)];
    hero.skillRanks = kHeroRanks;
    hero.slots = kHeroSlots;
    team.emplace_back(std::move(hero));
  }
  return team;
}

// The state the game's set-up makes of the file for that team, or why it refuses the file.
vostrel::MissionResult stateOfFile(const Json& file, int teamSize, std::uint32_t seed) {
  ShippedData& data = shipped();
  const vostrel::Weather weather;  // no report: the real weather reads as clear
  const vostrel::DevWeatherSwitches noSwitches;
  const vostrel::MissionSetup setup({
      .missionFile = [&file](const std::string& name) {
        return name == "missions." + std::string(kSid) ? file : Json();
      },
      .localize = [](const std::string& key) { return key; },
      .isCleared = [](std::string_view) { return false; },
      .weatherSpec =
          [&](const Json& input) {
            return vostrel::buildWeatherSpec(
                input, {.nowMs = static_cast<double>(kNowMs),
                        .utc = vostrel::pelkora::SyncClock::getTimeAsTable(kNowMs),
                        .weather = weather,
                        .dev = noSwitches});
          },
      .teamSync = [] { return 0; },
      .referenceTable = [&data](std::string_view table) { return data.table(table); },
      .devBuild = true});
  vostrel::Random rules(kRulesSeed + seed);
  return setup.setupMission(Json{{"sid", kSid}}, teamOf(teamSize), rules);
}

// What the battle logs that the target judges: unhandled errors (the platform's, and those a
// completion raised), and completions that ran twice (the completion's own report, and the
// pipeline's for a turn or an action).
class BattleFaults {
  static constexpr std::string_view kRaisedInCompletion = "pcall error";

 public:
  BattleFaults() {
    previous_ = platform::setUnhandledErrorHandler(
        [this](const platform::UnhandledError& error) {
          unhandled_.push_back(error.message + " in " + error.context);
        });
    tap_ = platform::addLogTap([this](std::string_view tag, std::string_view message) {
      if (tag != "ERROR") return;
      // An error a completion raised: protectedCall logs it and the step it ended goes no
      // further.
      if (message.starts_with(kRaisedInCompletion)) unhandled_.emplace_back(message);
      if (message.find("second time") != std::string_view::npos ||
          message.find("twice") != std::string_view::npos)
        twice_.emplace_back(message);
    });
  }
  ~BattleFaults() {
    platform::removeLogTap(tap_);
    platform::setUnhandledErrorHandler(std::move(previous_));
  }
  BattleFaults(const BattleFaults&) = delete;
  BattleFaults& operator=(const BattleFaults&) = delete;

  void checkNone() const {
    for (const std::string& error : unhandled_) {
      std::fprintf(stderr, "unhandled: %s\n", error.c_str());
    }
    check(unhandled_.empty(), "no callback of the battle raises an unhandled error");
    for (const std::string& line : twice_) std::fprintf(stderr, "ran twice: %s\n", line.c_str());
    check(twice_.empty(), "every completion runs once");
  }

 private:
  platform::UnhandledErrorHandler previous_;
  int tap_ = 0;
  std::vector<std::string> unhandled_, twice_;
};

// One battle: the game around it as the developer's watched battle stands it in, the unit
// services over the shipped data, and the next-tick queue and the timers on a stepped clock.
// Members are declared in the order the scene needs them, so that it goes first.
struct HeadlessBattle {
  HeadlessBattle(Json state, bool recorded, std::uint32_t seed)
      : audio(shipped().audioDevice, shipped().folders, timers, {.silent = true}),
        host({.state = state,
              .seed = kBattleSeed + seed,
              .runtime = shipped().runtime,
              .audio = audio,
              .ended = {}}),
        skills(battle::skills::Skills::shippedFamilies({.presenter = unitPresenter}),
               [](int skillId) { return shipped().row("skills", skillId).is_object(); }),
        model(shipped(), skills, std::move(state)),
        runner(skills),
        recording(scheduler, timers),
        answers(kAnswerSeed + seed),
        heroes(kHeroSeed + seed) {
    battle::BattlePresenter& shown =
        recorded ? static_cast<battle::BattlePresenter&>(recording) : instant;
    scene = battle::MissionScene::create(battle::MissionSceneUses{
        .host = host,
        .presenter = shown,
        .dialogs = answers,
        .overlays = answers,
        .commands = answers,
        .scheduler = scheduler,
        .timers = timers,
        .units = battle::BattleUnitUses{.model = model,
                                        .presenter = unitPresenter,
                                        .skills = runner,
                                        .aiProfiles = shipped().tables.aiProfiles()},
        .decider = &heroes});
  }
  ~HeadlessBattle() {
    host.setCurrentMission(nullptr);
    scene.reset();
  }
  HeadlessBattle(const HeadlessBattle&) = delete;
  HeadlessBattle& operator=(const HeadlessBattle&) = delete;

  bool idle() const { return scheduler.pending() == 0 && timers.count() == 0; }
  void step() {
    now += kStepMs;
    timers.update(now);
    scheduler.tick();
  }

  vostrel::ManualScheduler scheduler;
  platform::Timers timers;
  double now = 0;
  vostrel::dorvex::DesktopAudio audio;
  vostrel::dev::DevBattleHost host;
  battle::NullUnitPresenter unitPresenter;
  battle::skills::Skills skills;
  ShippedUnitModel model;
  battle::PipelineSkillRunner runner;
  battle::NullBattlePresenter instant;
  battle::RecordingBattlePresenter recording;
  battle::AutoDecisions answers;
  vostrel::dev::HeroAi heroes;
  std::shared_ptr<battle::MissionScene> scene;
};

void play(const Json& state, bool recorded, std::uint32_t seed) {
  const BattleFaults faults;
  {
    HeadlessBattle battle(state, recorded, seed);
    battle::MissionScene& scene = *battle.scene;
    if (!scene.createScene()) {
      if (state.is_object() && !state.empty()) {
        check(scene.setupError().has_value() && !scene.setupError()->field.empty(),
              "a state the battle refuses gives a set-up error naming its field");
      }
      faults.checkNone();
      return;
    }
    check(!scene.setupError().has_value(), "a battle that sets up has no set-up error");
    scene.enterScene();
    battle::Watchdog watchdog([](const std::string&) {});
    while (battle.now < kBattleLimitMs && !battle.host.ended() &&
           scene.turnState().turn < kTurnLimit) {
      battle.step();
      if (watchdog.check(scene.progress(battle.idle(), battle.answers.pending()))) break;
    }
    // The player leaves whatever is under way; what the battle had queued still runs out.
    scene.exitScene();
    for (double after = 0; after < kAfterExitMs && !battle.idle(); after += kStepMs) {
      battle.step();
    }
  }
  faults.checkNone();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::setLogEnabled(false);
  vostrel::fuzz::Input input(data, size);
  const std::uint8_t options = input.byte();
  const bool asState = (options & kStateBit) != 0;
  const bool recorded = (options & kRecordedBit) != 0;
  const int teamSize = 1 + ((options >> kTeamShift) & kTeamMask);
  const std::uint32_t seed = options >> kSeedShift;
  const auto decoded = platform::decodeJson(vostrel::fuzz::unfold(input.rest()));
  if (!std::holds_alternative<Json>(decoded)) return 0;
  const Json& text = std::get<Json>(decoded);

  if (asState) {
    play(text, recorded, seed);
    return 0;
  }
  const vostrel::MissionResult state = stateOfFile(text, teamSize, seed);
  if (const auto* refused = std::get_if<std::string>(&state)) {
    check(!refused->empty(), "a refused mission file has a reason");
    return 0;
  }
  play(std::get<Json>(state), recorded, seed);
  return 0;
}
