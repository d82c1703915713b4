#pragma once
// The stream the tests lend the built-in modifiers. The process's store keeps the first stream
// it is given, so every test registers through this one.
#include "core/random.hpp"
#include "text/modifiers.hpp"

namespace vostrel::typeloom::testing {

// The wobble's stream, with the built-ins registered on it; it lives for the process, as the
// store's modifiers do.
inline Random& modifierStream() {
  static Random stream;
  [[maybe_unused]] static const bool registered = registerBuiltInModifiers(stream);
  return stream;
}

}  // namespace vostrel::typeloom::testing
