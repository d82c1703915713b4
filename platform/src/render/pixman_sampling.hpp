#pragma once
// How cairo hands a turned or scaled picture to pixman, worked out the way cairo works it out,
// so that pixman composites the picture exactly as cairo would have drawn it. Cairo turns the
// device-to-picture matrix into pixman's 16.16 fixed point, moves whole texels of its
// translation into the composite's source offset, and corrects what is left until pixman's
// matrix agrees with its own at the middle of the box being drawn. With it, the conversions of
// numbers cairo makes on the way (fixed point, 16-bit colours).
#include <cairo.h>

#include <cstdint>
#include <optional>

namespace platform {

struct PixmanSampling {
  std::int32_t matrix[3][3];  // pixman's transform, 16.16
  int offsetX = 0, offsetY = 0;  // added to a device pixel's coordinates for the source's
};

// Cairo's fixed point with 16 and with 8 bits of fraction: the nearest value, ties to even.
std::int32_t cairoFixed16(double v);
std::int32_t cairoFixed8(double v);
// Cairo's 16 bits of a colour channel or an alpha, held within 0..1.
std::uint16_t cairoShort(double v);

// The sampling cairo sets up to composite a picture through `deviceToPicture` over a box of
// the target whose middle is (centreX, centreY); none where cairo would sample it another way
// (a matrix of unit scale, which it may take for a copy) or not at all (beyond pixman's range).
std::optional<PixmanSampling> cairoSampling(const cairo_matrix_t& deviceToPicture, double centreX,
                                            double centreY);

}  // namespace platform
