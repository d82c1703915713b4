#pragma once
// The built-in modifiers, registered once for the test process as the start-up does.
#include <cstdint>

#include "text/modifiers.hpp"

namespace vostrel::typeloom::testing {

inline constexpr std::uint32_t kModifierSeed = 99;

// Registers the built-ins on the first call; the store keeps them for the process.
inline void registerModifiers() {
  [[maybe_unused]] static const bool registered = registerBuiltInModifiers(kModifierSeed);
}

}  // namespace vostrel::typeloom::testing
