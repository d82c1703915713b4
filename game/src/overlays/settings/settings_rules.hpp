#pragma once
// The settings screens' rules as plain functions: the volume a slider sets, what counts as a
// name, what counts as a secret code and how its confirmation shows it.
#include <cstddef>
#include <string>
#include <string_view>

namespace vostrel::overlays {

inline constexpr std::size_t kPlayerNameMaxBytes = 16;
inline constexpr std::size_t kCouponMinBytes = 6;
inline constexpr std::size_t kCouponMaxBytes = 16;

// A slider's 0..100 as a volume in tenths, rounded up: 1 gives 0.1, 91 gives 1.
double sliderVolume(int value);
// The slider's position for a stored volume.
int sliderValue(double volume);

// At most kPlayerNameMaxBytes and at least one character that is neither white space (space,
// tab, line feed, vertical tab, form feed, carriage return) nor the ideographic space.
bool isValidPlayerName(std::string_view name);

// Long enough to be traded in.
bool isCouponLongEnough(std::string_view code);
// The code with its ASCII letters in capitals, as the confirmation asks about it.
std::string couponShownAs(std::string_view code);

}  // namespace vostrel::overlays
