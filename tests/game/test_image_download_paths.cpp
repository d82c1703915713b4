// Which server-named image paths the download uses, and the names and addresses it makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "assets/image_download.hpp"

namespace vostrel {
namespace {

using namespace std::string_literals;

// Two tables of cases drive the checks. The first feeds paths to refusedImagePath, which answers
// with the reason for a refusal or with nothing; the second compares storedImageName and imageUrl
// with exact text. Both rest on one scheme: a stored name writes "+" for "/", so a path with a "+"
// of its own is refused, or two paths could share one file. The two naming functions refuse
// nothing themselves, as the second table hands them such a path, so refusedImagePath has to be
// asked first.
TEST(ImageDownloadPaths, OnlyImageFilesInsideTheImagesFolderAreAccepted) {
  constexpr const char* kUsed = nullptr;
  constexpr const char* kOutside = "holds a backslash or control character";
  constexpr const char* kPlus = "holds \"+\", which stored names write for \"/\"";
  constexpr const char* kNoImage = "is no .png or .jpg file";
  struct Case {
    // A std::string, so that the case with a null byte in its middle arrives whole; a char pointer
    // would end it after "a".
    std::string path;
    const char* refused;
  };
  const Case cases[] = {
      {"characters/12.png", kUsed},
      {"backgrounds/07b.jpg", kUsed},
      {"_.png", kUsed},
      {"story/balloon 1.png", kUsed},
      {"flags/flat/_unknown.png", kUsed},
      {"items/\xC3\xBC.png", kUsed},  // UTF-8 names are escaped, not refused
      {"a..b.png", kUsed},           // dots inside a name climb nowhere
      {"a/b.png", kUsed},
      {"", "is empty"},
      {"/etc/x.png", "is absolute"},
      {"../x.png", "climbs out through \"..\""},
      {"a/../../x.png", "climbs out through \"..\""},
      {"a/..", "climbs out through \"..\""},
      {"a\\b.png", kOutside},
      {"..\\x.png", kOutside},
      {"a\tb.png", kOutside},
      {"a\nb.png", kOutside},
      {"a\0b.png"s, kOutside},
      {"a\x7f.png", kOutside},
      // Stored as a+b.png, a+b+c.png, ...: the copies of a/b.png, a/b/c.png, ...
      {"a+b.png", kPlus},
      {"a/b+c.png", kPlus},
      {"a+/b.png", kPlus},
      {"+.png", kPlus},
      {"characters+12.png", kPlus},
      {"x.gif", kNoImage},
      {"x.jpeg", kNoImage},
      {"x.PNG", kNoImage},
      {"x.png.sh", kNoImage},
      {"story/", kNoImage},
      {".png", kNoImage},
      {"story/.jpg", kNoImage},
  };
  const std::filesystem::path documents = "/documents";
  for (const Case& c : cases) {
    const std::optional<std::string> refused = refusedImagePath(c.path);
    // A null reason becomes std::nullopt, so an accepted path must give no reason at all and a
    // refused one exactly the text of its row.
    EXPECT_EQ(refused, c.refused ? std::optional<std::string>{c.refused} : std::nullopt)
        << '"' << c.path << '"';
    if (refused) continue;
    // What is used is stored as one file right in the documents folder.
    const std::filesystem::path stored = documents / storedImageName(c.path);
    // For a/b.png the stored name is a+b.png, whose parent is /documents; a slash left in the name
    // would give another parent.
    EXPECT_EQ(stored.lexically_normal().parent_path(), documents) << c.path;
  }
}

TEST(ImageDownloadPaths, StoredNamesFlattenAndUrlsEscapeEachSegment) {
  const AssetServer developer{.ssl = false, .host = "dev.example", .port = "20020",
                              .path = "/assets"};
  const AssetServer release{.ssl = true, .host = "cdn.example", .port = "443", .path = ""};
  struct Case {
    const AssetServer& server;
    std::string path;
    std::string stored;
    std::string url;
  };
  const Case cases[] = {
      {developer, "characters/12.png", "characters+12.png",
       "http://dev.example:20020/assets/characters/12.png"},
      {developer, "characters/ld/12.png", "characters+ld+12.png",
       "http://dev.example:20020/assets/characters/ld/12.png"},
      {developer, "story/balloon 1.png", "story+balloon 1.png",
       "http://dev.example:20020/assets/story/balloon%201.png"},
      {developer, "a  b.png", "a  b.png", "http://dev.example:20020/assets/a%20%20b.png"},
      {developer, "odd/100%+#?.png", "odd+100%+#?.png",
       "http://dev.example:20020/assets/odd/100%25%2B%23%3F.png"},
      {developer, "\xC3\x9F.png", "\xC3\x9F.png", "http://dev.example:20020/assets/%C3%9F.png"},
      {release, "_.png", "_.png", "https://cdn.example:443/_.png"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(storedImageName(c.path), c.stored) << c.path;
    EXPECT_EQ(imageUrl(c.server, c.path), c.url) << c.path;
  }
}

}  // namespace
}  // namespace vostrel
