// The looks beyond the figures: the token's name reads on the board, which the battle mirrors
// by the unit's side; the screens' bars, strips and signs have pictures; and an id keeps its
// box either because the table says so or because nothing looks for it.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "assets/placeholder_looks.hpp"
#include "figures.hpp"
#include "plan.hpp"
#include "shapes.hpp"
#include "support/capture.hpp"
#include "unit_fixture.hpp"

namespace vostrel::assets {
namespace {

TEST(StandInLooks, TheTokenIsMirroredForEveryTeamTheBattleMirrors) {
  // The battle faces a token right when its unit is on the player's side, else mirrors it.
  const int teams[] = {0, 1, 10, 11, 12, 13, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 98, 99};
  vostrel::testing::UnitWorld world{{"....................."}};
  int column = 1;
  for (const int team : teams) {
    const battle::Character& unit = world.add(vostrel::testing::kMonsterId, team, column++, 1);
    EXPECT_EQ(looks::mirroredInBattle(team), !unit.isPlayer()) << "team " << team;
  }
}

// The picture's pixels as grey levels, row by row.
struct Grey {
  int width = 0, height = 0;
  std::vector<double> level;
  double at(int x, int y) const { return level[static_cast<std::size_t>(y * width + x)]; }
};

Grey paint(const artgen::Picture& picture) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
  cairo_t* cr = cairo_create(surface);
  EXPECT_TRUE(picture.paint(cr));
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  Grey out{picture.width, picture.height, {}};
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const unsigned char* p = data + y * stride + x * 4;
      out.level.push_back((p[0] + p[1] + p[2]) / 765.0);
    }
  }
  cairo_surface_destroy(surface);
  return out;
}

// The mean difference over the plate's rows between a and b, b read left to right or mirrored.
double plateDifference(const Grey& a, const Grey& b, bool mirrored) {
  const int top = static_cast<int>(a.height * 146.0 / artgen::kFrameHeight);
  const int bottom = static_cast<int>(a.height * 158.0 / artgen::kFrameHeight);
  double sum = 0;
  int n = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < a.width; ++x) {
      sum += std::abs(a.at(x, y) - b.at(mirrored ? a.width - 1 - x : x, y));
      ++n;
    }
  }
  return sum / n;
}

TEST(StandInLooks, OnlyTheTokenOfAMirroredSideCarriesItsNameMirrored) {
  artgen::UnitKind enemy{.kind = 10010, .team = 20, .name = "Hacktivist",
                         .family = looks::Family::Humanoid, .side = looks::Side::Enemies,
                         .mirroredInBattle = true};
  artgen::UnitKind facingRight = enemy;
  facingRight.mirroredInBattle = false;
  const AssetClasses classes;
  std::vector<std::string> refused;
  const artgen::PathOf pathOf = artgen::loaderPaths(classes, refused);
  const auto picture = [&](const artgen::UnitKind& unit, AssetClass cls) {
    for (const artgen::Picture& p : artgen::planPictures({unit}, pathOf)) {
      if (p.path == pathOf(cls, std::to_string(unit.kind))) return p;
    }
    ADD_FAILURE() << assetClassName(cls);
    return artgen::Picture{};
  };
  platform::testing::LogCapture quiet;  // fontconfig may talk
  const Grey token = paint(picture(enemy, AssetClass::CharacterTokens));
  const Grey plain = paint(picture(facingRight, AssetClass::CharacterTokens));
  // The mirrored plate is the plain one read backwards, and far from it read forwards.
  EXPECT_LT(plateDifference(token, plain, true), 0.01);
  EXPECT_GT(plateDifference(token, plain, false), 4 * plateDifference(token, plain, true));
  // The full-body picture is shown either way round, so its name is never mirrored.
  const Grey body = paint(picture(enemy, AssetClass::Characters));
  const Grey plainBody = paint(picture(facingRight, AssetClass::Characters));
  EXPECT_EQ(plateDifference(body, plainBody, false), 0);
  EXPECT_TRUE(refused.empty());
}

TEST(StandInLooks, TheScreensBarsStripsAndSignsHaveLooks) {
  // Asked for along the road: the bars and strips the screens stretch, the home map's pictures,
  // the agency sections' icons and the boosts' in both their forms.
  struct Case {
    AssetClass cls;
    const char* id;
  };
  const Case cases[] = {
      {AssetClass::Menu, "hbarBlack"},       {AssetClass::Menu, "skyline"},
      {AssetClass::Weather, "star"},         {AssetClass::Base, "phaseBannerBack"},
      {AssetClass::Base, "grunge"},          {AssetClass::Base, "map"},
      {AssetClass::Icons, "allies"},         {AssetClass::Icons, "trainer"},
      {AssetClass::Icons, "shed"},           {AssetClass::Icons, "lounge"},
      {AssetClass::Icons, "boost-speed"},    {AssetClass::Icons, "boost-poison-white"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(looks::hasLook(c.cls, c.id)) << assetClassName(c.cls) << ":" << c.id;
    EXPECT_FALSE(looks::isBoxedOnPurpose(c.cls, c.id)) << c.id;
  }
}

TEST(StandInLooks, AnIdIsBoxedOnPurposeOnlyWhereTheTableSaysSo) {
  struct Case {
    AssetClass cls;
    const char* id;
    bool boxed;
  };
  const Case cases[] = {
      {AssetClass::Fx, "zoom", true},              // every id of a class the table leaves
      {AssetClass::Items, "2401", true},
      {AssetClass::Menu, "bonus_arrive", true},    // one id the table names
      {AssetClass::Menu, "no-such-picture", false},
      {AssetClass::Icons, "no-such-sign", false},
      {AssetClass::Story, "balloon01", false},     // a look wins over its class's box
  };
  for (const Case& c : cases) {
    EXPECT_EQ(looks::isBoxedOnPurpose(c.cls, c.id), c.boxed) << c.id;
  }
  for (const looks::BoxedLook& b : looks::boxedOnPurpose()) {
    EXPECT_FALSE(b.why.empty()) << assetClassName(b.cls) << ":" << b.id;
  }
}

TEST(StandInLooks, EveryShapeIsPaintedAndFillsSomeOfItsPicture) {
  platform::testing::LogCapture quiet;
  for (const looks::ShapeLook& shape : looks::shapeLooks()) {
    if (shape.shape == looks::Shape::Clear) continue;
    const artgen::Picture picture{std::string(shape.id), shape.width, shape.height,
                                  [&shape](cairo_t* cr) { return artgen::drawShape(cr, shape); }};
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, shape.width, shape.height);
    cairo_t* cr = cairo_create(surface);
    EXPECT_TRUE(picture.paint(cr)) << shape.id;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int covered = 0;
    for (int y = 0; y < shape.height; ++y) {
      for (int x = 0; x < shape.width; ++x) covered += data[y * stride + x * 4 + 3] > 0 ? 1 : 0;
    }
    cairo_surface_destroy(surface);
    EXPECT_GT(covered, shape.width * shape.height / 50) << shape.id;
  }
}

}  // namespace
}  // namespace vostrel::assets
