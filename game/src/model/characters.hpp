#pragma once
// Building character records: levels from experience, the character and skill templates with
// their texts, and a record from a base (the template with the base's fields, stats for the
// level and the equipped items' bonuses set over it). Every call builds afresh from the game
// data; nothing is cached, so an update of the tables shows at the next call.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/character_record.hpp"
#include "data/game_tables.hpp"
#include "model/character_base.hpp"
#include "platform/json.hpp"

namespace vostrel {

struct LevelInfo {
  int level = 1;
  std::int64_t prevXp = 0;  // experience of the level reached (below the first step: xp)
  std::int64_t nextXp = 0;  // experience of the next level
  bool operator==(const LevelInfo&) const = default;
};

// The skill registry's static specs, which stand in for skills the "skills" table lacks.
class SkillRegistry {
 public:
  virtual ~SkillRegistry() = default;
  // The spec of that skill, or null when the registry has none.
  virtual const platform::Json* specOf(int skillId) const = 0;
};

// Developer builds' overrides of the agents and teams; all empty elsewhere.
struct DevTeamOptions {
  std::optional<int> teamLevel;                 // every record at this level, xp 0
  std::optional<std::vector<int>> skillLevels;  // laid over {0, 0, -1, -1, -1}
  std::optional<std::vector<int>> team;
  std::optional<std::vector<int>> ghostTeam;
};

struct CharacterBuilderUses {
  data::GameTables& tables;  // characters, items and xpTable
  // The "skills" table's entry of a skill, null when the table has none.
  std::function<platform::Json(int skillId)> skillTable;
  const SkillRegistry* registry = nullptr;  // none until the skills are registered
  // Shown for a template that is not released yet.
  std::function<void(const std::string&)> alert;
  DevTeamOptions dev{};
  std::function<DevTeamOptions()> devNow{};  // asked at each character built; none: dev
};

class CharacterBuilder {
 public:
  static constexpr std::string_view kUnreleasedAlert =
      "This Character is not available for use yet. CharacterId:";

  explicit CharacterBuilder(CharacterBuilderUses uses) : uses_(std::move(uses)) {}

  // Level 1 without experience. The cap is C::LEVELS::MAX or the table's end.
  LevelInfo getLevel(std::optional<std::int64_t> xp) const;
  // The template of that id (row 0 standing in for an unknown one), with its texts and skill
  // templates; an unreleased one is announced and used all the same.
  CharacterRecord getCharacterTemplate(int charId) const;
  // The skill's spec with its id, name and description key; when neither the table nor the
  // registry knows the id, the parent skill's id is tried. {} for no skill.
  SkillTemplate getSkillTemplate(int skillId,
                                 const SkillTemplate& parent = platform::Json::object()) const;
  // A record for play. Besides the base's fields, `level` (spawn specs: a level instead of
  // experience), `danger` and `playerId` are read from its other fields.
  CharacterRecord makeCharacter(const CharacterBase& base) const;

 private:
  std::int64_t xpStep(const data::XpTable& table, int level) const;

  CharacterBuilderUses uses_;
};

// Sum over the skills of (rank - 1) for each rank above 1.
int skillLevelOf(const std::array<int, CharacterBase::kSkillCount>& ranks);

// The base a record or a unit's info stands for: its charId, xp and sp (or those of its
// `stats`), skill ranks, slots, worn items and flags. A missing field is named as a failure.
std::variant<CharacterBase, std::string> characterToBase(const platform::Json& info);
CharacterBase characterToBase(const CharacterRecord& record);

}  // namespace vostrel
