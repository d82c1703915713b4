#pragma once
// The battle units' view of the running game: character and skill templates from the game
// data, records built from a token spec (a hero's from its stored base), item templates,
// per-skill overrides, the mission's friendly-match flag, analytics and the daily challenges.
// Records are built by a character builder over the game's tables that also knows the battle's
// skill registry, so that skills the "skills" table lacks (the monsters' attacks, the
// abilities) still get their templates.
#include <functional>
#include <string>

#include "battle/units/unit_game_model.hpp"
#include "model/character_base.hpp"
#include "model/characters.hpp"
#include "model/game.hpp"

namespace vostrel::scenes {

struct GameUnitModelUses {
  Game& game;
  const SkillRegistry* registry = nullptr;  // the battle's skills; none: the table alone
  // Shown for a character template that is not released yet.
  std::function<void(const std::string&)> alert{};
  bool developerBuild = false;  // the build info's: such builds alert where others only log
};

class GameUnitModel final : public battle::UnitGameModel {
 public:
  explicit GameUnitModel(GameUnitModelUses uses);

  data::CharacterTemplate getCharacterTemplate(int charId) const override;
  CharacterQuotes getQuotes(int charId) const override;
  battle::UnitRecord makeRecord(const battle::TokenSpec& spec) const override;
  battle::UnitRecord rebuildRecord(const battle::TokenSpec& spec) const override;
  platform::Json getItemTemplate(int itemId) const override;
  void unlockInteractionEnemyDailyChallenge(int boardEffectKind) override {
    game_.challenge().unlockInteractionEnemyDailyChallenge(boardEffectKind);
  }
  void unlockKillInExplosionDailyChallenge() override {
    game_.challenge().unlockKillInExplosionDailyChallenge();
  }
  platform::Json skillOverride(int skillId) const override;
  platform::Json getSkillTemplate(int skillId) const override;
  bool isFriendlyMatch() const override;
  void logAnalytics(const std::string& event) override { game_.logAnalytics(event); }
  bool isDeveloperBuild() const override { return developerBuild_; }

 private:
  Game& game_;
  bool developerBuild_;
  CharacterBuilder builder_;
};

// The storable base a token spec stands for: its character id, experience, skill points, skill
// ranks, bought slots, worn items (the spec's `items`) and flags.
CharacterBase baseOfSpec(const battle::TokenSpec& spec);
// The unit's record of a character record built for play.
battle::UnitRecord unitRecordOf(const CharacterRecord& record);
// The quotes with every line the text table lacks (it reads as its own key) emptied.
CharacterQuotes spokenQuotes(CharacterQuotes quotes);
// An item record as the units read it: its bonus fields, boosts, texts and abilities.
platform::Json itemFields(const ItemRecord& item);

}  // namespace vostrel::scenes
