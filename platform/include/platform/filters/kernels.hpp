#pragma once
// The filter passes, in pixels. Each works in place on premultiplied ARGB32, holds the image's
// edge pixels where it reads past them, and takes any working memory from the scratch.
// applyFilter() (apply.hpp) turns a Filter's parameters into these calls.
#include "platform/filters/color_transform.hpp"
#include "platform/filters/parallel.hpp"
#include "platform/filters/pixels.hpp"
#include "platform/filters/scratch.hpp"

namespace platform::filters {

// Gaussian-like: three box passes each way, of half-width radius / 3 (a fractional width weighs
// the pixel past each end by the fraction), so the kernel reaches `radius` pixels, rounded up
// to a multiple of 3. The cost per pixel does not grow with the radius. Rows, then columns, are
// split between the parts of `parallel`; the result is the same for any number of parts.
void blur(const PixelView& view, double radius, FilterScratch& scratch,
          const FilterParallel& parallel = {});

// Streaks toward (centerX, centerY), given as fractions of the image: every pixel becomes the
// mean of the image along the line from it to 1 - e^-intensity of the way to the centre. Samples
// lie at most `grain` pixels apart; each halving of the grain costs one more pass. Rows are
// split between the parts of `parallel`, with the same result for any number of parts.
void zoomBlur(const PixelView& view, double centerX, double centerY, double intensity,
              double grain, FilterScratch& scratch, const FilterParallel& parallel = {});

// Colour channels: alpha - c.
void invert(const PixelView& view);

// Colour toward black with the distance d from the centre (0 there, 1 at the corners): none
// up to `radius`, black from radius + softness.
void vignette(const PixelView& view, double radius, double softness,
              const FilterParallel& parallel = {});

// A soft transparent hole: see the iris parameters in filter.hpp.
void iris(const PixelView& view, double centerX, double centerY, double aperture,
          double smoothness, double aspectRatio, const FilterParallel& parallel = {});

// Red moved by (dx, dy) pixels, blue by (-dx, -dy); alpha is the most of the three sources'.
void channelOffset(const PixelView& view, double dx, double dy, FilterScratch& scratch,
                   const FilterParallel& parallel = {});

// Each channel the median of its 3 x 3 neighbourhood.
void median3x3(const PixelView& view, FilterScratch& scratch, const FilterParallel& parallel = {});

// Turns the image around a centre by intensity * (1 - d / R)^2 radians at distance d < R, with
// R = radius * half the smaller side; a positive intensity turns clockwise on screen.
void swirl(const PixelView& view, double intensity, double radius, double centerX,
           double centerY, FilterScratch& scratch, const FilterParallel& parallel = {});

// Black and white engraving: luminance less `intensity` times its edge strength, cut at
// `threshold`.
void woodCut(const PixelView& view, double intensity, double threshold, FilterScratch& scratch,
             const FilterParallel& parallel = {});

// Row y moves sideways by amplitude * sin(2 pi (y + 0.5) / wavelength + phase) pixels.
void wobble(const PixelView& view, double amplitude, double wavelength, double phase,
            FilterScratch& scratch);

}  // namespace platform::filters
