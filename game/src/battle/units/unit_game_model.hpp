#pragma once
// What a battle unit asks of the game model: a character's template, the character record a
// token spec makes, and a hero's record rebuilt at the end of a battle.
#include <optional>
#include <string>
#include <vector>

#include "battle/units/token_spec.hpp"
#include "battle/units/unit_records.hpp"
#include "data/character_record.hpp"
#include "data/character_template.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

// The character record the model builds from a spec: the level from `xp` (else the spec's
// level), the core stats scaled to it between the template's bounds, the items and the rest.
struct UnitRecord {
  int id = 0;
  int charId = 0;
  int visualId = 0;
  std::optional<int> alterCharId;
  platform::Json alterList = platform::Json::array();
  int alterSet = 0;
  std::optional<int> playerId;
  std::string name;
  std::vector<UnitItem> items;
  int slots = 0;
  int openSlots = 0;
  int xpBase = 0;
  int xp = 0;
  int sp = 0;
  int level = 1;
  std::optional<int> team;
  int supportRange = 2;
  int movement = 1;
  int range = 1;
  bool ranged = false;
  double minigameTime = 5;
  int lethal = 60;
  int piercing = 0;
  int coverRatio = 50;
  int accuracy = 100;
  std::optional<int> danger;
  double height = 1;
  double health = 1, attack = 1, defense = 1, speed = 1;
  std::optional<std::string> damageKind;
  std::optional<int> clearance;
  std::optional<int> boost;
  int aiId = 0;
  double scale = 1;
  platform::Json skillInfo = platform::Json::object();
};

// A hero's state handed back to the game: the rebuilt record and the battle's flags.
struct UnitCharacterInfo {
  UnitRecord record;
  bool isKO = false;  // knocked out and not Immortal
  bool isGuest = false;
  bool locked = false;
};

class UnitGameModel {
 public:
  virtual ~UnitGameModel() = default;
  // The row of that id, or the fallback row 0.
  virtual data::CharacterTemplate getCharacterTemplate(int charId) const = 0;
  // The stock lines of that template, for the story scripts; a line the texts lack is empty.
  // A model without texts has none.
  virtual CharacterQuotes getQuotes(int /*charId*/) const { return {}; }
  virtual UnitRecord makeRecord(const TokenSpec& spec) const = 0;
  // The record rebuilt from a hero's storable base; the spec carries xp, sp, skill ranks and
  // slots (the unit checks before asking).
  virtual UnitRecord rebuildRecord(const TokenSpec& spec) const = 0;
  // The item's template record; an empty record for an unknown id.
  virtual platform::Json getItemTemplate(int itemId) const = 0;
  // A hero moved an enemy onto a hole or a fire: a step of that daily challenge
  // (C::BOARD_EFFECTS::KINDS::HOLE or FIRE).
  virtual void unlockInteractionEnemyDailyChallenge(int boardEffectKind) = 0;
  // A kill in an explosion's splash: a step of that daily challenge.
  virtual void unlockKillInExplosionDailyChallenge() = 0;

  // The row of the game data's "skillOverrides" for the skill; null when it has none.
  virtual platform::Json skillOverride(int skillId) const = 0;
  // The skill's template (id, name, description and its spec fields); null when it has none.
  virtual platform::Json getSkillTemplate(int skillId) const = 0;
  // The running mission is a friendly match (it gives no experience).
  virtual bool isFriendlyMatch() const = 0;
  virtual void logAnalytics(const std::string& event) = 0;
  // Developer builds show alerts where others only log.
  virtual bool isDeveloperBuild() const = 0;
};

}  // namespace vostrel::battle
