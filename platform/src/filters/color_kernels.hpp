#pragma once
// applyColorMatrix() with its kernel chosen: Widest takes eight pixels a step with AVX2 where
// the CPU has it, Sse2 four. Every choice gives the same pixels bit for bit.
#include "platform/filters/color_transform.hpp"
#include "platform/filters/pixels.hpp"

namespace platform::filters {

enum class ColorVectors { Widest, Sse2 };

void applyColorMatrixWith(const PixelView& view, const ColorMatrix& matrix, ColorVectors vectors);

}  // namespace platform::filters
