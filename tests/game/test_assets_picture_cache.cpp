// The asset loader's picture cache: what nothing shows is kept within a byte budget, least
// recently used out first; what is still shown is shared, never decoded twice; a screen change
// lets the rest go.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/picture_cache.hpp"
#include "platform/render/canvas.hpp"
#include "support/capture.hpp"

namespace vostrel::assets {
namespace {

namespace fs = std::filesystem;

// Loads small pictures through a PictureCache and watches which decoded textures survive. The
// cache may own a texture itself, within its byte budget, or merely know one that someone else
// still holds; the tests tell the two apart by dropping or keeping the returned pointer. The
// fixture gives each test its own folder and writes the picture files on demand.
constexpr int kSide = 10;  // every picture here: 10 x 10 pixels, 400 bytes decoded
constexpr std::size_t kPictureBytes = 4 * kSide * kSide;

class PictureCacheTest : public ::testing::Test {
 protected:
  PictureCacheTest() {
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  ~PictureCacheTest() override { fs::remove_all(root_); }

  // The file of a picture, written the first time it is named.
  fs::path picture(const std::string& name) {
    const fs::path file = root_ / (name + ".png");
    // Writing again would give the file a new time, and a rewritten file is decoded anew, which
    // would spoil the sharing tests.
    if (!fs::exists(file)) write(file, kSide, kSide);
    return file;
  }
  static void write(const fs::path& file, int width, int height) {
    EXPECT_TRUE(platform::Canvas(width, height, 1).writePng(file));
  }

  fs::path root_ = fs::temp_directory_path() /
                   ("vostrel-pictures-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

struct BudgetCase {
  const char* name;
  std::size_t budgetPictures;
  std::vector<std::string> loads;   // in this order, none held afterwards
  std::vector<std::string> freed;   // decoded pictures the cache has let go of
  std::size_t keptPictures;
};

class PictureCacheBudget : public PictureCacheTest,
                           public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(PictureCacheBudget, KeepsTheMostRecentlyUsedWithinItsBytes) {
  const BudgetCase& c = GetParam();
  PictureCache cache(c.budgetPictures * kPictureBytes);
  // Weak pointers, because a strong one here would count as showing the picture and none would
  // expire.
  std::map<std::string, std::weak_ptr<const platform::Texture>> decoded;
  for (const std::string& name : c.loads) {
    auto shown = cache.load(picture(name));
    ASSERT_TRUE(shown);
    // Keeps the first decode: with "a" loaded twice, decoding it again would leave this pointer
    // expired and fail the case.
    if (!decoded.contains(name)) decoded[name] = shown;
  }
  for (const auto& [name, weak] : decoded) {
    const bool freed = std::ranges::find(c.freed, name) != c.freed.end();
    EXPECT_EQ(weak.expired(), freed) << name;
  }
  EXPECT_EQ(cache.keptCount(), c.keptPictures);
  EXPECT_EQ(cache.keptBytes(), c.keptPictures * kPictureBytes);
}

// With room for three, loading a, b, c, a leaves b as the least recently used, so d pushes out b.
// With a budget of 0, a is kept until b arrives, and b then stays, 400 bytes past the budget.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureCacheBudget,
    ::testing::Values(
        BudgetCase{"WithinTheBudgetAllStay", 3, {"a", "b", "c"}, {}, 3},
        BudgetCase{"TheOldestGoesFirst", 3, {"a", "b", "c", "d"}, {"a"}, 3},
        BudgetCase{"AUseMakesAPictureRecent", 3, {"a", "b", "c", "a", "d"}, {"b"}, 3},
        BudgetCase{"ThePictureJustAskedForStaysPastTheBudget", 0, {"a", "b"}, {"a"}, 1}),
    [](const auto& named) { return std::string(named.param.name); });

TEST_F(PictureCacheTest, AShownPictureIsSharedAfterTheBudgetDroppedIt) {
  PictureCache cache(kPictureBytes);
  const auto shown = cache.load(picture("a"));
  cache.load(picture("b"));
  // This asks for the same object, not just equal pixels: the budget of one picture went to b, yet
  // the cache finds a through its remaining holder.
  EXPECT_EQ(cache.load(picture("a")), shown);
}

TEST_F(PictureCacheTest, LettingGoFreesWhatNothingShows) {
  PictureCache cache;
  const auto shown = cache.load(picture("a"));
  std::weak_ptr<const platform::Texture> unshown = cache.load(picture("b"));
  cache.letGo();
  EXPECT_TRUE(unshown.expired());
  EXPECT_EQ(cache.keptBytes(), 0u);
  EXPECT_EQ(cache.load(picture("a")), shown);
}

TEST_F(PictureCacheTest, AFileRewrittenOnDiskIsDecodedAnew) {
  PictureCache cache;
  const fs::path file = picture("a");
  const auto before = cache.load(file);
  write(file, 2 * kSide, kSide);
  // Two writes close together can end up with the same time stamp; moving it a second on makes the
  // change visible.
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
  const auto after = cache.load(file);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->pixelWidth(), 2 * kSide);
  EXPECT_EQ(before->pixelWidth(), kSide);
  // The new picture is 20 x 10 x 4 = 800 bytes; 1200 would mean the old version was still kept.
  EXPECT_EQ(cache.keptBytes(), 2 * kPictureBytes);
}

TEST_F(PictureCacheTest, AMissingFileWarnsOnceAndIsTriedAgain) {
  platform::testing::LogCapture log("WARN");
  PictureCache cache;
  const fs::path file = root_ / "late.png";
  EXPECT_FALSE(cache.load(file));
  EXPECT_FALSE(cache.load(file));
  EXPECT_EQ(log.lines, std::vector<std::string>{"image not found\t" + file.string()});
  // Creates the very path that failed twice, showing that a failure silences the repeated warning
  // but is not remembered as the answer.
  picture("late");
  EXPECT_TRUE(cache.load(file));
}

}  // namespace
}  // namespace vostrel::assets
