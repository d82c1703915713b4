#pragma once
// "agencyInfo": another agency's profile, built from the public record it is opened with
// (`player`). The ghost team with its rating, then by alliance: for an ally a visit of its
// H.Q. on the radar map, a friendly match against its ghost team, mail and the end of the
// alliance; for any other agency an ally request. An information panel shows the sections'
// ranks and where the H.Q. stands. Within a mission the visit, the match and the way to the
// Command Center do nothing. The record is shown as it came: no request refreshes it.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "overlays/allies/ally_records.hpp"
#include "overlays/allies/ally_screens.hpp"
#include "overlays/frame/base.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

enum class ProfileRow { Visit, Match, Mail, Request, Panel, Remove };

class AgencyProfileOverlay : public Overlay {
 public:
  static constexpr const char* kBossTitle = "Boss:";
  static constexpr const char* kAgentIdText = "Agent Id: %(playerId)d";
  static constexpr const char* kRatingText = "GHOST TEAM\nRating: %(rating)d";
  static constexpr const char* kVisitText = "Visit H.Q.";
  static constexpr const char* kMatchText = "Friendly Match (VS)";
  static constexpr const char* kMailText = "Send Mail";
  static constexpr const char* kRequestText = "Ally Request";
  static constexpr const char* kRemoveText = "Remove Ally";
  static constexpr const char* kNoPositionText = "H.Q. location cannot be determined at this time";
  static constexpr const char* kNoSlotText = "Can't form more alliances, upgrade your for more allies";
  static constexpr const char* kRequestQuestion =
      "Are you sure you want to send an ally request to %(name)";
  static constexpr const char* kSendChoice = "Send";
  static constexpr const char* kCancelChoice = "Cancel";
  static constexpr const char* kRequestFailedText = "Sorry, can't send request at this time";
  static constexpr const char* kRequestSentText = "Ally Request Sent";
  static constexpr const char* kRemoveQuestion = "Are you sure you want to terminate this alliance?";
  static constexpr const char* kRemovedText = "Ally Removed";
  static constexpr const char* kRanksText =
      "Trainer Rank: %(trainer)d\nShed    Rank: %(shed)d\nGarage  Rank: %(garage)d\n"
      "Lounge  Rank: %(lounge)d\nComm.C. Rank: %(allies)d";
  static constexpr const char* kPlaceText = "Country: %(country)s\nRegion: %(region)s\nCity: %(city)s";

  explicit AgencyProfileOverlay(AllyScreensUses uses);

  // The record as shown, its location made whole.
  const platform::Json& player() const { return player_; }
  bool withinMission() const { return withinMission_; }
  bool allied() const { return allied_; }
  // The ghost team's portraits, left to right.
  const std::vector<platform::Ref<platform::Group>>& ghostPortraits() const { return portraits_; }
  platform::Text* ratingLabel() const { return rating_.get(); }
  // The row, or null when this profile has none of that kind.
  platform::Group* row(ProfileRow which) const { return rows_[index(which)].get(); }
  platform::Text* rowLabel(ProfileRow which) const { return labels_[index(which)].get(); }
  platform::DisplayObject* rowIcon(ProfileRow which) const { return icons_[index(which)].get(); }

  // The friendly match's record before extendMissionData; nothing without a stage.
  std::optional<platform::Json> friendlyMatch() const;

 protected:
  void onCreate(const platform::SceneParams& params) override;

 private:
  static constexpr std::size_t kRowKinds = 6;
  static constexpr std::size_t index(ProfileRow which) { return static_cast<std::size_t>(which); }

  void buildBackdrop();
  void buildGhostTeam();
  void buildActionRows();
  void actionRow(ProfileRow which, std::size_t slot, const char* text, const char* icon,
                 bool paleText, bool paleIcon, std::function<void()> onTap);
  void buildPanel(std::size_t slot);

  void visit();
  void playFriendlyMatch();
  void askAlliance();
  // "user" `action` about this agency; `accepted` once the server took it, else its alert.
  void askAboutThisAgency(const char* action, std::function<void()> accepted);
  void sendRequest();
  void askRemoval();
  void remove();
  void tapPlace();

  AllyScreensUses uses_;
  platform::Json player_ = platform::Json::object();
  bool withinMission_ = false;
  bool allied_ = false;
  std::vector<platform::Ref<platform::Group>> portraits_;
  platform::Ref<platform::Text> rating_;
  std::array<platform::Ref<platform::Group>, kRowKinds> rows_{};
  std::array<platform::Ref<platform::Text>, kRowKinds> labels_{};
  std::array<platform::Ref<platform::DisplayObject>, kRowKinds> icons_{};
  platform::Ref<platform::Text> placeText_;
  platform::Lifetime lifetime_;  // answers and dialogs that end after the visit do nothing
};

}  // namespace vostrel::overlays
