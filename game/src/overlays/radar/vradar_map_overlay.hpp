#pragma once
// "gpsUpdate", the V-Radar map: a position (the player's own, or an ally's H.Q. given as
// {lat, lng}) on the map, the weather there brought up to date, the places around it asked of
// the game server and turned into encounters (outbreaks, traders and rival agencies). A brief
// names the selected encounter; the go control leads into the mission preparation or the
// shop, both of which come back here to a new search. In own mode the agency's H.Q. can move
// to the position, and the first visit runs a tour of the controls.
//
// The map is the Game's GPS map. Where there is no native map view (the developer build's
// simulator) the same steps run on nothing visible and their completions still run.
//
// While a position or search update runs (and from the end of creation, the tour included)
// `isOpening` holds the close back; the refresh and next-target controls wait meanwhile, so
// no second update starts beside the first. A timer or reply that arrives after closing finds
// the open flag clear and does nothing.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/local_conditions.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "overlays/radar/position_step.hpp"
#include "overlays/radar/radar_camera.hpp"
#include "overlays/radar/radar_tour.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "ui/animations.hpp"
#include "ui/touchable.hpp"

namespace vostrel::overlays {

inline constexpr const char* kVRadarMapName = "gpsUpdate";

struct VRadarMapUses {
  OverlayContext context;
  bool android = false;  // no camera control there
};

class VRadarMapOverlay : public Overlay {
 public:
  static constexpr double kMapWidth = 300;
  static constexpr double kMapHeight = 232;
  static constexpr double kMapScale = 0.6667;
  static constexpr double kMapOpenFromScale = 0.1;
  static constexpr double kMapClosedScale = 0.001;
  static constexpr double kMapMoveMs = 250;
  static constexpr double kMapFadeMs = 300;
  static constexpr double kBriefFadeMs = 300;
  static constexpr double kBriefCycleMs = 3000;
  static constexpr double kRetryMs = 2000;
  static constexpr double kFixSettleMs = 200;
  static constexpr double kSecondCentreMs = 1500;
  static constexpr double kRefreshTurnMs = 1500;
  static constexpr double kSpinnerScale = 0.35;
  static constexpr double kSameAgencyDegrees = 0.005;

  static constexpr const char* kRetryQuestion = "Could not update position, please try again";
  static constexpr const char* kSearchFailedText =
      "Can't update locations now, please try again later";
  static constexpr const char* kSafeAreaText =
      "Good job! Looks like the area is safe at this time, but don't forget to check later for "
      "more threats";
  static constexpr const char* kAlreadyHereText = "Your Agency is already located in %(city)s";
  static constexpr const char* kRelocateQuestion = "Relocate Agency to %(city)s, %(region)s";
  static constexpr const char* kRelocateFailedText =
      "Error: Can't relocate at this time please try again later";
  // As the game has always spelt it.
  static constexpr const char* kRelocatedText = "Your Agency has been reloacted to %(city)s";
  static constexpr const char* kGpsOffCard = "tutorialGPSisOff";
  static constexpr const char* kShuttersShield = "shutters";
  static constexpr const char* kNoCode = "CODE: -";
  static constexpr const char* kCode = "CODE:";
  static constexpr const char* kNoBrief = "----";

  struct Controls {
    platform::Ref<platform::Image> go, camera, relocate, next, refresh;
  };
  struct Brief {
    platform::Ref<platform::Group> group;
    platform::Ref<platform::Text> placeLine, detailLine, code, classLabel;
  };

  explicit VRadarMapOverlay(VRadarMapUses uses);

  // --- what the player sees and the state of this opening ---
  bool visitMode() const { return visit_; }
  const std::vector<platform::Json>& encounters() const { return encounters_; }
  bool searched() const { return searched_; }
  std::optional<std::size_t> briefedIndex() const { return briefed_; }
  const platform::Json* briefed() const;
  bool briefReady() const { return ready_; }
  int failures() const { return failures_.count(); }
  bool isOpen() const { return open_; }
  bool mapOpen() const { return mapOpen_; }
  bool tourRunning() const { return touring_; }
  const GeoPosition& currentPosition() const { return current_; }
  const Controls& controls() const { return controls_; }
  const Brief& brief() const { return brief_; }
  const std::string& goColour() const { return goColour_; }

  // --- scene operations ---
  // Briefs the next targetable encounter, wrapping round.
  void getNextEntry();
  // Briefs an encounter of the list (a tapped pin).
  void updateBrief(std::size_t index);
  // The go control: into the briefed encounter, once its brief has faded in.
  void enterMission();
  void cleanUp() override;
  void onPause() override {}
  void onUnpause() override { closeCamera(); }

  // The camera view in the map area's place (radar_camera_mode.cpp). The eye control opens
  // it, then enlarges it to the full screen, then closes it.
  static constexpr const char* kNoTargetsText = "no targets to track";
  static constexpr double kEnterDelayMs = 500;
  static constexpr double kBackdropInMs = 200, kBackdropOutMs = 400;
  void openCamera();
  void openFullCamera();
  // Stops every sensor listener; an open view shrinks away.
  void closeCamera();
  // Hands the last fix to the open view again (after stepping to another encounter).
  void updateCamera();
  const RadarCamera* camera() const { return camera_.get(); }
  bool fullCamera() const { return fullCamera_; }
  const platform::Group* cameraBackdrop() const { return cameraBackdrop_.get(); }

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onExit() override;

 private:
  platform::Json& params() const;
  ui::Ui& ui() const { return uses_.context.ui; }
  platform::Point mapCentre() const;  // in the window's coordinates
  std::optional<GeoPosition> searchedPosition() const;

  // vradar_map_layout.cpp
  void buildMapArea();
  void buildBrief();
  void buildControls();
  platform::Image& addControl(const char* icon, platform::Point at,
                              void (VRadarMapOverlay::*tap)(), bool flicker = true);
  platform::Point controlPoint(TourTarget target) const;

  // vradar_map_overlay.cpp: opening and the position step
  void startTour();
  void showMap();
  void updatePosition(const std::optional<GeoAnswer>& answer);
  void requestFix();
  void failedFix(const GeoAnswer& answer);
  void giveUp(bool withError);
  void goodFix(const GeoPosition& position);
  void search(const GeoPosition& position);
  void searched(const GeoPosition& position, const std::string& err, const platform::Json& reply);
  void closeAfterFailure();
  void centreOn(const GeoPosition& position, bool animated);
  void fadeInMap();

  // vradar_map_view.cpp: the map's shutters, the brief, the controls
  void openMap(std::function<void()> then);
  void closeMap(std::function<void()> then);
  void placePins();
  void showBrief(std::size_t index, int serial);
  void refresh();
  void relocate();
  void askToRelocate();
  // radar_camera_mode.cpp
  void cameraTapped();
  void enterFromCamera();

  VRadarMapUses uses_;
  bool visit_ = false;
  bool open_ = false;
  bool touring_ = false;
  bool mapOpen_ = false;
  bool searched_ = false;
  bool entering_ = false;
  bool ready_ = false;
  int briefSerial_ = 0;
  std::vector<platform::Json> encounters_;
  std::optional<std::size_t> briefed_;
  std::optional<std::string> searchStamp_;
  GeoPosition current_;
  PositionFailures failures_;
  std::string goColour_;
  ui::StopFunction stopAlternation_;

  platform::Ref<platform::Group> mapArea_;
  platform::Ref<platform::Rect> leftShutter_, rightShutter_;
  Controls controls_;
  Brief brief_;
  std::vector<ui::Touchable> touches_;

  std::unique_ptr<RadarCamera> camera_;
  bool fullCamera_ = false;
  platform::Ref<platform::Group> cameraBackdrop_;
  std::optional<platform::device::LocationFix> lastFix_;  // outlives the views
};

void registerVRadarMap(nav::ScreenRegistry& screens, const VRadarMapUses& uses);

}  // namespace vostrel::overlays
