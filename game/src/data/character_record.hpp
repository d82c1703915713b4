#pragma once
// A character as the screens and the battle read it, built for play from its base record and
// its template (the Game's makeCharacter): the template with the record's fields set over it.
// It lies this low so that the effects library can show a speaker without knowing the Game.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/character_template.hpp"
#include "data/item_record.hpp"
#include "platform/json.hpp"

namespace vostrel {

struct CharacterQuotes {
  std::array<std::string, 3> choose;
  std::array<std::string, 3> start;
  std::array<std::string, 3> win;
  std::array<std::string, 2> fail;
};

// A skill's spec with `id`, `name` and `description` (and, on a record, `rank` and
// `descriptionRaw`) added; an empty object stands for no skill.
using SkillTemplate = platform::Json;

struct SkillInfo {
  std::array<SkillTemplate, 5> skills{};
  SkillTemplate leader = platform::Json::object();
  SkillTemplate moveAbility = platform::Json::object();
  SkillTemplate focusAbility = platform::Json::object();
  SkillTemplate assistAbility = platform::Json::object();
  SkillTemplate reactiveAbility = platform::Json::object();
  SkillTemplate defaultAbility = platform::Json::object();
};

// The bonuses equipped items give; all 0 and both lists empty without items.
struct ItemBonuses {
  double movementBonus = 0;
  double rangeBonus = 0;
  double attackBonus = 0;
  double defenseBonus = 0;
  double speedBonus = 0;
  double healthBonus = 0;
  double supportRangeBonus = 0;
  double minigameTimeBonus = 0;
  double lethalBonus = 0;
  double piercingBonus = 0;
  double accuracyBonus = 0;
  double coverRatioBonus = 0;
  std::vector<int> boostBonuses;
  std::vector<int> boostPenalties;
};

struct CharacterRecord : data::CharacterTemplate {
  // Texts of the template (the character's own id, or its parent's for the quotes).
  std::string name;  // the text of "Name:" and the id
  std::string fullName;
  std::string description;
  std::string headAbility;
  std::string headDescription;
  CharacterQuotes quotes;
  SkillInfo skillInfo;

  int visualId = 0;  // the alternate form's id while one is active, else charId
  std::optional<int> alterCharId;
  int alterSet = 0;
  std::vector<int> alterList;
  int level = 1;
  std::int64_t prevXp = 0;  // experience of the level reached
  std::int64_t nextXp = 0;  // experience of the next level; 0 at the top
  std::int64_t xp = 0;
  std::optional<std::int64_t> playerId;  // another player's agent
  std::int64_t sp = 0;
  std::array<int, 5> skillRanks{};
  int skillLevel = 0;
  int slots = 0;
  int maxSlots = 2;
  int openSlots = 0;
  // The stats at the record's level; they hide the template's {min, max} ranges of the same
  // names, which stay reachable as data::CharacterTemplate::attack and so on.
  double attack = 0;
  double defense = 0;
  double speed = 0;
  double health = 0;
  std::vector<ItemRecord> items;
  ItemBonuses bonuses;
  bool isGuest = false;
  bool isLocked = false;
  platform::Json skillUseTable = platform::Json::object();
  std::optional<int> id;  // the team slot, from 0; set by the team builders only
};

}  // namespace vostrel
