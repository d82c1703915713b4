#pragma once
// The one failure of the bitmap-font text: a bad font file, a bad command in a text, or a
// call the text objects do not support. It stops the operation that raised it.
#include <stdexcept>

namespace vostrel::typeloom {

class TypeloomError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vostrel::typeloom
