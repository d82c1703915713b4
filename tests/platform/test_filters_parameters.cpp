// The Filter value, applyFilter's bookkeeping and tweening filter parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/filters/apply.hpp"
#include "platform/filters/filter_track.hpp"
#include "platform/tween.hpp"
#include "support/capture.hpp"

namespace platform {
namespace {

using testing::LogCapture;

// The list is kept by hand. A new kind has to be added here and to strongFilters, or the tests
// that walk these lists do not cover it.
constexpr FilterKind kAllKinds[] = {
    FilterKind::Blur,          FilterKind::ZoomBlur, FilterKind::ColorPolynomial,
    FilterKind::Desaturate,    FilterKind::Greyscale, FilterKind::Duotone,
    FilterKind::Sepia,         FilterKind::Invert,    FilterKind::Contrast,
    FilterKind::Brightness,    FilterKind::Vignette,  FilterKind::ChannelOffset,
    FilterKind::Median,        FilterKind::Iris,      FilterKind::Swirl,
    FilterKind::WoodCut,       FilterKind::Wobble,
};

TEST(FilterValue, KindsAreNamedBothWaysAndStartAtTheirDefaults) {
  for (const FilterKind kind : kAllKinds) {
    const std::string name(filterKindName(kind));
    SCOPED_TRACE(name);
    EXPECT_EQ(filterKindNamed(name), kind);
    const Filter filter(kind);
    // An assertion rather than an expectation, so a kind with too many parameters stops the test
    // before the loop reads them.
    ASSERT_LE(filter.parameters().size(), Filter::kMaxParameters);
    for (const FilterParameter& p : filter.parameters()) {
      EXPECT_EQ(filter.get(p.name), p.defaultValue) << p.name;
      // A default outside its own range could not be restored through set, which would hold it to
      // the nearest limit.
      EXPECT_LE(p.min, p.defaultValue) << p.name;
      EXPECT_GE(p.max, p.defaultValue) << p.name;
    }
  }
  EXPECT_EQ(filterKindNamed("sharpen"), std::nullopt);
}

TEST(FilterValue, TheParametersThePostEffectsAndLooksUse) {
  const struct {
    // Parameters are looked up by string, so renaming one breaks no build. This table makes such a
    // rename fail here instead.
    FilterKind kind;
    std::vector<const char*> names;
  } uses[] = {
      {FilterKind::ZoomBlur, {"intensity", "centerX", "centerY", "grain"}},
      {FilterKind::ChannelOffset, {"xOffset", "yOffset"}},
      {FilterKind::Iris, {"centerX", "centerY", "aperture", "smoothness", "aspectRatio"}},
      {FilterKind::Desaturate, {"intensity"}},
      {FilterKind::WoodCut, {"intensity"}},
      {FilterKind::Blur, {"radius"}},
      {FilterKind::ColorPolynomial, {"r0", "g1", "b2", "a3"}},
  };
  for (const auto& use : uses) {
    for (const char* name : use.names) EXPECT_TRUE(Filter(use.kind).has(name)) << name;
  }
}

TEST(FilterValue, SetHoldsValuesToTheRangeAndRefusesWhatItCannotTake) {
  Filter zoom(FilterKind::ZoomBlur);
  EXPECT_TRUE(zoom.set("intensity", 0.3));
  EXPECT_EQ(zoom.get("intensity"), 0.3);
  // A value out of range is moved to the nearest limit rather than refused: 1000 becomes 100 and
  // -1 becomes 0.
  zoom.set("intensity", 1000);  // grows without limit in the caller, held here
  EXPECT_EQ(zoom.get("intensity"), 100);
  zoom.set("intensity", -1);
  EXPECT_EQ(zoom.get("intensity"), 0);

  const Filter before = zoom;
  // Capturing starts after the calls that were held to the range, so the two lines counted below
  // belong to the two refusals alone.
  LogCapture log("ERROR");
  EXPECT_FALSE(zoom.set("radius", 3));
  // NaN cannot be held to a range, since it compares false with both limits. It is refused like an
  // unknown name, and the filter keeps what it had.
  EXPECT_FALSE(zoom.set("grain", std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(zoom, before);
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(zoom.get("radius"), std::nullopt);
}

TEST(FilterValue, ColourPolynomialCoefficientsComeInChannelOrder) {
  // Four coefficients for each channel, in the order red, green, blue, alpha, so g3 is at index 4
  // + 3 = 7 and b3 at 8 + 3 = 11. The checks pick uneven places, so a transposed layout would
  // fail.
  const Filter f = Filter::colorPolynomial(
      {0, 0.3, 0, 0, 0, 0, 0.06, 0.28, 0, 0.56, 0, 0.36, 0, 1, 0, 0});
  EXPECT_EQ(f.get("r1"), 0.3);
  EXPECT_EQ(f.get("g2"), 0.06);
  EXPECT_EQ(f.get("g3"), 0.28);
  EXPECT_EQ(f.get("b3"), 0.36);
  EXPECT_EQ(f.get("a1"), 1);
  EXPECT_NE(f, Filter(FilterKind::ColorPolynomial));
}

TEST(FilterValue, NoOpsAreTheSettingsThatChangeNoImage) {
  // A filter may count as a no-op only if every setting that matters is neutral. An offset with
  // just yOffset at 0 still moves pixels by its default xOffset, while an iris with aperture 0 is
  // closed whatever its smoothness.
  const struct {
    const char* name;
    Filter filter;
    bool noOp;
  } cases[] = {
      {"blur 0", Filter(FilterKind::Blur).with("radius", 0), true},
      {"blur 1", Filter(FilterKind::Blur).with("radius", 1), false},
      {"zoom 0", Filter(FilterKind::ZoomBlur).with("intensity", 0), true},
      {"identity polynomial", Filter(FilterKind::ColorPolynomial), true},
      {"night polynomial", Filter(FilterKind::ColorPolynomial).with("r1", 0.3), false},
      {"desaturate 0", Filter(FilterKind::Desaturate).with("intensity", 0), true},
      {"desaturate", Filter(FilterKind::Desaturate), false},
      {"contrast 1", Filter(FilterKind::Contrast), true},
      {"offset 0", Filter(FilterKind::ChannelOffset).with("xOffset", 0).with("yOffset", 0), true},
      {"offset", Filter(FilterKind::ChannelOffset).with("yOffset", 0), false},
      {"closed iris", Filter(FilterKind::Iris).with("aperture", 0), true},
      {"invert", Filter(FilterKind::Invert), false},
      {"median", Filter(FilterKind::Median), false},
  };
  for (const auto& c : cases) EXPECT_EQ(filterIsNoOp(c.filter), c.noOp) << c.name;
}

TEST(FilterValue, ReachIsWhatAFilterPaintsBeyondItsPixels) {
  // Reach is in scaled pixels. The offset takes the larger distance regardless of sign, plus one:
  // 4 + 1 = 5. The wobble is 3 * 2 + 1 = 7. The blur is not simply radius times scale, since 6
  // gives 6 but 14 gives 15.
  const struct {
    const char* name;
    Filter filter;
    double scale;
    int reach;
  } cases[] = {
      {"blur 6", Filter(FilterKind::Blur).with("radius", 6), 1, 6},
      {"blur 7 at scale 2", Filter(FilterKind::Blur).with("radius", 7), 2, 15},
      {"offset", Filter(FilterKind::ChannelOffset).with("xOffset", -4).with("yOffset", 2), 1, 5},
      {"wobble", Filter(FilterKind::Wobble).with("amplitude", 3), 2, 7},
      {"median", Filter(FilterKind::Median), 1, 1},
      {"invert", Filter(FilterKind::Invert), 2, 0},
      {"zoom", Filter(FilterKind::ZoomBlur), 1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(filterReach(c.filter, c.scale), c.reach) << c.name;
}

TEST(FilterValue, AnEmptyImageIsLeftAlone) {
  FilterScratch scratch;
  for (const FilterKind kind : kAllKinds) {
    // A view with no pixels at all: null pointer, zero size. Nothing may be read through it.
    PixelView none{};
    applyFilter(Filter(kind), none, scratch);
    std::uint32_t one = 0xff102030;
    // One column and no rows, but with a pointer to a real pixel, so a filter that checked only
    // the width or the pointer would change it visibly.
    PixelView flat{&one, 1, 0, 4};
    applyFilter(Filter(kind), flat, scratch);
    EXPECT_EQ(one, 0xff102030u) << filterKindName(kind);
  }
  // Nothing held means the empty size was noticed before any working buffer was allocated.
  EXPECT_EQ(scratch.bytesHeld(), 0u);
}

// Strong settings of every kind, for images of every awkward size.
std::vector<Filter> strongFilters() {
  // Each entry pushes something to an extreme: centres outside the image, an offset far beyond its
  // size, and softness or smoothness of 0, where the fade has no width to divide by.
  return {
      Filter(FilterKind::Blur).with("radius", 40),
      Filter(FilterKind::ZoomBlur).with("intensity", 5).with("grain", 0.5).with("centerX", 1.5),
      Filter::colorPolynomial({1, -2, 3, -1, 0, 0, 0, 1, 0.5, 0, 0, 0, 0.2, 0.5, 0, 0}),
      Filter(FilterKind::Desaturate),
      Filter(FilterKind::Greyscale),
      Filter(FilterKind::Duotone).with("lightR", 0),
      Filter(FilterKind::Sepia),
      Filter(FilterKind::Invert),
      Filter(FilterKind::Contrast).with("contrast", 8),
      Filter(FilterKind::Brightness).with("intensity", -1),
      Filter(FilterKind::Vignette).with("radius", 0).with("softness", 0),
      Filter(FilterKind::ChannelOffset).with("xOffset", -37.3).with("yOffset", 250),
      Filter(FilterKind::Median),
      Filter(FilterKind::Iris).with("aperture", 3).with("smoothness", 0),
      Filter(FilterKind::Swirl).with("intensity", -50).with("radius", 10).with("centerY", -2),
      Filter(FilterKind::WoodCut).with("intensity", 1).with("threshold", 0),
      Filter(FilterKind::Wobble).with("amplitude", 200).with("wavelength", 1),
  };
}

TEST(FilterValue, EveryFilterCopesWithTinyImagesAndKeepsToItsRows) {
  // Compares only the counts, so an added kind is noticed, but a kind listed twice in place of
  // another would not be.
  ASSERT_EQ(strongFilters().size(), std::size(kAllKinds));
  constexpr std::uint32_t kGuard = 0xdeadbeef;
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 3}, std::pair{3, 2},
                             std::pair{7, 5}}) {
    for (const Filter& filter : strongFilters()) {
      SCOPED_TRACE(::testing::Message() << filterKindName(filter.kind()) << " " << w << "x" << h);
      // The guard at the end of one row is also the pixel just before the next, so it catches
      // writes off either side. This stride is in pixels; PixelView takes bytes, hence the factor
      // of 4 below.
      const int stride = w + 1;  // one guard pixel a row
      std::vector<std::uint32_t> pixels(static_cast<std::size_t>(stride * h), kGuard);
      for (int y = 0; y < h; ++y) {
        // Blue goes up to 0x70 and alpha is 0x80, so the input is premultiplied and the later
        // checks test what the filter did, not what it was given.
        for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y * stride + x)] =
              pixel::pack(0x80, 0x40, 0x60, 0x10u * static_cast<std::uint32_t>((x + y) % 8));
      }
      PixelView view{pixels.data(), w, h, stride * 4};
      FilterScratch scratch;
      // The second pass works on the result of the first with the same scratch, so it also covers
      // buffers left over from an earlier run at another scale.
      for (double scale : {1.0, 2.0}) applyFilter(filter, view, scratch, scale);
      for (int y = 0; y < h; ++y) {
        const std::uint32_t guard = pixels[static_cast<std::size_t>(y * stride + w)];
        EXPECT_EQ(guard, kGuard);
        for (int x = 0; x < w; ++x) {
          const std::uint32_t p = pixels[static_cast<std::size_t>(y * stride + x)];
          // No colour may exceed its alpha, whatever the settings. The contrast of 8 and the
          // polynomial with coefficients of 3 and -2 are the likeliest to push one past it.
          EXPECT_LE(pixel::red(p), pixel::alpha(p));
          EXPECT_LE(pixel::green(p), pixel::alpha(p));
          EXPECT_LE(pixel::blue(p), pixel::alpha(p));
        }
      }
    }
  }
}

// --- driving parameters with value tweens ---

constexpr double kFrameMs = 1000.0 / 30;

TEST(FilterTrack, ATweenDrivesAParameterOfWhateverFilterTheObjectHolds) {
  Stage stage;
  Group& owner = stage.add<Group>();
  // The track fetches the filter through a lambda that refers to this variable, so the filter can
  // be swapped or removed while the tween runs.
  std::optional<Filter> held = Filter(FilterKind::ZoomBlur).with("intensity", 0.1);
  Tweens tweens;
  tweens.toValues(owner,
                  {filterTrack([&]() -> Filter* { return held ? &*held : nullptr; }, "intensity",
                               0.05)},
                  {.time = 2000, .easing = easing::inOutSine, .iterations = 0});
  for (int k = 1; k <= 30; ++k) {
    tweens.update(k * kFrameMs);
    // The easing takes elapsed time, duration, start and change. The value goes from 0.1 to 0.05,
    // a change of -0.05, and at frame 30, halfway through, it is 0.075.
    ASSERT_NEAR(*held->get("intensity"), easing::inOutSine(k * kFrameMs, 2000, 0.1, -0.05), 1e-12) << k;
  }
  // A new filter in its place takes the values from then on; none at all is skipped.
  held = Filter(FilterKind::ZoomBlur);
  // The new filter's own intensity is ignored: the tween goes on from the 0.1 it started with, as
  // if nothing had been swapped.
  tweens.update(31 * kFrameMs);
  EXPECT_NEAR(*held->get("intensity"), easing::inOutSine(31 * kFrameMs, 2000, 0.1, -0.05), 1e-12);
  held.reset();
  tweens.update(32 * kFrameMs);
  held = Filter(FilterKind::Invert);  // no such parameter: left alone
  tweens.update(33 * kFrameMs);
  EXPECT_EQ(*held, Filter(FilterKind::Invert));
  // Neither a missing filter nor one without the parameter ends the tween. It goes on running and
  // would write again once a fitting filter was back.
  EXPECT_EQ(tweens.count(), 1u);

  // The tween belongs to the group, not to the filter, so taking the group off the stage is what
  // ends it, and it is dropped at the next update.
  owner.removeSelf();
  tweens.update(34 * kFrameMs);
  EXPECT_EQ(tweens.count(), 0u);
}

}  // namespace
}  // namespace platform
