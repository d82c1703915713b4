#pragma once
// The sheet's pictures: the backdrop (the hero's portrait large behind everything, the grunge,
// the darkening and the banner band) and the hero (the full-length picture with its shadow
// copy, the ground shadow and the boost ring). A touch on the picture shows the tutorial card
// of the hero's story line, in every mode.
#include <string>

#include "data/character_record.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/geometry.hpp"
#include "ui/touchable.hpp"

namespace vostrel::overlays {

struct SheetContext;

// "shopMission" and the hero's id over ten: 60 gives "shopMission6"; a quotient that is not
// whole keeps its fraction ("shopMission6.5"), and the loader falls back to the default card.
std::string storyCardName(int charId);
// The boost ring's icon, "boost-attack" and so on.
std::string boostRingName(const CharacterRecord& hero);

class SheetPictures {
 public:
  static constexpr double kFadeInMs = 1000;
  static constexpr double kPortraitRise = 100;
  static constexpr double kShadowDrop = 70, kPictureDrop = 60;
  static constexpr double kHeightLift = 220, kTallHeightLift = 150;
  static constexpr double kTallScale = 0.8;
  static constexpr double kBannerHeight = 200;

  explicit SheetPictures(SheetContext& sheet) : sheet_(sheet) {}

  void buildBackdrop(platform::Group& into);
  // The picture, its shadows and the ring; the ring's centre is kept for the alter button.
  void buildHero(platform::Group& into);

  platform::Image* picture() const { return picture_.get(); }
  platform::Image* ring() const { return ring_.get(); }
  platform::Point ringCentre() const { return ringCentre_; }

 private:
  void showStoryCard();

  SheetContext& sheet_;
  platform::Ref<platform::Image> picture_;
  platform::Ref<platform::Image> ring_;
  platform::Point ringCentre_{};
  ui::Touchable pictureTouch_;
};

}  // namespace vostrel::overlays
