// Creation tags: what made each display object, for the performance meter.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "util/patches_tags.hpp"
#include "platform/display/fonts.hpp"
#include "support/capture.hpp"

namespace vostrel {
namespace {

using platform::testing::LogCapture;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Names the file without its folders, so the match does not depend on the path the build passes to
// the compiler.
std::string here(int line) { return "test_patches_tags.cpp:" + std::to_string(line); }

// callPoint works on plain strings, so paths from other machines and signatures as compilers spell
// them can be tried without making an object.
TEST(PatchesTags, CallPointsStartAtTheSourceFolderAndNameTheFunction) {
  struct Case {
    const char* file;
    unsigned line;
    const char* function;
    const char* expected;
  };
  // The path is cut after its last game/src, so the nested case gives /deep.cpp and not
  // /old/game/src/deep.cpp; a path without that folder stays whole. Of the signature, the bare
  // name remains: return type, namespaces, parameters, a lambda suffix and template bindings go.
  // An empty signature also drops the ": " before the name.
  const std::vector<Case> cases = {
      {"/work/main/game/src/ui/panel.cpp", 40, "void vostrel::ui::makePanel(platform::Group&)",
       "/ui/panel.cpp:40: makePanel"},
      {"/home/me/vostrel/game/src/fx.cpp", 7, "vostrel::Fx::play()::<lambda(int)>",
       "/fx.cpp:7: play"},
      {"/work/main/game/src/root.cpp", 3,
       "T& vostrel::make(MadeAt, Args&& ...) [with T = platform::Rect]", "/root.cpp:3: make"},
      {"/srv/game/src/old/game/src/deep.cpp", 9, "int deep()", "/deep.cpp:9: deep"},
      {"/work/main/tests/game/test_x.cpp", 12, "", "/work/main/tests/game/test_x.cpp:12"},
      {"main.cpp", 1, "int main(int, char**)", "main.cpp:1: main"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(callPoint(c.file, c.line, c.function), c.expected) << c.file;
  }
}

TEST(PatchesTags, MadeObjectsNameTheirKindAndTheLineThatMadeThem) {
  platform::Stage stage;
  struct Case {
    const char* kind;
    // The maker reports its own line through the reference, since the expected number is known
    // only where the call is written.
    std::function<platform::DisplayObject&(int& line)> make;
  };
  const std::vector<Case> cases = {
      {"[RECT:",
       [&](int& l) -> platform::DisplayObject& {
         // As the number points one line down, the make call must stay right below.
         l = __LINE__ + 1;
         return make<platform::Rect>(stage, 4, 2);
       }},
      {"[CIRCLE:",
       [&](int& l) -> platform::DisplayObject& {
         l = __LINE__ + 1;
         return make<platform::Circle>(stage, 3);
       }},
      {"[LINE:",
       [&](int& l) -> platform::DisplayObject& {
         l = __LINE__ + 1;
         return make<platform::Line>(stage, platform::Point{0, 0}, platform::Point{1, 1});
       }},
      {"[GROUP:",
       [&](int& l) -> platform::DisplayObject& {
         l = __LINE__ + 1;
         return make<platform::Group>(stage);
       }},
      {"[CONTAINER:",
       [&](int& l) -> platform::DisplayObject& {
         l = __LINE__ + 1;
         return make<platform::Container>(stage, 10, 10);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    int line = 0;
    // The maker runs in a statement of its own, so line is set before the checks read it.
    const platform::DisplayObject& object = c.make(line);
    const CreationTag* tag = creationTag(object);
    // ASSERT ends the test here on null; EXPECT would go on to the dereferences below.
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->texture.rfind(c.kind, 0), 0u) << tag->texture;
    // The ": " after the number closes the match: without it an expected 40 would also be found in
    // 406.
    EXPECT_TRUE(contains(tag->texture, here(line) + ": ")) << tag->texture;
    EXPECT_EQ(tag->texture.back(), ']');
    // For these kinds the call point sits inside the brackets, so the separate field stays empty.
    EXPECT_TRUE(tag->callPoint.empty());
  }
  // Into a group that is itself made: the parent may be any kind of group.
  platform::Group& inner = make<platform::Group>(stage);
  const int line = __LINE__ + 1;
  const platform::Rect& rect = make<platform::Rect>(inner, 1, 1);
  EXPECT_TRUE(contains(creationTag(rect)->texture, here(line)));
}

TEST(PatchesTags, TextsKeepTheCallPointApart) {
  platform::Stage stage;
  const int line = __LINE__ + 1;
  const platform::Text& text = make<platform::Text>(stage, platform::TextOptions{.text = "Hello"});
  // A text's tag keeps a fixed [TEXT] and puts the line in callPoint, the reverse of the shapes
  // above.
  const CreationTag* tag = creationTag(text);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->texture, "[TEXT]");
  EXPECT_TRUE(contains(tag->callPoint, here(line))) << tag->callPoint;
}

TEST(PatchesTags, ARemovedObjectHasNoTag) {
  platform::Stage stage;
  platform::Rect& rect = make<platform::Rect>(stage, 1, 1);
  // Added straight to the stage and not through make, so nothing records a tag for it.
  platform::Rect& untagged = stage.add<platform::Rect>(1, 1);
  EXPECT_EQ(creationTag(untagged), nullptr);
  rect.removeSelf();  // kept until the end of the frame, but gone from the display
  // This reads the removed object, so it has to come before releaseRemoved, after which the
  // reference must not be used.
  EXPECT_EQ(creationTag(rect), nullptr);
  stage.releaseRemoved();
  // Addresses come back after a release; whatever lands on one starts untagged.
  for (int i = 0; i < 300; ++i) {
    // Made while tags of earlier rounds' objects may have belonged to the same address. A tag left
    // behind by a release would show up here as a non-null result.
    platform::Rect& fresh = stage.add<platform::Rect>(1, 1);
    ASSERT_EQ(creationTag(fresh), nullptr);
    // Even rounds make and drop a tagged rectangle, 150 in all, so that addresses which once
    // carried a tag are among those freed.
    if (i % 2 == 0) make<platform::Rect>(stage, 1, 1).removeSelf();
    // Removing this one too lets the release below give back what the round made, so later rounds
    // can land on the same memory.
    fresh.removeSelf();
    stage.releaseRemoved();
  }
}

TEST(PatchesTags, ImagesNameTheirFileOrAreNotMadeAtAll) {
  platform::Stage stage;
  platform::TextureCache textures;
  const platform::Folders folders = platform::Folders::underRoot(
      std::filesystem::path(::testing::TempDir()) / "patches_tags", VOSTREL_TEST_DATA_DIR);
  const auto resource = platform::Folder::Resource;
  const std::string quad = "images/quad_4x2.png";

  int line = __LINE__ + 1;
  const platform::Image* plain = makeImage(stage, textures, folders, quad, resource);
  ASSERT_NE(plain, nullptr);
  // The image checks expect the whole path as the compiler gives it, as callPoint leaves it where
  // there is no game/src folder to cut at.
  const std::string file = __FILE__;
  EXPECT_EQ(creationTag(*plain)->texture.rfind("[IMAGE:images/quad_4x2.png " + file, 0), 0u);
  EXPECT_TRUE(contains(creationTag(*plain)->texture, here(line)));

  line = __LINE__ + 1;
  // Giving a size changes the kind in the tag from IMAGE to IMAGERECT and sets the width to 8.
  const platform::Image* sized = makeImage(stage, textures, folders, quad, resource, {{8, 4}});
  ASSERT_NE(sized, nullptr);
  EXPECT_EQ(sized->width(), 8);
  EXPECT_EQ(creationTag(*sized)->texture.rfind("[IMAGERECT:images/quad_4x2.png " + file, 0), 0u);
  EXPECT_TRUE(contains(creationTag(*sized)->texture, here(line)));

  // Started after the two good images, so what it holds comes from the missing one.
  LogCapture log("WARN");
  EXPECT_EQ(makeImage(stage, textures, folders, "images/missing.png", resource), nullptr);
  // The two children are plain and sized; the failed call must not leave an empty object on the
  // stage.
  EXPECT_EQ(stage.numChildren(), 2u);
  ASSERT_FALSE(log.lines.empty());
  // The last line is compared, which leaves room for other warnings logged before it.
  EXPECT_EQ(log.lines.back(), "image not found\timages/missing.png");
}

}  // namespace
}  // namespace vostrel
