// The battle background: which night row and dusk entry grade it, what the grade does to a
// pixel, the tilt parallax, where the pictures stand, and three drawn frames of background 1
// compared with their golden images.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/asset_manager.hpp"
#include "battle/rules/grading_tables.hpp"
#include "battle/view/background.hpp"
#include "platform/display/shapes.hpp"
#include "platform/filters/pixels.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "support/golden.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::testing {
namespace {

using battle::Background;

// Alpha 0, 1, 0, 0 after the twelve colour terms.
Grade rgb(std::array<double, 12> terms) {
  // The terms come in fours, one group each for red, green, blue and alpha. Within a group they
  // multiply 1, x, x squared and x cubed of that channel's own value, so 0, 1, 0, 0 leaves a
  // channel unchanged.
  Grade g{};
  for (std::size_t k = 0; k < 12; ++k) g[k] = terms[k];
  g[12] = 0, g[13] = 1, g[14] = 0, g[15] = 0;
  return g;
}

void expectGrade(const std::optional<Grade>& got, const Grade& want) {
  // A missing grade ends this helper before the dereference below, but the calling test carries on
  // after it.
  ASSERT_TRUE(got);
  for (std::size_t k = 0; k < 16; ++k) EXPECT_NEAR((*got)[k], want[k], 1e-9) << "coefficient " << k;
}

// Written out as numbers and not read through nightRow, so the cases that use it check the table's
// content. The cases for rows 16 and 25 only check that two rows agree.
const Grade kNight1 = rgb({0, 0.3, 0, 0, 0, 0, 0.06, 0.28, 0, 0.56, 0, 0.36});

TEST(BackgroundGrade, ComesFromTheNightRowAndTheDuskEntry) {
  struct Case {
    std::string name;
    int id;
    bool dark;
    std::optional<std::string> dusk;
    std::optional<Grade> want;
  };
  // A dusk outranks the dark flag: morning gives the same grade by day and at night. Without a
  // dusk, only darkness brings a grade, and ids outside the night table, such as 0 and 26, fall
  // back to row 1. Background 7 has dusk numbers of its own.
  const std::vector<Case> cases{
      {"day without dusk", 1, false, std::nullopt, std::nullopt},
      {"night", 1, true, std::nullopt, kNight1},
      {"night past the table", 26, true, std::nullopt, kNight1},
      {"night before the table", 0, true, std::nullopt, kNight1},
      {"morning by day", 1, false, "morning", rgb({0, 0.45, 0, 0.11, 0, 0.18, 0.12, 0.14, 0, 0.51, 0.18, 0.29})},
      {"morning at night", 1, true, "morning", rgb({0, 0.45, 0, 0.11, 0, 0.18, 0.12, 0.14, 0, 0.51, 0.18, 0.29})},
      {"evening", 1, false, "evening", rgb({0, 0.55, 0, 0, 0, 0.4, 0.03, 0.14, 0, 0.59, 0.09, 0.46})},
      {"a dusk naming no entry", 1, true, "", rgb({0, 0.45, 0, 0.11, 0, 0.18, 0.12, 0.14, 0, 0.51, 0.18, 0.29})},
      {"background 7 at evening", 7, true, "evening",
       rgb({0, 0.4, 0.04, 0.06, 0, 0.43, 0.15, 0.08, 0, 0.44, 0.27, 0.28})},
      {"background 11 is the identity", 11, true, std::nullopt, rgb({0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0})},
      {"row 16 repeats row 12", 16, true, std::nullopt, nightRow(12)},
      {"row 25 repeats row 14", 25, true, std::nullopt, nightRow(14)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = backgroundGrade(c.id, c.dark, c.dusk);
    if (!c.want) {
      EXPECT_FALSE(got);
    } else {
      expectGrade(got, *c.want);
    }
  }
}

TEST(BackgroundGrade, TurnsPixelsAsTheFilterDoes) {
  struct Case {
    platform::Color in, out;
  };
  // Row 1 worked through for green at 0.5: 0.06 * 0.25 + 0.28 * 0.125 = 0.05. Blue gives 0.56 *
  // 0.5 + 0.36 * 0.125 = 0.325. At full white the powers are all 1, so the terms simply add up, as
  // in 0.06 + 0.28 = 0.34. The grey case is what tells the powers apart.
  const std::vector<Case> cases{{{1, 1, 1, 1}, {0.3, 0.34, 0.92, 1}}, {{0.5, 0.5, 0.5, 1}, {0.15, 0.05, 0.325, 1}}};
  for (const Case& c : cases) {
    // 0.5 * 255 = 127.5 rounds to 128, so the input is already slightly off before the grade
    // rounds its result to a byte again. The tolerance of one and a half steps below allows for
    // both.
    const auto v = [](double x) { return static_cast<std::uint32_t>(std::lround(x * 255)); };
    const std::uint32_t px = platform::pixel::pack(255, v(c.in.r), v(c.in.g), v(c.in.b));
    const auto texture = platform::Texture::fromPixels(1, 1, &px);
    const auto graded = battle::gradedTexture(texture, nightRow(1));
    ASSERT_TRUE(graded);
    const platform::Color got = graded->pixel(0, 0);
    EXPECT_NEAR(got.r, c.out.r, 1.5 / 255);
    EXPECT_NEAR(got.g, c.out.g, 1.5 / 255);
    EXPECT_NEAR(got.b, c.out.b, 1.5 / 255);
    EXPECT_NEAR(got.a, 1, 1e-9);
  }
}

constexpr platform::Bounds kScreen{0, 0, 480, 320};

// The back picture of background 1, drawn here so the frames do not change with the art: a
// sky from pale blue to white, a green ground plane, a grey hill and a dark tower.
void putBackPicture(assets::AssetManager& assets, const platform::Folders& folders) {
  // Sky and ground fill the canvas between them, meeting at y = 400. The hill and the tower are
  // added after them, so they are drawn on top.
  platform::Stage stage;
  auto& sky = stage.add<platform::Rect>(700, 400);
  sky.x = 350;
  sky.y = 200;
  sky.setFill(platform::LinearGradient{.from = platform::Color::hex(0x6fa8dc), .to = platform::Color::white()});
  auto& ground = stage.add<platform::Rect>(700, 200);
  ground.x = 350;
  ground.y = 500;
  ground.setFill(platform::LinearGradient{.from = platform::Color::hex(0x7cb342), .to = platform::Color::hex(0x33691e)});
  auto& hill = stage.add<platform::Circle>(140);
  hill.x = 230;
  hill.y = 420;
  hill.setFillColor(platform::Color::hex(0x808080));
  auto& tower = stage.add<platform::Rect>(50, 220);
  tower.x = 470;
  tower.y = 300;
  tower.setFillColor(platform::Color::hex(0x303040));
  platform::Canvas canvas(700, 600, 1);
  platform::Renderer(1).render(stage, canvas, platform::Color::black());
  // The asset manager itself names the path, so the picture lands where the later lookup for
  // background 1 will search. Both callers write it before they build the Background.
  const auto where = assets.resolveImage(assets::AssetClass::BackgroundBack, 1);
  const auto file = folders.base(platform::Folder::Resource) / where.path;
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(canvas.writePng(file));
}

// The member order matters: assets is built from the tree's folders and the picture cache, so both
// must be declared before it. Each test declares its Background after the rig, so the background
// is destroyed before the stage and assets it was given.
struct BackgroundRig {
  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache};
  platform::Stage stage;
};

TEST(Background, StandsItsPicturesWhereTheScreenPutsThem) {
  BackgroundRig rig;
  // The bounds are edges, not sizes: the screen is 500 + 20 = 520 wide and 330 + 10 = 340 high,
  // with its middle at x = 240. An origin away from zero makes a forgotten offset visible.
  Background bg(rig.assets, platform::Bounds{-20, -10, 500, 330}, 1);
  bg.drawBackground(rig.stage);
  bg.drawForeground(rig.stage);
  ASSERT_EQ(bg.getStage()->numChildren(), 1u);
  platform::Image& back = *bg.backImage();
  EXPECT_DOUBLE_EQ(back.width(), 700);
  EXPECT_DOUBLE_EQ(back.height(), 600);
  EXPECT_DOUBLE_EQ(back.anchorY, 1);
  EXPECT_DOUBLE_EQ(back.x, 240);
  // With the anchor at the lower edge, this is where the picture's foot stands: 410, which is 80
  // below the screen's bottom edge at 330.
  EXPECT_DOUBLE_EQ(bg.backgroundY(), -10 + 340 + 80);
  EXPECT_DOUBLE_EQ(bg.topStrip()->width(), 520);
  EXPECT_DOUBLE_EQ(bg.topStrip()->height(), 100);
  EXPECT_DOUBLE_EQ(bg.topY(), -10);
  EXPECT_DOUBLE_EQ(bg.bottomStrip()->height(), 150);
  EXPECT_DOUBLE_EQ(bg.bottomY(), -10 + 340 + 30);
  EXPECT_DOUBLE_EQ(bg.topStrip()->alpha, 0);
  EXPECT_DOUBLE_EQ(bg.bottomStrip()->alpha, 0);
}

TEST(Background, RegradesTheBackImageOnlyWhenItsGradeChanges) {
  BackgroundRig rig;
  putBackPicture(rig.assets, rig.tree.folders());
  Background bg(rig.assets, kScreen, 1);
  bg.drawBackground(rig.stage);
  // The handle is kept to compare identity, not pixels. Each later check asks whether the image
  // shows this very texture, a new one or the previous one.
  const auto plain = bg.backImage()->texture();
  EXPECT_FALSE(bg.backGrade());
  bg.setDark(true);
  expectGrade(bg.backGrade(), kNight1);
  const auto night = bg.backImage()->texture();
  EXPECT_NE(night, plain);
  bg.setDark(true);
  EXPECT_EQ(bg.backImage()->texture(), night);  // the same grade is not worked out again
  // Day and dusk can hold together: isDay() stays true while the evening entry grades the picture.
  bg.setDark(false, "evening");
  EXPECT_TRUE(bg.isDay());
  EXPECT_EQ(bg.isDusk(), "evening");
  EXPECT_NE(bg.backImage()->texture(), night);
  // With neither dark nor dusk the ungraded texture comes back, so grades are worked out from the
  // plain picture and do not pile up on each other.
  bg.setDark(false);
  EXPECT_FALSE(bg.backGrade());
  EXPECT_EQ(bg.backImage()->texture(), plain);
  EXPECT_EQ(bg.backImage()->filter(), nullptr);  // nothing is filtered while drawing
}

TEST(Background, ADarkBackgroundIsDrawnGraded) {
  BackgroundRig rig;
  // The dark flag is given at construction and setDark is not called, so the first draw has to
  // apply the grade by itself.
  Background bg(rig.assets, kScreen, 3, true);
  bg.drawBackground(rig.stage);
  expectGrade(bg.backGrade(), nightRow(3));
}

TEST(Background, TiltSetsTheParallaxAndAnimateMovesTheStrips) {
  struct Case {
    double u, l, upDown, leftRight;
  };
  // Level is u = -0.75, not 0, and the range up to u = -1 already reaches the full 100. Sideways
  // the response is not linear, as 0.5 gives about 70.7, and both axes are held within 100 either
  // way, so l = -2 gives -100.
  const std::vector<Case> cases{{-0.75, 0, 0, 0}, {0, 0.5, -100, 70.7107}, {-1.2, -2, 100, -100}, {-1, 1, 100, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.u) + ", " + std::to_string(c.l));
    BackgroundRig rig;
    Background bg(rig.assets, kScreen, 1);
    bg.drawForeground(rig.stage);
    bg.tilt(c.u, c.l);
    EXPECT_NEAR(bg.upDown(), c.upDown, 1e-3);
    EXPECT_NEAR(bg.leftRight(), c.leftRight, 1e-3);
    bg.animate();
    // In the second case the strips shift to 240 + 0.2 * 70.7107, about 254.1, and the bottom
    // strip rises from 350 to 350 - 10 = 340. The top strip follows sideways only.
    EXPECT_NEAR(bg.topStrip()->x, 240 + 0.2 * c.leftRight, 1e-3);
    EXPECT_NEAR(bg.bottomStrip()->x, 240 + 0.2 * c.leftRight, 1e-3);
    EXPECT_NEAR(bg.bottomStrip()->y, bg.bottomY() + 0.1 * c.upDown, 1e-3);
    EXPECT_DOUBLE_EQ(bg.topStrip()->y, bg.topY());
  }
}

TEST(Background, DrawsBackgroundOneByDayAtNightAndAtEveningDusk) {
  struct Case {
    std::string golden;
    bool dark;
    std::optional<std::string> dusk;
  };
  for (const Case& c : std::vector<Case>{{"battle_background_day.png", false, std::nullopt},
                                         {"battle_background_night.png", true, std::nullopt},
                                         {"battle_background_evening.png", false, "evening"}}) {
    SCOPED_TRACE(c.golden);
    BackgroundRig rig;
    putBackPicture(rig.assets, rig.tree.folders());
    Background bg(rig.assets, kScreen, 1);
    bg.drawBackground(rig.stage);
    // The change comes after the picture is on the stage, so the night and evening frames also
    // cover regrading an image that is already shown.
    bg.setDark(c.dark, c.dusk);
    platform::Canvas canvas(480, 320, 1);
    platform::Renderer(1).render(rig.stage, canvas, platform::Color::black());
    EXPECT_TRUE(platform::testing::matchesGolden(canvas, c.golden));
  }
}

}  // namespace
}  // namespace vostrel::testing
