#pragma once
// What the story scripts ask of the battle scene: the scripts it keeps, the random streams,
// the weather filter, the roster, the idle zoom, the camera, the HUD and the mission triggers.
// The names are the scene's own, so the scene implements it directly; tests drive the scripts
// through a fake. Every call that takes a completion calls it exactly once.
#include <functional>

#include "battle/units/mission_services.hpp"
#include "core/grid_geometry.hpp"
#include "core/random.hpp"
#include "data/character_record.hpp"
#include "platform/json.hpp"
#include "platform/timer.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

class Character;

class StoryHost {
 public:
  virtual ~StoryHost() = default;

  // The mission's scripts with the stock ones appended, each marked `_done` once played.
  virtual platform::Json& storyScripts() = 0;
  // Developer builds with the build switch `skipStory`.
  virtual bool skipStory() const = 0;
  virtual void hideAds() = 0;
  // A script's `ratio` is drawn from the rules stream (a script can fire a trigger); the stock
  // quote from the cosmetic one.
  virtual Random& rules() = 0;
  virtual Random& cosmetic() = 0;
  // True when the record is absent, names no facet, or every facet holds for the battle.
  virtual bool doWeatherConditionsMatch(const platform::Json& conditions) const = 0;

  // --- the roster; every look-up may give nothing, and may give a fallen unit
  virtual Character* getGuestTeamMember() const = 0;
  // The unit of the index-th occupied team slot; past the last, the last team member.
  virtual Character* getTeamMemberByIndex(int index) const = 0;
  virtual Character* getCharacter(int id) const = 0;
  virtual Character* getCharacterByCharId(int charId) const = 0;
  // The unit whose turn runs.
  virtual Character* currentCharacter() const = 0;
  // The quotes of a story template's charId.
  virtual CharacterQuotes getQuotes(int charId) const = 0;

  // --- presentation the scene owns
  // The idle hint's zoom timer, stopped while a script plays.
  virtual void stopZoomTimer() = 0;
  virtual void restartZoomTimer() = 0;
  virtual void zoomIn(Cell cell, Completion done) = 0;
  virtual void zoomOut(Completion done) = 0;
  virtual void showUI() = 0;

  // Fires the mission trigger with the speaker (or none); `done` when the trigger is done.
  virtual void activateTrigger(int triggerId, Character* character, Completion done) = 0;

  // --- work owned by the battle: nothing runs after the scene's exit
  virtual platform::TimerHandle startTimer(double ms, std::function<void()> task) = 0;
};

}  // namespace vostrel::battle
