#pragma once
// The vector kernel under blendRows() and shiftRow(), with its width chosen: Widest takes AVX2
// where the CPU has it. Lane for lane the kernels do mixBlock()'s integer steps, so every
// choice gives the same pixels.
#include <cstdint>

namespace platform::filters::row_kernels {

enum class RowVectors { Widest, Sse2 };

// out[i] = a[i] (256 - f) + b[i] f in 1/256, rounded, for i < count; returns count.
int mixRows(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t f, std::uint32_t* out,
            int count, RowVectors vectors);

}  // namespace platform::filters::row_kernels
