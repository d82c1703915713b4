/*
 * Builds the four tilted slots once, in the constructor, and afterwards only reports on them. The
 * band group alone carries the turn and the centre; each slot is a group inside it and places its
 * parts around its own centre, so the layout stays upright arithmetic. The portrait id chosen for
 * a slot also decides whether it blinks, and the outcome is kept per slot for the query methods.
 */
#include "overlays/team_confirm/team_slots.hpp"

#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;
using platform::Property;

constexpr double kBandTurn = -10;
constexpr platform::Point kBandCentre{240, 158};
constexpr double kSlotSize = 64;
constexpr double kLeaderScale = 1.5;
// Slot centres along the band: the leader at the left, the three others to its right, their
// lower edges level with the leader's.
constexpr std::array<double, 4> kSlotX{-112, -24, 48, 120};
// 64 * 1.5 = 96. With the centres above, neighbours stand 8 apart: the leader ends at -112 + 48 =
// -64 and the next slot starts at -24 - 32 = -56.
constexpr double kLeaderSize = kSlotSize * kLeaderScale;
// (96 - 64) / 2 = 16 below the leader's centre, so both lower edges lie at 48.
constexpr double kMemberY = (kLeaderSize - kSlotSize) / 2;

constexpr double kBackAlpha = 0.5;
constexpr double kOutline = 2;
constexpr double kStripeHeight = 2;
constexpr double kStripeStep = 6;
constexpr double kStripeAlpha = 0.45;
constexpr double kLockSize = 20;
constexpr double kBlinkMs = 1000;
constexpr double kBlinkOutline = 3;

// The opening: the slots slide in from the left while they fade in; the portraits of slots 1
// and 3 follow a little later, slot 2's comes in from the right at the tweening's own pace.
constexpr double kSlideFrom = 40;
constexpr double kOpenMs = 300;
constexpr double kLatePortraitMs = 150;
constexpr double kPortraitSlide = 20;
constexpr double kRightPortraitFrom = 60;

double slotSize(std::size_t index) { return index == 0 ? kLeaderSize : kSlotSize; }
double slotY(std::size_t index) { return index == 0 ? 0 : kMemberY; }

int boostKind(const TeamSlot& member) {
  return member ? member->boost.value_or(C::BOOSTS::KINDS::NONE) : C::BOOSTS::KINDS::NONE;
}

}  // namespace

// The team size is tested first, so a member placed beyond it still shows as closed: with a size
// of 2, indexes 2 and 3 are closed whatever they hold. A member whose charId is 0 counts as
// nobody.
int slotPortrait(const TeamSlot& member, std::size_t index, int teamSize, int rosterSize) {
  if (static_cast<int>(index) >= teamSize) return kClosedSlotPortrait;
  if (member && member->charId != 0) return member->visualId;
  return rosterSize > 0 ? kEmptySlotPortrait : kNoAgentPortrait;
}

TeamSlotBand::TeamSlotBand(const SlotBandUses& uses, const std::vector<TeamSlot>& team,
                           int teamSize, int rosterSize) {
  auto& band = uses.parent.add<platform::Group>();
  band.x = kBandCentre.x;
  band.y = kBandCentre.y;
  band.rotation = kBandTurn;
  band_ = band;
  // Runs over the four slots, not over the team: a shorter team is filled up with empty members
  // and entries past the fourth are ignored. band_ has to be set by now, as buildSlot adds to it.
  for (std::size_t index = 0; index < slots_.size(); ++index) {
    const TeamSlot empty;
    buildSlot(uses, index, index < team.size() ? team[index] : empty, teamSize, rosterSize);
  }
}

void TeamSlotBand::buildSlot(const SlotBandUses& uses, std::size_t index, const TeamSlot& member,
                             int teamSize, int rosterSize) {
  const double size = slotSize(index);
  auto& slot = band_->add<platform::Group>();
  slot.x = kSlotX.at(index);
  slot.y = slotY(index);
  slots_.at(index) = slot;

  auto& back = slot.add<platform::Rect>(size, size);
  back.setFillColor(hexColor(colors::black, kBackAlpha));
  back.strokeWidth = kOutline;
  back.setStrokeColor(hexColor(colors::greyMid));
  const std::uint32_t tint = colors::get(C::BOOSTS::COLOR(boostKind(member)));
  // At size 64 the centres run from -29 to 31, 11 stripes; at 96 from -45 to 45, 16 stripes.
  for (double y = -size / 2 + kStripeStep / 2; y < size / 2; y += kStripeStep) {
    auto& stripe = slot.add<platform::Rect>(size, kStripeHeight);
    stripe.y = y;
    stripe.setFillColor(hexColor(tint, kStripeAlpha));
  }

  const int picture = slotPortrait(member, index, teamSize, rosterSize);
  portraits_.at(index) = picture;
  auto& portrait =
      uses.assets.newImageRect(slot, AssetClass::Portraits, picture, size, size);

  const bool locked = member && member->isLocked;
  locks_.at(index) = locked;
  if (locked) {
    auto& lock = uses.assets.newImageRect(slot, AssetClass::Icons, "lock", kLockSize, kLockSize);
    lock.x = size / 2 - kLockSize / 2;
    lock.y = -size / 2 + kLockSize / 2;
  }

  // Judged by the portrait rather than by the member, so a closed slot does not blink although
  // nobody is in it.
  const bool free = picture == kEmptySlotPortrait || picture == kNoAgentPortrait;
  blinks_.at(index) = free;
  if (free) {
    auto& blink = slot.add<platform::Rect>(size, size);
    blink.setFillColor(platform::Color::clear());
    blink.strokeWidth = kBlinkOutline;
    blink.setStrokeColor(hexColor(colors::yellow));
    blink.alpha = 0;
    ui::blinker(uses.tweens, blink, kBlinkMs);
  }

  auto& area = slot.add<platform::Rect>(size, size);
  // Not drawn, yet still reachable by touches.
  area.isVisible = false;
  area.isHitTestable = true;
  // The listener outlives this call, so it holds its own copies of onTouch and the index instead
  // of a reference to `uses`. With no onTouch set the touch is reported as not taken.
  area.touch.add([onTouch = uses.onTouch, index](const platform::TouchEvent& event) {
    return onTouch ? onTouch(index, event) : false;
  });
  touchAreas_.at(index) = area;

  // The resting place is saved before the shift; the leader slides from -152 to -112, along the
  // tilted band.
  const double restX = slot.x;
  slot.x = restX - kSlideFrom;
  slot.alpha = 0;
  uses.tweens.to(slot, {{Property::X, restX}, {Property::Alpha, 1}}, {.time = kOpenMs});
  // A portrait's x is relative to its slot, so this motion adds to the slot's own. The last slot's
  // portrait has none and simply rides along.
  if (index == 1) {
    portrait.x = kRightPortraitFrom;
    uses.tweens.to(portrait, {{Property::X, 0}});
  } else if (index == 0 || index == 2) {
    portrait.x = -kPortraitSlide;
    portrait.alpha = 0;
    uses.tweens.to(portrait, {{Property::X, 0}, {Property::Alpha, 1}},
                   {.time = kOpenMs, .delay = kLatePortraitMs});
  }
}

platform::Point TeamSlotBand::centre() const {
  const platform::Group* band = band_.get();
  return band ? band->localToContent({0, 0}) : kBandCentre;
}

// Worked out from the resting place, not from the slot's group, so the answer is already final
// while the slots still slide in. An index above 3 throws.
platform::Point TeamSlotBand::slotCentre(std::size_t index) const {
  const platform::Group* band = band_.get();
  const platform::Point local{kSlotX.at(index), slotY(index)};
  return band ? band->localToContent(local) : local;
}

}  // namespace vostrel::overlays
