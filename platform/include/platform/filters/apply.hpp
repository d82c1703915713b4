#pragma once
// Running a Filter over an image. A renderer draws the filtered object into an offscreen image
// with room around it for what the filter spreads (filterReach), applies the filter there and
// composites the result.
#include "platform/filters/filter.hpp"
#include "platform/filters/parallel.hpp"
#include "platform/filters/pixels.hpp"
#include "platform/filters/scratch.hpp"

namespace platform {

// Lengths in the filter (blur radius, offsets, grain, wobble) are content units; pixelsPerUnit
// is the image's scale (2 on the window's canvas). Filters that split their work between
// threads take them from `parallel`.
void applyFilter(const Filter& filter, PixelView& view, FilterScratch& scratch,
                 double pixelsPerUnit = 1, const FilterParallel& parallel = {});

// How many pixels beyond an object's own pixels the filter can paint: the margin to leave
// round it offscreen. The zoom blur and the swirl keep to the image they are given (a zoom
// streak ends at the image's edge).
int filterReach(const Filter& filter, double pixelsPerUnit = 1);

// True when the filter, as set, leaves every image as it is (a blur of radius 0, an identity
// polynomial, ...), so drawing can skip it.
bool filterIsNoOp(const Filter& filter);

}  // namespace platform
