// The test battle's mission and team, and the heroes' levels, skills and grants.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <utility>

#include "core/defines_core.hpp"
#include "core/i18n.hpp"
#include "dev/debug_menu/menu_builders.hpp"
#include "dev/debug_menu/typed_value.hpp"
#include "model/characters.hpp"
#include "platform/log.hpp"

namespace vostrel::dev {
namespace {

using platform::Json;

constexpr double kMissionSceneDelayMs = 100;
constexpr const char* kMissionScene = "mission";
constexpr const char* kNoCharacter = "no character";
// The position in this array is the slot from 0, and the label is also the key under which the
// overlay finds the row again.
constexpr std::array<const char*, 4> kAgentRows{
    "set agent 1 (GOICCI:10 ADAM:20 ASTRID:30)", "set agent 2 (FUMA:40 ALICE:50 NIKITA:60)",
    "set agent 3 (LAZARUS:70 KUKU:80 REI:110)", "set agent 4 (...)"};
constexpr int kSkillRows = 3;
constexpr int kDefaultSkillRank = 1;

// The parameter is unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string lowerCase(std::string text) {
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A missing list and a slot past its end both show as false.
Json slotShown(const Json& list, std::size_t slot) {
  return list.is_array() && slot < list.size() ? list[slot] : Json(false);
}

// The team list after a typed value for slot `slot` (from 0): a hero id replaces the slot or
// joins at the end, the empty text takes the slot out; nothing for any other value.
std::optional<Json> teamAfter(const Json& list, std::size_t slot, const Json& typed) {
  if (isEmptyText(typed)) {
    // Nothing to take out: the list goes back unchanged, null included. It still counts as a
    // result, so the caller gives no warning.
    if (!list.is_array() || slot >= list.size()) return list;
    Json shorter = list;
    // Later heroes move up: clearing slot 0 of [10, 40] leaves [40], and 40 then shows in the
    // first row.
    shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(slot));
    return shorter;
  }
  if (!wholeNumber(typed)) return std::nullopt;
  Json longer = list.is_array() ? list : Json::array();
  if (slot < longer.size()) {
    longer[slot] = typed;
  } else {
    // The list has no gaps, so a hero typed for a slot past the end joins right after the last
    // one: 70 typed in the fourth row with [10] gives [10, 70] and shows in the second row.
    longer.push_back(typed);
  }
  return longer;
}

// An emptied list is still an array and is stored as such; only a team never set stores false.
void storeTeam(DebugMenu& menu) {
  const Json& team = menu.working().devTeam;
  menu.setSwitch("devTeam", team.is_array() ? team : Json(false));
}

// Does nothing unless a game runs and a mission is set. The steps are ordered: the team goes into
// the switches first, then the battle is set up, and only a set-up without an error leads to the
// scene change.
void startMission(DebugMenu& menu) {
  Game* game = menu.game();
  if (!game || !menu.switches().on("devMission")) return;
  const std::string sid = shownText(menu.switches()["devMission"]);
  platform::print("INFO", "debugMenu", "loading dev mission", sid);
  storeTeam(menu);
  // From here on, the agent rows write each edit to the switch as well. Before the first start,
  // edits stay in the working list.
  menu.working().teamStored = menu.working().devTeam.is_array();
  MissionTeam team;
  for (const TeamSlot& slot : game->getTeam()) {
    // An empty slot is passed on as nullopt, so the other heroes keep their positions.
    team.push_back(slot ? std::optional(characterToBase(*slot)) : std::nullopt);
  }
  if (const auto error =
          game->setupMission(Json{{"sid", sid}, {"isDebugTest", true}}, team, menu.uses().rules)) {
    menu.uses().ui.alert(ui::Message(*error));
    return;
  }
  menu.later(kMissionSceneDelayMs, [&menu] {
    // The game is asked for again because the menu may have been finished during the delay.
    if (Game* shown = menu.game()) shown->gotoScene(kMissionScene);
  });
}

// Adds the two input rows of one hero's level. The hero is looked up at each draw and each
// submission, so the rows follow the game's current record, and a hero the player doesn't have
// shows as "no character".
void addHeroLevel(DebugMenu& menu, int heroId) {
  const std::string level = kHeroLevelPrefix + std::to_string(heroId);
  auto owned = [&menu, heroId]() -> std::optional<CharacterBase> {
    Game* game = menu.game();
    return game ? game->getCharacter(heroId) : std::nullopt;
  };
  // The grant's reply brings the hero's record; an error changes nothing.
  auto grant = [&menu, heroId](const char* action, const char* field, std::int64_t amount) {
    Game* game = menu.game();
    if (!game) return;
    game->requestServer("user", action, Json{{"charId", heroId}, {field, amount}},
                        [&menu](const std::string& err, const Json& result) {
                          // The reply comes through a callback, so the game is fetched anew and
                          // not captured from the request.
                          Game* answered = menu.game();
                          if (!err.empty() || !answered || !result.is_object()) return;
                          const Json character = result.value("character", Json());
                          if (character.is_object()) (void)answered->updateCharacter(character);
                        });
  };
  auto row = [&menu, level, owned, grant](std::string label, const char* action,
                                          const char* field, bool difference) {
    addInputRow(
        menu, level.c_str(), label,
        [owned, field]() -> Json {
          const std::optional<CharacterBase> hero = owned();
          if (!hero) return kNoCharacter;
          // Compared as string_view to test the characters; comparing two const char* would test
          // only the addresses.
          return std::string_view(field) == "xp" ? Json(hero->xp) : Json(hero->sp);
        },
        [owned, grant, label, action, field, difference](const Json& typed) {
          const std::optional<std::int64_t> amount = wholeNumber(typed);
          if (!amount) return DebugMenu::warnIgnored(label, typed);
          const std::optional<CharacterBase> hero = owned();
          if (!hero) return;
          // Experience is typed as the total wanted but sent as the change: with 1200 xp, typing
          // 1500 sends 300 and typing 1000 sends -200. Skill points are sent as typed, as an
          // amount to add.
          grant(action, field, difference ? *amount - hero->xp : *amount);
        });
  };
  row("set exp", "devGetExperiencePoints", "xp", true);
  row("add skill point", "devGetSkillPoints", "sp", false);
}

}  // namespace

void setStartMissionMenu(DebugMenu& menu) {
  addInputRow(
      menu, kStartMissionLevel, "set mission (ex: story.arcs.adam.1)",
      [&menu] { return switchShown(menu.switches(), "devMission"); },
      [&menu](const Json& typed) {
        // Mission ids are stored in lower case, so "Story.Arcs.Adam.1" becomes
        // "story.arcs.adam.1". Empty text switches the mission off, and "start mission" then does
        // nothing.
        menu.setSwitch("devMission", isEmptyText(typed) ? Json(false) : Json(lowerCase(shownText(typed))));
      });
  for (std::size_t slot = 0; slot < kAgentRows.size(); ++slot) {
    const std::string label = kAgentRows[slot];
    addInputRow(
        menu, kStartMissionLevel, label,
        [&menu, slot] { return slotShown(menu.working().devTeam, slot); },
        [&menu, slot, label](const Json& typed) {
          std::optional<Json> team = teamAfter(menu.working().devTeam, slot, typed);
          if (!team) return DebugMenu::warnIgnored(label, typed);
          menu.working().devTeam = std::move(*team);
          if (menu.working().teamStored) storeTeam(menu);
        });
  }
  menu.addMenu(std::string(kStartMissionLevel), "start mission", std::nullopt,
               {.listener = [&menu] { startMission(menu); }});
}

void setCharacterMenu(DebugMenu& menu) {
  for (int rank = 1; rank <= kSkillRows; ++rank) {
    const std::string label = "set character skill " + std::to_string(rank) + " level";
    const auto index = static_cast<std::size_t>(rank - 1);
    addInputRow(
        menu, kCharacterLevel, label,
        [&menu, index] { return slotShown(menu.working().devTeamSkillLevel, index); },
        [&menu, index, label](const Json& typed) {
          Json& ranks = menu.working().devTeamSkillLevel;
          if (isEmptyText(typed)) {
            // Empty text in any of the three rows clears all the ranks, not just its own.
            ranks = Json();
          } else if (wholeNumber(typed)) {
            if (!ranks.is_array() || ranks.size() < kSkillRows) {
              // The switch takes the three ranks as one list, so the first rank typed fills the
              // others with 1: 5 typed in the second row gives [1, 5, 1].
              ranks = Json::array({kDefaultSkillRank, kDefaultSkillRank, kDefaultSkillRank});
            }
            ranks[index] = typed;
          } else {
            return DebugMenu::warnIgnored(label, typed);
          }
          menu.setSwitch("devTeamSkillLevel", ranks.is_array() ? ranks : Json(false));
        });
  }
  addInputRow(
      menu, kCharacterLevel, "set team level",
      [&menu] { return switchShown(menu.switches(), "devTeamLevel"); },
      [&menu](const Json& typed) {
        if (isEmptyText(typed)) return menu.setSwitch("devTeamLevel", false);
        if (!wholeNumber(typed)) return DebugMenu::warnIgnored("set team level", typed);
        menu.setSwitch("devTeamLevel", typed);
      });
  // In ascending hero id.
  std::array<int, C::CHARACTERS::HEROES::ALL.size()> heroes = C::CHARACTERS::HEROES::ALL;
  // Sorts a local copy, as the rows appear in the order they are added.
  std::ranges::sort(heroes);
  for (const int heroId : heroes) {
    // The child key must be built exactly as in addHeroLevel, or the row opens an empty level. The
    // name is translated while the tree is built, so a later change of language doesn't reach the
    // label.
    menu.addMenu(std::string(kCharacterLevel), "set status:" + L("FullName:" + std::to_string(heroId)),
                 kHeroLevelPrefix + std::to_string(heroId));
  }
  for (const int heroId : heroes) addHeroLevel(menu, heroId);
}

}  // namespace vostrel::dev
