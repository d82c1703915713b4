// The top level, the achievement counters, the battle environment and the input level.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/defines_core.hpp"
#include "dev/debug_menu/menu_builders.hpp"
#include "dev/debug_menu/typed_value.hpp"

namespace vostrel::dev {
namespace {

using platform::Json;

// `level` becomes the child key of the row; the builder of that level must add its entries under
// the same constant as parent, or the row opens an empty level.
struct RootRow {
  const char* label;
  const char* level;
};

constexpr std::array<RootRow, 8> kRootRows{{
    {"Open Achivement", kAchievementLevel},
    {"Open Mission Enviroment", kEnvironmentLevel},
    {"Open Start Mission", kStartMissionLevel},
    {"Open Character", kCharacterLevel},
    {"Open Mission Result", kMissionResultLevel},
    {"Open Local Notification", kNotificationLevel},
    {"Open System", kSystemLevel},
    {"Open Challange", kChallengeLevel},
}};

struct CounterRow {
  const char* label;
  std::vector<const char*> ids;  // the last one is shown
};

// Built once, on the first call; the ids are string literals, so pointers to them stay valid for
// the whole run.
const std::vector<CounterRow>& counterRows() {
  static const std::vector<CounterRow> rows{
      {"[1005][1006] Complete Mission Count", {"1005", "1006"}},
      {"[1026][1027][1028] Use Skill Count", {"1026", "1027", "1028"}},
      {"[1029][1030][1031] Counter Game Count", {"1029", "1030", "1031"}},
      {"[1032][1033][1034] Pierce Game Count", {"1032", "1033", "1034"}},
      {"[1016] Dispatch Cryptids Count", {"1016"}},
      {"[1017] Dispatch Undead Count", {"1017"}},
      {"[1018] Dispatch Evil Count", {"1018"}},
      {"[1035][1036][1037] Use Item Count", {"1035", "1036", "1037"}},
      {"[1078][1079][1080] Use V-Skill Count", {"1078", "1079", "1080"}},
  };
  return rows;
}

// A row that takes a set of codes, or any number but 0.
struct EnvironmentRow {
  const char* label;
  const char* name;
  int lowest = 0, highest = 0;  // the accepted codes; both 0: any number but 0
};

namespace ENV = C::ENVIRONMENT;
constexpr std::array<EnvironmentRow, 7> kEnvironmentRows{{
    {"Weather (CLEAR:200 RAIN:201 SNOW:202 INTERIOR:203)", "devWeather", ENV::CLEAR, ENV::INTERIOR},
    {"Wind (CALM:100 WINDY:101 STRONG:102 STORM:103 FOG:104)", "devWind", ENV::CALM, ENV::FOG},
    {"Temp (FREEZING:500 COLD:501 ROOMTEMP:502 WARM:503 HOT:504)", "devTemperature", ENV::FREEZING,
     ENV::HOT},
    {"Moon (NEWMOON:400 FULLMOON:401 OTHERMOON:402)", "devMoon", ENV::NEWMOON, ENV::OTHERMOON},
    {"Day (DAY:300 NIGHT:301)", "devDay", ENV::DAY, ENV::NIGHT},
    {"Counter Game Slow", "devCounterGameSlow"},
    {"Team Sync(V Skill)", "devTeamSync"},
}};

// What the row stores for a typed value: the code or the number, else false (off).
Json environmentValue(const EnvironmentRow& row, const Json& typed) {
  if (!typed.is_number()) return false;
  if (row.lowest == 0 && row.highest == 0) return typed.get<double>() != 0 ? typed : Json(false);
  const std::optional<std::int64_t> code = wholeNumber(typed);
  return code && *code >= row.lowest && *code <= row.highest ? typed : Json(false);
}

}  // namespace

// A switch that is off shows as false whatever the record holds for it.
Json switchShown(const DevSwitches& switches, std::string_view name) {
  return switches.on(name) ? switches[name] : Json(false);
}

// Adds a row that opens the shared input level; `value` is read afresh whenever the row is drawn
// or tapped, and `typed` gets each submission. The overlay finds the entry again by level and
// label alone, so a label must be unique within its level.
void addInputRow(DebugMenu& menu, const char* level, std::string label,
                 std::function<Json()> value, std::function<void(const Json&)> typed) {
  menu.addMenu(std::string(level), std::move(label), std::string(kInputLevel),
               {.valueFunction = std::move(value), .childCallback = std::move(typed)});
}

void setRootMenu(DebugMenu& menu) {
  for (const RootRow& row : kRootRows) menu.addMenu(std::nullopt, row.label, std::string(row.level));
}

void setAchievementMenu(DebugMenu& menu) {
  for (const CounterRow& row : counterRows()) {
    const std::string label = row.label;
    const std::vector<const char*> ids = row.ids;
    // The callbacks capture the menu and ask it for the game at each call, because the game is
    // null while the menu is not built. The value shown is the last id's count, yet a typed number
    // goes to every id of the row: 50 typed for [1026][1027][1028] sets all three to 50.
    addInputRow(
        menu, kAchievementLevel, label,
        [&menu, shown = std::string(ids.back())]() -> Json {
          Game* game = menu.game();
          return game ? Json(game->getAchievementCount(shown)) : Json();
        },
        [&menu, label, ids](const Json& typed) {
          Game* game = menu.game();
          const std::optional<std::int64_t> count = wholeNumber(typed);
          // Without a game the input is dropped quietly, even if it is not a whole number; the
          // warning needs a running game.
          if (!game) return;
          if (!count) return DebugMenu::warnIgnored(label, typed);
          for (const char* id : ids) game->achievements().setAchievementCount(id, *count);
        });
  }
}

void setEnviromentMenu(DebugMenu& menu) {
  for (const EnvironmentRow& row : kEnvironmentRows) {
    // The row is copied into the second callback and only its name into the first, so neither
    // depends on the loop variable.
    addInputRow(
        menu, kEnvironmentLevel, row.label,
        [&menu, name = row.name] { return switchShown(menu.switches(), name); },
        [&menu, row](const Json& typed) { menu.setSwitch(row.name, environmentValue(row, typed)); });
  }
}

// All input rows share this one level. The inputFiled flag makes the overlay draw its text field
// in place of a row, so the empty label is never shown.
void setCommonInputFieldMenu(DebugMenu& menu) {
  menu.addMenu(std::string(kInputLevel), "", std::nullopt, {.inputFiled = true});
}

}  // namespace vostrel::dev
