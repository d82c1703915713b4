#pragma once
// The boost spheres on the field: each sphere's picture and kind icon as they come in 250 ms
// after entry, pulse and (for an intoxicated hero) sway; what a taken sphere shows (effect 47,
// its icon in the order strip, the "+" score, the pop and the fading tint); and which pictures
// lie under a finger.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "overlays/battle/minigame/path_hits.hpp"
#include "overlays/battle/minigame/play_events.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

class MinigameOverlay;

// One sphere as drawn, by the index the play gives it.
struct SphereShown {
  // At the sphere's place; an intoxicated hero's sways it (a fast swing) and `sway` inside it
  // (a slow one), so the two swings add up.
  platform::Ref<platform::Group> group{};
  platform::Ref<platform::Group> sway{};
  platform::Ref<platform::Image> sphere{};  // "boost-sphere", tinted
  platform::Ref<platform::Image> mark{};    // the kind icon (hidden beneath for a blind hero)
  platform::Ref<platform::Image> blind{};   // the grey "boost-blind-white"; null unless blind
};

class SphereLook {
 public:
  explicit SphereLook(MinigameOverlay& overlay) : overlay_(overlay) {}

  // Every sphere of the play at its record's place, in the field's sphere layer (step 4 and 5
  // of the spheres); the view starts its fades, pulses and sways.
  void build();
  bool shown() const { return !shown_.empty(); }

  // The spheres not yet taken whose picture covers (x, y), as a touch lands on or moves over it.
  std::vector<std::size_t> under(double x, double y) const;
  // Where sphere `index`'s picture stands now; nothing before build() or once it has gone.
  std::optional<FieldPoint> placeOf(std::size_t index) const;

  // A taken sphere: effect 47, the order strip's icon, the three "+" texts, the sphere's
  // transitions stopped, the icon's pop (the real kind for a blind hero), the tint's fade.
  void taken(const SphereTaken& taken);
  // The failure's end: every sphere, its tint and its icon turn greyMid, the sphere at 0.5.
  void greyAll();

  // --- what tests read
  const std::vector<SphereShown>& spheres() const { return shown_; }
  const std::vector<platform::Ref<platform::Image>>& orderStrip() const { return strip_; }
  platform::Group* stripGroup() const { return stripGroup_.get(); }
  // The "+" scores, three texts a taken sphere: black, white and the kind's colour.
  const std::vector<platform::Ref<platform::Text>>& scores() const { return scores_; }

 private:
  SphereShown show(platform::Group& layer, FieldPoint at, int kind, bool blind);
  void swayAround(const SphereShown& shown);
  void stripIcon(const SphereTaken& taken);
  void showScore(const SphereTaken& taken);
  void settle(const SphereShown& shown, int kind);
  // The kind's sphere tint (boostRed, boostBlue, boostPink, boostYellow).
  static std::uint32_t sphereColour(int kind);

  MinigameOverlay& overlay_;
  std::vector<SphereShown> shown_;
  platform::Ref<platform::Group> stripGroup_;
  std::vector<platform::Ref<platform::Image>> strip_;
  std::vector<platform::Ref<platform::Text>> scores_;
};

}  // namespace vostrel::overlays
