#pragma once
// The save-state fields whose owners the game does not have yet: the mission state, the
// achievements and daily challenges with their unsent changes, the unsent mission progress and
// store purchases, the messages and the found tape. Each is kept as it was restored and written back unchanged, so
// a save loses none of them; its owner takes it over when it comes. The mailbox
// (model/mailbox.hpp) keeps its list here.
//
// A restored value is taken as it stands, even of another shape than its owner will want:
// checking it is the owner's business.
#include <array>
#include <string_view>

#include "model/save_state.hpp"
#include "platform/json.hpp"

namespace vostrel {

class KeptSaveFields final : public SaveStatePart {
 public:
  static constexpr std::array kFields = {
      SaveField::MissionState,    SaveField::Achievements,         SaveField::DirtyAchievements,
      SaveField::DailyChallenges, SaveField::DirtyDailyChallenges, SaveField::DirtyProgress,
      SaveField::DirtyUnconsumed, SaveField::Messages,             SaveField::FoundTape,
  };

  // Takes each kept field of a stored record as it stands; a field it lacks starts empty (a
  // map or a list) or absent.
  // `dropMission`: a battle saved by another client version is not resumed.
  void restore(const platform::Json& state, bool dropMission);

  bool ownsField(SaveField field) const override;
  platform::Json saveField(SaveField field) const override { return get(field); }

  // Null when absent, and for a field not kept here.
  const platform::Json& get(SaveField field) const;
  void set(SaveField field, platform::Json value);

  // The unsent progress record of a mission, or null.
  const platform::Json& unsentProgress(std::string_view sid) const;

 private:
  std::array<platform::Json, kSaveFieldCount> values_{};
};

}  // namespace vostrel
