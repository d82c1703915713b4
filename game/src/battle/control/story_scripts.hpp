#pragma once
// The mission's story scripts: at each moment of the battle the caller asks playStory, which
// walks the scripts in list order and plays the first that answers the query; when it is over
// the same query is asked again, so every script that answers plays in turn, once per battle.
// A script is a story bit, a message card, a talk bubble or an arrow, and may go on to fire a
// mission trigger or to the scripts of another story id. Each search keeps its own state, so a
// search started inside a script (a trigger's story, a chained story id) shares nothing with
// the one that plays it.
#include <memory>
#include <optional>
#include <string>

#include "battle/control/battle_presenter.hpp"
#include "battle/control/story_host.hpp"
#include "battle/units/mission_services.hpp"
#include "platform/json.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

class Character;

// The mission file's `story` list copied, with the stock start, complete and failure lines
// appended for each of those events that no script of the list answers.
platform::Json withStockScripts(const platform::Json& missionStory);

// Where the arrow over a unit points: above its screen position by 10 plus a fifth of the
// height of its touch area, the arrow itself half that height higher, with the spotlight's
// aperture growing with the unit's height.
struct ArrowOverUnit {
  CameraPoint point;
  double arrowLift = 0;
  double aperture = 0;
};
ArrowOverUnit arrowOverUnit(CameraPoint unitAt, double touchHeight);

class StoryScripts {
 public:
  static constexpr double kArrowDelayMs = 500;
  static constexpr double kCellOrPointAperture = 0.1;
  // The cell the camera zooms to for an arrow at a screen point.
  static constexpr Cell kScreenArrowCell{5, 3};
  static constexpr const char* kNoQuote = "...";

  StoryScripts(StoryHost& host, BattlePresenter& presenter);
  StoryScripts(const StoryScripts&) = delete;
  StoryScripts& operator=(const StoryScripts&) = delete;
  ~StoryScripts();

  // Plays every script that answers the query, one after another, then `onComplete` once
  // (at once when none answers).
  void playStory(const StoryQuery& query, Completion onComplete);
  // Plays the script of the entry at `index` with the speaker (may be none), then `done`.
  void playScript(Character* speaker, const StoryQuery& query, std::size_t index,
                  Completion done);

  // The speaker the script names, by the first of its rules that applies; may be none.
  Character* chooseSpeaker(const platform::Json& script, const StoryQuery& query) const;

 private:
  struct Search;
  void search(const std::shared_ptr<Search>& search);
  // The index of the first entry that answers, marked `_done`, with its speaker.
  std::optional<std::size_t> findEntry(const StoryQuery& query, Character*& speaker);

  void playArrow(Character* speaker, const platform::Json& script, Completion done);
  void playOther(Character* speaker, platform::Json script, Completion done);
  void continueScript(Character* speaker, const platform::Json& script, Completion done);
  // A random line of the template's quotes for the stock code; "" when it has none.
  std::string stockLine(int charId, const std::string& code);

  // Runs `task` after `ms` unless the scripts have been destroyed by then.
  void after(double ms, std::function<void()> task);

  StoryHost& host_;
  BattlePresenter& presenter_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vostrel::battle
