#pragma once
// Owning pointers to objects of C libraries, freed with the library's own function:
//   CPtr<FcPattern, FcPatternDestroy> pattern(FcPatternCreate());
#include <memory>

namespace platform {

template <auto Free>
struct FreeWith {
  template <class T>
  void operator()(T* p) const {
    Free(p);
  }
};

template <class T, auto Free>
using CPtr = std::unique_ptr<T, FreeWith<Free>>;

}  // namespace platform
