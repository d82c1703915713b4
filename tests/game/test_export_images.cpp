/*
 * Runs the image list export on scratch folders and checks the written list, the console text and
 * the message it stops with. The fixture fills an assets tree, and its run helper passes a version
 * to the exporter, which returns nothing on success and an error text otherwise. The images.json
 * in the output folder is both input and result: its last entry supplies the version to beat, and
 * a successful run replaces it. Tests therefore seed that file or run twice, and after a refusal
 * they check that it is unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "data/export/image_list.hpp"
#include "export_scratch.hpp"

namespace {

namespace fs = std::filesystem;
namespace ex = vostrel::data::exporting;
using vostrel::test::ExportScratch;
using vostrel::test::readAll;

struct VersionCase {
  const char* text;
  std::optional<double> version;
  const char* written;  // the shortest form, when it reads
};

class ImageListVersion : public ::testing::TestWithParam<VersionCase> {};

// The whole text has to be a number, so a trailing x or a leading space is refused, and so are
// inf, nan and 1e999, which overflows a double. The written form is compared only when the text
// was read; 1e2 comes back as 100.
TEST_P(ImageListVersion, ReadsWholeFiniteNumbersAndWritesThemShortest) {
  const VersionCase& c = GetParam();
  const std::optional<double> version = ex::parseVersion(c.text);
  EXPECT_EQ(version, c.version) << c.text;
  if (version) {
    EXPECT_EQ(ex::versionText(*version), c.written);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageListVersion,
    ::testing::Values(VersionCase{"3.7", 3.7, "3.7"}, VersionCase{"1e2", 100.0, "100"},
                      VersionCase{"8", 8.0, "8"}, VersionCase{"0.5", 0.5, "0.5"},
                      VersionCase{"nil", std::nullopt, ""}, VersionCase{"abc", std::nullopt, ""},
                      VersionCase{"3.7x", std::nullopt, ""}, VersionCase{"", std::nullopt, ""},
                      VersionCase{" 3", std::nullopt, ""}, VersionCase{"inf", std::nullopt, ""},
                      VersionCase{"nan", std::nullopt, ""}, VersionCase{"1e999", std::nullopt, ""}));

class ImageList : public ::testing::Test {
 protected:
  ImageList() : root_("images-root"), out_("images-out") {
    // The mix covers what the walk leaves out: fx and story directly under assets, hidden names,
    // and endings other than lower-case .png and .jpg. Folders named fx or story deeper down are
    // listed.
    for (const char* file : {"assets/a.png", "assets/fx/skipped.png", "assets/a/fx/c.png",
                             "assets/a/d.PNG", "assets/a/e.jpeg", "assets/a/f.jpg",
                             "assets/a/notes.txt", "assets/.hidden.png", "assets/.h/x.png",
                             "assets/story/s.jpg", "assets/b/story/t.jpg"})
      root_.write(file, "");
  }

  std::optional<std::string> run(std::optional<std::string> version) {
    // Emptied before each run, so that a test running twice sees only the last run's output.
    console_.str("");
    return ex::exportImageList(root_.path(), out_.path(), version, console_);
  }
  std::string list() const { return readAll(out_.path() / "images.json"); }

  ExportScratch root_;
  ExportScratch out_;
  std::ostringstream console_;
};

TEST_F(ImageList, ListsTheImagesOfTheSortedWalk) {
  ASSERT_EQ(run("3.7"), std::nullopt);
  // Paths are relative to assets and sorted by name at each level, with a folder's content in its
  // place: folder a comes before a.png, and f.jpg before fx because a dot sorts before x.
  EXPECT_EQ(list(),
            R"([{"version":3.7, "images":["a/f.jpg","a/fx/c.png","a.png","b/story/t.jpg"]}])");
  EXPECT_EQ(console_.str(),
            "*** DIRECTORY\ta\t***\n"
            "adding path:\ta/f.jpg\n"
            "*** DIRECTORY\tfx\t***\n"
            "adding path:\ta/fx/c.png\n"
            "adding path:\ta.png\n"
            "*** DIRECTORY\tb\t***\n"
            "*** DIRECTORY\tstory\t***\n"
            "adding path:\tb/story/t.jpg\n"
            "*** SKIP\tfx\t***\n"
            "*** SKIP\tstory\t***\n"
            "image count:\t4\n"
            "****************************************\n"
            "version:\tnone\t->\t3.7\n"
            "****************************************\n");
}

TEST_F(ImageList, ANewVersionMustBeNewerThanTheLastEntry) {
  ASSERT_EQ(run("3.7"), std::nullopt);
  const std::string first = list();
  // An equal version is refused too, not only a lower one.
  EXPECT_EQ(run("3.7"), "New Version 3.7 is not newer than 3.7");
  EXPECT_EQ(run("1"), "New Version 1 is not newer than 3.7");
  EXPECT_EQ(list(), first);
  ASSERT_EQ(run("3.8"), std::nullopt);
  EXPECT_EQ(list().rfind(R"([{"version":3.8, )", 0), 0u);
  EXPECT_NE(console_.str().find("version:\t3.7\t->\t3.8\n"), std::string::npos);
}

TEST_F(ImageList, OnlyTheNewEntryIsKept) {
  // Version 8 has to beat the last entry's 7, and the new file opens with the new entry in place
  // of the old ones.
  out_.write("images.json", R"([{"version": 5, "images": []}, {"version": 7, "images": ["x"]}])");
  ASSERT_EQ(run("8"), std::nullopt);
  EXPECT_EQ(list().rfind(R"([{"version":8, "images":["a/f.jpg",)", 0), 0u) << list();
}

TEST_F(ImageList, AnEmptyPreviousListMeansNoVersion) {
  out_.write("images.json", "[]");
  ASSERT_EQ(run("1"), std::nullopt);
  EXPECT_NE(console_.str().find("version:\tnone\t->\t1\n"), std::string::npos);
}

TEST_F(ImageList, ABadArgumentStopsBeforeAnythingIsRead) {
  // This file would stop the export by itself, so getting the version message instead proves that
  // the argument is checked first.
  out_.write("images.json", "not even json");
  EXPECT_EQ(run(std::nullopt), "version is not a valid number: nil");
  EXPECT_EQ(run("abc"), "version is not a valid number: abc");
  EXPECT_EQ(run("3.7x"), "version is not a valid number: 3.7x");
  EXPECT_EQ(list(), "not even json");
}

TEST_F(ImageList, APreviousListItCannotReadStopsIt) {
  const fs::path file = out_.path() / "images.json";
  // In turn: cut-off JSON, an object instead of an array, a version given as text, a last entry
  // without a version although the first has one, and an entry that is no object.
  for (const char* previous : {"[{\"version\": 1,", R"({"version": 1})", R"([{"version": "1"}])",
                               R"([{"version": 1}, {"images": []}])", "[3]"}) {
    out_.write("images.json", previous);
    const auto stop = run("9");
    ASSERT_TRUE(stop.has_value()) << previous;
    EXPECT_EQ(stop->rfind(file.string(), 0), 0u) << *stop;
    EXPECT_EQ(list(), previous);
  }
}

TEST_F(ImageList, AnUnsafeImagePathStopsItNamingTheFile) {
  ASSERT_EQ(run("1"), std::nullopt);
  const std::string first = list();
  // A plus sign, a backslash and a tab. Version 2 is newer than the stored 1, so only the path can
  // be the reason for the stop.
  for (const char* bad : {"assets/a+b.png", "assets/c/x\\y.png", "assets/c/x\ty.png"}) {
    const fs::path file = root_.write(bad, "");
    EXPECT_EQ(run("2"), file.string() + ": unsafe image path");
    EXPECT_EQ(list(), first);
    // Removed before the next round, or the earlier file would still be in the tree and could be
    // the one named.
    fs::remove(file);
  }
}

TEST_F(ImageList, AMissingOutputFolderIsNamed) {
  // This folder is never created, and the exporter is called directly because run() always passes
  // the existing one.
  const fs::path missing = out_.path() / "json";
  EXPECT_EQ(ex::exportImageList(root_.path(), missing, "1", console_),
            "output folder " + missing.string() + " does not exist");
}

}  // namespace
