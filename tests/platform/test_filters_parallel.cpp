// Every filter that splits its work between threads gives, split, the pixels it gives whole.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "filter_test_image.hpp"
#include "platform/filters/apply.hpp"

namespace platform {
namespace {

using filter_test::GuardedImage;
using filter_test::noise;

FilterParallel threaded(int parts) {
  // Runs work once for each part number, with part 0 on the calling thread, and returns only after
  // joining the rest. The filter can therefore count on all parts being finished when the runner
  // returns.
  return FilterParallel{parts, [parts](const std::function<void(int)>& work) {
                          std::vector<std::thread> threads;
                          for (int p = 1; p < parts; ++p) threads.emplace_back(work, p);
                          work(0);
                          for (auto& t : threads) t.join();
                        }};
}

TEST(FilterParallel, ASplitFilterGivesThePixelsOfTheWholeOne) {
  // Several settings make one part's output depend on rows that belong to others. A yOffset of 40
  // on 80 rows, for instance, brings red and blue from far outside a band of an eighth of the
  // image, so a part that read rows already overwritten would show up.
  const Filter filters[] = {
      Filter(FilterKind::Blur).with("radius", 5.5),
      Filter(FilterKind::ZoomBlur).with("intensity", 0.6).with("grain", 2),
      Filter(FilterKind::ZoomBlur).with("intensity", 3).with("centerX", 0.2).with("centerY", 0.9),
      Filter::colorPolynomial({0, 0.3, 0, 0, 0, 0, 0.06, 0.28, 0, 0.56, 0, 0.36, 0, 1, 0, 0}),
      Filter(FilterKind::Desaturate).with("intensity", 0.7),
      Filter(FilterKind::Greyscale),
      Filter(FilterKind::Duotone).with("darkR", 0.2),
      Filter(FilterKind::Sepia),
      Filter(FilterKind::Invert),
      Filter(FilterKind::Contrast).with("contrast", 1.5),
      Filter(FilterKind::Brightness).with("intensity", -0.3),
      Filter(FilterKind::Median),
      Filter(FilterKind::ChannelOffset).with("xOffset", 3.5).with("yOffset", -2.25),
      Filter(FilterKind::ChannelOffset).with("xOffset", -1).with("yOffset", 40),
      Filter(FilterKind::Vignette).with("radius", 0.2).with("softness", 0.5),
      Filter(FilterKind::Iris).with("aperture", 0.2).with("aspectRatio", 1.5),
      Filter(FilterKind::Swirl).with("intensity", 2),
      Filter(FilterKind::WoodCut).with("intensity", 0.8),
  };
  // A screen's worth at scale 1 and at scale 2, cut down, and rows that do not split evenly.
  struct Size {
    int width, height;
    double scale;
  };
  // With 101 rows none of the part counts divides evenly, and 15 rows among 8 parts leaves at most
  // two rows or so for each.
  const Size sizes[] = {{120, 80, 1}, {240, 160, 2}, {37, 101, 2}, {64, 15, 1}};
  unsigned seed = 3;
  for (const Filter& filter : filters) {
    for (const Size& size : sizes) {
      for (const int parts : {2, 5, 8}) {
        SCOPED_TRACE(testing::Message() << filterKindName(filter.kind()) << " " << size.width << "x"
                                        << size.height << " parts " << parts);
        // The seed moves on with every combination, so each is tried on different noise.
        const GuardedImage original = noise(size.width, size.height, ++seed);
        GuardedImage whole = original, split = original;
        // Each run has its own scratch, so the split run cannot pass by finding buffers that the
        // whole run filled.
        FilterScratch a, b;
        PixelView wholeView = whole.view(), splitView = split.view();
        applyFilter(filter, wholeView, a, size.scale);
        applyFilter(filter, splitView, b, size.scale, threaded(parts));
        // The whole buffer is compared, guard pixels included, so a part writing outside the
        // picture fails here too.
        ASSERT_EQ(whole.data, split.data);
        ASSERT_NE(whole.data, original.data);  // the filter did something to compare
      }
    }
  }
}

// Threads as the renderer's pool gives them: every one of its own threads offered, however
// few parts the filter asked for, and the first of them waking late.
FilterParallel withALateThread(int parts, int threads) {
  // The part count goes to the filter, but the runner captures only the thread count, so work may
  // be called with numbers at or above parts.
  return FilterParallel{parts, [threads](const std::function<void(int)>& work) {
                          std::vector<std::thread> started;
                          for (int p = 1; p < threads; ++p) {
                            // work is captured by reference, which holds because the joins below
                            // come before the runner returns. p must be captured by value, since
                            // the loop goes on changing it.
                            started.emplace_back([&work, p] {
                              // After 20 ms the other threads have probably taken all the items,
                              // so the late one must find nothing left and take none again.
                              if (p == 1) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                              work(p);
                            });
                          }
                          work(0);
                          for (auto& t : started) t.join();
                        }};
}

TEST(FilterParallel, EveryItemIsTakenOnceByOnePartAtATime) {
  struct Case {
    int parts, threads, items;
  };
  // {3, 8, 17} offers more threads than parts, {8, 8, 3} more parts than items, and {5, 5, 0} has
  // nothing to hand out, so the callback must not run.
  const Case cases[] = {{1, 1, 5}, {4, 4, 40}, {3, 8, 17}, {8, 8, 3}, {5, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.parts << " parts of " << c.threads << " threads, "
                                    << c.items << " items");
    std::vector<std::atomic<int>> taken(static_cast<std::size_t>(c.items));
    std::vector<std::atomic<int>> inside(static_cast<std::size_t>(c.parts));
    // The callback runs on several threads, so it only records what it sees in atomics. The checks
    // follow once all threads are joined.
    std::atomic<bool> overlapped{false}, partOutside{false};
    withALateThread(c.parts, c.threads).forEachItem(c.items, [&](int part, int item) {
      // Tested first, because the part number is used as an index into inside just below.
      if (part < 0 || part >= c.parts) {
        partOutside = true;
        return;
      }
      // The increment returns the count before it, so anything but 0 means another thread is
      // working under the same part number at that moment.
      if (inside[static_cast<std::size_t>(part)]++ != 0) overlapped = true;
      ++taken[static_cast<std::size_t>(item)];
      // Gives other threads a chance to run while this one is still inside, which makes an overlap
      // more likely to be caught.
      std::this_thread::yield();
      --inside[static_cast<std::size_t>(part)];
    });
    EXPECT_FALSE(partOutside);
    EXPECT_FALSE(overlapped);
    for (int item = 0; item < c.items; ++item) {
      // Exactly 1 rules out both an item that was skipped and one handed out twice.
      EXPECT_EQ(taken[static_cast<std::size_t>(item)], 1) << "item " << item;
    }
  }
}

}  // namespace
}  // namespace platform
