/*
 * Keeps two maps in step: the flags that reads answer from, and the changes still to be sent. A
 * change goes into both; a server copy replaces only the first, with the second laid over it.
 * Entries leave the unsent map through forgetSent, not through a merge, so a failed sync loses
 * nothing.
 */
#include "model/tutorial_flags.hpp"

#include "model/unsent_changes.hpp"

namespace vostrel {
namespace {

using platform::Json;

// A flag counts as set as any value but false and null would in the record's own terms.
bool truthy(const Json& value) { return !value.is_null() && value != false; }

Json objectOr(const Json& value) { return value.is_object() ? value : Json::object(); }

void layOver(Json& flags, const Json& changes) {
  for (const auto& [name, value] : changes.items()) flags[name] = value;
}

}  // namespace

// The first reader's fallback sticks: after a read with true, needsTutorial for that name is
// false.
bool TutorialFlags::getTutorial(std::string_view name, bool fallback) {
  const std::string key(name);
  const auto it = flags_.find(key);
  if (it != flags_.end()) return truthy(*it);
  flags_[key] = fallback;
  return fallback;
}

void TutorialFlags::setTutorial(std::string_view name, bool value) {
  const std::string key(name);
  const auto it = flags_.find(key);
  // An equal value must not become unsent, or it would be sent again for nothing.
  if (it != flags_.end() && *it == value) return;
  flags_[key] = value;
  unsent_[key] = value;
}

bool TutorialFlags::doOnceTutorial(const std::string& name) {
  if (!needsTutorial(name)) return false;
  analytics_.logDesign("tutorial:" + name);
  // Set before the rule is called, so a rule that asks about the same name already finds it seen.
  setTutorial(name, true);
  if (rule_) rule_->unlockTutorialAchievement(name);
  return true;
}

bool TutorialFlags::isSet(std::string_view name) const {
  const auto it = flags_.find(std::string(name));
  return it != flags_.end() && truthy(*it);
}

void TutorialFlags::replaceFrom(const Json& serverFlags) {
  flags_ = objectOr(serverFlags);
  layOver(flags_, unsent_);
}

void TutorialFlags::forgetSent(const Json& sent) { removeSent(unsent_, sent); }

void TutorialFlags::commitInto(Json& record) {
  // Without a record or its stats, neither the record nor the flags change.
  if (!record.is_object()) return;
  const auto stats = record.find("stats");
  if (stats == record.end() || !stats->is_object()) return;
  Json merged = objectOr(stats->value("tutorial", Json()));
  layOver(merged, unsent_);
  (*stats)["tutorial"] = merged;
  // Moved only after the record has its copy.
  flags_ = std::move(merged);
}

void TutorialFlags::restore(const Json& state) {
  flags_ = objectOr(savedField(state, SaveField::Tutorial));
  unsent_ = objectOr(savedField(state, SaveField::DirtyTutorial));
}

bool TutorialFlags::ownsField(SaveField field) const {
  return field == SaveField::Tutorial || field == SaveField::DirtyTutorial;
}

Json TutorialFlags::saveField(SaveField field) const {
  if (field == SaveField::Tutorial) return flags_;
  if (field == SaveField::DirtyTutorial) return unsent_;
  return Json();
}

}  // namespace vostrel
