// With large blocks mapped, a block freed does not move the size from which blocks are mapped:
// a smaller large block allocated after a bigger one was freed is still mapped, so its pages go
// back when it is freed.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <cstdlib>

#include "platform/allocator.hpp"

namespace platform {
namespace {

constexpr std::size_t kBig = std::size_t{8} * 1024 * 1024;
constexpr std::size_t kSmaller = std::size_t{1} * 1024 * 1024;

TEST(Allocator, ABlockBelowOneFreedBeforeIsStillMapped) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator maps as it likes";
#else
  ASSERT_TRUE(mapLargeBlocks());
  // A volatile pointer, so that neither pair of calls is folded away.
  void* volatile big = std::malloc(kBig);
  ASSERT_NE(big, nullptr);
  std::free(big);
  const std::size_t mappedBefore = mallinfo2().hblks;
  void* volatile smaller = std::malloc(kSmaller);
  ASSERT_NE(smaller, nullptr);
  EXPECT_EQ(mallinfo2().hblks, mappedBefore + 1) << "the block came from the heap";
  std::free(smaller);
  EXPECT_EQ(mallinfo2().hblks, mappedBefore);
#endif
}

}  // namespace
}  // namespace platform
