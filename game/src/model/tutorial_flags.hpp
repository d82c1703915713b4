#pragma once
// The tutorial flags: which one-time explanations the player has seen, by names of the form
// group ":" topic [":" two-digit step] ("agency:rankup:03", "intro:done"). The flags are a
// working copy of the player record's stats.tutorial; the flags changed since the last sync
// are kept apart (unsent) until the server has them. A flag is never cleared by the game.
#include <string>
#include <string_view>

#include "model/save_state.hpp"
#include "platform/json.hpp"
#include "services/analytics.hpp"

namespace vostrel {

// The achievement rule a first-seen tutorial may unlock; the achievements fill it in.
class TutorialAchievementRule {
 public:
  virtual ~TutorialAchievementRule() = default;
  virtual void unlockTutorialAchievement(const std::string& name) = 0;
};

class TutorialFlags final : public SaveStatePart {
 public:
  explicit TutorialFlags(dorvex::Analytics& analytics) : analytics_(analytics) {}
  TutorialFlags(const TutorialFlags&) = delete;
  TutorialFlags& operator=(const TutorialFlags&) = delete;

  void setAchievementRule(TutorialAchievementRule* rule) { rule_ = rule; }

  // The flag; one never read is stored with `fallback` first, as a value and not a change.
  bool getTutorial(std::string_view name, bool fallback = true);
  // A value other than the stored one is stored and becomes an unsent change.
  void setTutorial(std::string_view name, bool value);
  // True while the flag is unset or false.
  bool needsTutorial(std::string_view name) { return !getTutorial(name, false); }
  // True the first time for a name: the explanation is then shown, logged to analytics
  // ("tutorial:" name) and may unlock an achievement. False ever after, doing nothing.
  bool doOnceTutorial(const std::string& name);
  // The flag is set, read without storing anything.
  bool isSet(std::string_view name) const;

  // The flags become the server's (a player record's stats.tutorial), the unsent changes laid
  // over them: a change made while a sync was under way is not in its reply, and must not
  // read as unseen.
  void replaceFrom(const platform::Json& serverFlags);
  // Writes the unsent changes into the record's stats.tutorial (when it has stats), the
  // changed value winning, and takes the result as the flags.
  void commitInto(platform::Json& record);

  // The server took `sent`: each unsent change still equal to what was sent is no longer
  // unsent; one made again since stays.
  void forgetSent(const platform::Json& sent);

  void restore(const platform::Json& state);
  bool ownsField(SaveField field) const override;
  platform::Json saveField(SaveField field) const override;

  const platform::Json& flags() const { return flags_; }
  const platform::Json& unsent() const { return unsent_; }

 private:
  dorvex::Analytics& analytics_;
  TutorialAchievementRule* rule_ = nullptr;
  platform::Json flags_ = platform::Json::object();
  platform::Json unsent_ = platform::Json::object();
};

}  // namespace vostrel
