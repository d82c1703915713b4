// Which server-named image paths the download uses, and the names and addresses it makes.
#include <gtest/gtest.h>

#include <string>

#include "assets/image_download.hpp"

namespace vostrel {
namespace {

using namespace std::string_literals;

TEST(ImageDownloadPaths, OnlyImageFilesInsideTheImagesFolderAreAccepted) {
  struct Case {
    std::string path;
    bool accepted;
  };
  const Case cases[] = {
      {"characters/12.png", true},
      {"backgrounds/07b.jpg", true},
      {"_.png", true},
      {"story/balloon 1.png", true},
      {"flags/flat/_unknown.png", true},
      {"items/\xC3\xBC.png", true},  // UTF-8 names are escaped, not refused
      {"a..b.png", true},           // dots inside a name climb nowhere
      {"", false},
      {"/etc/x.png", false},
      {"../x.png", false},
      {"a/../../x.png", false},
      {"a/..", false},
      {"a\\b.png", false},
      {"..\\x.png", false},
      {"a\tb.png", false},
      {"a\nb.png", false},
      {"a\0b.png"s, false},
      {"a\x7f.png", false},
      {"x.gif", false},
      {"x.jpeg", false},
      {"x.PNG", false},
      {"x.png.sh", false},
      {"story/", false},
      {".png", false},
      {"story/.jpg", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isAcceptedImagePath(c.path), c.accepted) << '"' << c.path << '"';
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
