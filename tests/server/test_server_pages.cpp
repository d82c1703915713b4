// The server's other addresses: the image lists, the "/rd" redirects to its tiny pages, the top
// banner, and the analytics uploads and device registrations it keeps for inspection.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "server_rig.hpp"

namespace vostrel::server::testing {
namespace {

using platform::Json;

// Hands the request straight to the server's handle(), so no socket or client takes part. The path
// and query arrive exactly as a test spelled them, percent escapes included, and the query is
// given without its "?".
HttpOut get(GameServer& server, std::string path, std::string query = {}) {
  return server.handle({.method = "GET", .path = std::move(path), .query = std::move(query), .body = {}});
}

// A known target answers 302 with the page's address. The section travels on in its encoded form,
// "shop%20credits" staying as it is, while id, os and time are dropped. Without a section the
// address has no "?" at all. Unlisted or absent targets give 404, but a broken escape such as
// "%zz" gives 400, even beside a good target.
TEST(ServerPages, RedirectsGoToPagesOfKnownTargetsOnly) {
  ScratchFolder folder;
  SteppedClock clock;
  GameServer server(testOptions(folder, clock));
  struct Case {
    std::string query;
    int status;
    std::string location;
  } cases[] = {
      {"id=0&os=Android&target=help&time=5&", 302, "/pages/help.html"},
      {"target=support&section=shop%20credits&", 302, "/pages/support.html?section=shop%20credits"},
      {"target=top&section=maintenance&", 302, "/pages/top.html?section=maintenance"},
      {"target=topBanner&time=1&", 404, ""},
      {"target=..%2fsecret&", 404, ""},
      {"target=help%0d%0aSet-Cookie%3a%20x&", 404, ""},
      {"section=help&", 404, ""},
      {"target=help&x=%zz&", 400, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const HttpOut out = get(server, "/rd", c.query);
    EXPECT_EQ(out.status, c.status);
    EXPECT_EQ(out.location, c.location);
  }
  // The section is decoded before it is shown, so "%3cscript%3e" must come back as text. One check
  // finds the escaped form and another makes sure that the raw tag appears nowhere in the body.
  const HttpOut page = get(server, "/pages/support.html", "section=%3cscript%3e");
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("<h1>support</h1>"), std::string::npos);
  EXPECT_NE(page.body.find("&lt;script&gt;"), std::string::npos);
  EXPECT_EQ(page.body.find("<script>"), std::string::npos);
  EXPECT_EQ(get(server, "/pages/secret.html").status, 404);
  // "topBanner" is a target of "/rd" but has no page of its own.
  EXPECT_EQ(get(server, "/pages/topBanner.html").status, 404);
}

TEST(ServerPages, TheDataFolderGivesTheImageListsAndTheBanner) {
  ScratchFolder folder;
  SteppedClock clock;
  ServerOptions options = testOptions(folder, clock);
  // No data folder is set yet, so the list is empty but still valid JSON. The server is made on
  // the heap because get() takes a non-const reference, which a plain temporary cannot bind to; it
  // lives until the end of the statement.
  EXPECT_EQ(get(*std::make_unique<GameServer>(options), "/update/assets").body, "[]");

  options.dataFolder = folder.path() / "data";
  std::filesystem::create_directories(options.dataFolder);
  // An ofstream does not create folders, hence the step before. As an unnamed temporary it is
  // closed, and its text flushed, at the end of the line, before the server is built.
  std::ofstream(options.dataFolder / "images.json") << R"([{"version":2,"images":["a/b.png"]}])";
  // The hexadecimal escape ends at "P", which is no hexadecimal digit. The byte lies outside
  // ASCII, so the later comparison shows that the body is passed on untouched.
  std::ofstream(options.dataFolder / "topBanner.png", std::ios::binary) << "\x89PNG-bytes";
  GameServer server(options);
  const HttpOut list = get(server, "/update/assets");
  EXPECT_EQ(list.status, 200);
  EXPECT_EQ(decoded(list.body), (Json{{{"version", 2}, {"images", {"a/b.png"}}}}));
  // For this target "/rd" answers with the picture itself, 200 and no redirect. The same target
  // gave 404 in the redirect test, where no picture had been laid out. The additional parameters
  // make no difference.
  const HttpOut banner = get(server, "/rd", "target=topBanner&time=1&location=x&ab=y&");
  EXPECT_EQ(banner.status, 200);
  EXPECT_EQ(banner.contentType, "image/png");
  EXPECT_EQ(banner.body, "\x89PNG-bytes");
}

// A single object where a list is expected does not stop the server: the address answers "[]",
// just as with no data folder, and the log says why.
TEST(ServerPages, AnImageListThatIsNoListIsLeftOutAndReported) {
  ScratchFolder folder;
  SteppedClock clock;
  LogLines log;
  ServerOptions options = testOptions(folder, clock, log);
  options.dataFolder = folder.path();
  std::ofstream(folder.path() / "images.json") << R"({"version":2})";
  GameServer server(options);
  EXPECT_EQ(get(server, "/update/assets").body, "[]");
  EXPECT_TRUE(log.has("not a list"));
}

TEST(ServerPages, AnalyticsAndDeviceRegistrationsAreTakenAndKept) {
  ScratchFolder folder;
  SteppedClock clock;
  GameServer server(testOptions(folder, clock));
  for (const char* path : {"/analytics/api/1.0/add", "/notifications/1.0/registerDevice",
                           "/notifications/api/1.0/registerDevice"}) {
    const HttpOut out = server.handle({.method = "POST", .path = path, .query = {}, .body = "{\"k\":1}"});
    EXPECT_EQ(out.status, 200) << path;
    EXPECT_EQ(out.body, "{}") << path;
  }
  const auto kept = server.sidePosts();
  // Stops the test here if the count is off, since the lines below index into the list.
  ASSERT_EQ(kept.size(), 3u);
  // Posts are kept in the order they came, so index 1 is the second path of the loop.
  EXPECT_EQ(kept[1].path, "/notifications/1.0/registerDevice");
  EXPECT_EQ(kept[1].body, "{\"k\":1}");
  // Only known addresses take a post; another path is not found.
  EXPECT_EQ(server.handle({.method = "POST", .path = "/elsewhere", .query = {}, .body = {}}).status, 404);
}

}  // namespace
}  // namespace vostrel::server::testing

namespace vostrel::server::testing {
namespace {

// Only plain paths inside the data folder's "assets" are served; a file beside it is not
// reachable by any spelling of "..".
TEST(ServerPages, AssetFilesComeFromTheAssetsFolderOnly) {
  ScratchFolder folder;
  SteppedClock clock;
  ServerOptions options = testOptions(folder, clock);
  options.dataFolder = folder.path() / "data";
  // The space in the folder's name lets the cases below ask for one file both as "a%20b" and as "a
  // b".
  std::filesystem::create_directories(options.dataFolder / "assets" / "a b");
  std::ofstream(options.dataFolder / "assets" / "a b" / "c.png", std::ios::binary) << "png-c";
  // This file really exists beside "assets", so a 404 for it means the path was refused, not that
  // nothing was there.
  std::ofstream(options.dataFolder / "secret.json") << "{}";
  GameServer server(options);
  struct Case {
    std::string path;
    int status;
  } cases[] = {
      {"/assets/a%20b/c.png", 200},
      {"/assets/a b/c.png", 200},
      {"/assets/a%20b/missing.png", 404},
      {"/assets/../secret.json", 404},
      {"/assets/%2e%2e/secret.json", 404},
      {"/assets/a%20b/..%2f..%2fsecret.json", 404},
      {"/assets//etc/passwd", 404},
      {"/assets/a%5cb.png", 404},
      {"/assets/a%20b/./c.png", 404},
      {"/assets/a%zz.png", 404},
      {"/assets/coverImage.png", 404},
      {"/assets/", 404},
  };
  // The refused spellings cover plain and encoded dots, encoded slashes, a backslash, a doubled
  // slash and a broken escape. "/assets/a%20b/./c.png" would reach a real file if the path were
  // tidied first, yet it is refused too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const HttpOut out = get(server, c.path);
    EXPECT_EQ(out.status, c.status);
    if (c.status == 200) {
      EXPECT_EQ(out.body, "png-c");
      EXPECT_EQ(out.contentType, "image/png");
    }
  }
  // The same path gave 200 above; with no data folder set there is nothing to serve it from.
  ServerOptions without = testOptions(folder, clock);
  EXPECT_EQ(get(*std::make_unique<GameServer>(without), "/assets/a%20b/c.png").status, 404);
}

}  // namespace
}  // namespace vostrel::server::testing
