#pragma once
// Code built for AVX2 inside an ordinary translation unit: the functions between
// PLATFORM_AVX2_BEGIN and PLATFORM_AVX2_END are compiled for AVX2 and may be called only where
// avx2Available() says so. The rest of the file stays at the baseline. Include <immintrin.h>
// before the begin mark.

namespace platform {

// Whether this CPU runs AVX2 code; asked once.
inline bool avx2Available() {
  static const bool available = __builtin_cpu_supports("avx2");
  return available;
}

}  // namespace platform

#if defined(__clang__)
#define PLATFORM_AVX2_BEGIN \
  _Pragma("clang attribute push(__attribute__((target(\"avx2\"))), apply_to = function)")
#define PLATFORM_AVX2_END _Pragma("clang attribute pop")
#else
#define PLATFORM_AVX2_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define PLATFORM_AVX2_END _Pragma("GCC pop_options")
#endif
