// Opening addresses: only http and https leave the game, record mode keeps them, logs hide queries.
#include <gtest/gtest.h>

#include "platform/device/url_opener.hpp"
#include "support/capture.hpp"

namespace platform::device {
namespace {

TEST(OpenUrl, RecordsWebAddressesAndRefusesEveryOtherScheme) {
  struct Case {
    const char* url;
    OpenUrlStatus status;
  };
  const Case cases[] = {
      {"https://example.com/cs/client-failure?lang=en", OpenUrlStatus::Recorded},
      {"http://example.com:20020/rd?to=news", OpenUrlStatus::Recorded},
      {"HTTPS://EXAMPLE.COM", OpenUrlStatus::Recorded},
      {"https://maps.example.com/?ll=35.6661,139.6548", OpenUrlStatus::Recorded},
      {"file:///etc/passwd", OpenUrlStatus::Refused},
      {"drvo://coupon/ABC", OpenUrlStatus::Refused},
      {"javascript:alert(1)", OpenUrlStatus::Refused},
      {"mailto:someone@example.com", OpenUrlStatus::Refused},
      {"about:blank", OpenUrlStatus::Refused},
      {"ftp://example.com/file", OpenUrlStatus::Refused},
      {"example.com", OpenUrlStatus::Refused},
      {"", OpenUrlStatus::Refused},
      {"https://", OpenUrlStatus::Refused},
      {"https:///path", OpenUrlStatus::Refused},
      {"http://exa mple.com", OpenUrlStatus::Refused},
      {"https://example.com/\n--flag", OpenUrlStatus::Refused},
      {"httpx://example.com", OpenUrlStatus::Refused},
  };
  DesktopUrlOpener opener(UrlOpenMode::Record);
  std::vector<std::string> accepted;
  for (const auto& c : cases) {
    EXPECT_EQ(opener.openUrl(c.url), c.status) << c.url;
    // Collected in table order and unchanged, so the final comparison also checks that the opener
    // keeps the order and the exact spelling, such as the capitals in the third case.
    if (c.status == OpenUrlStatus::Recorded) accepted.emplace_back(c.url);
  }
  EXPECT_EQ(opener.recorded(), accepted);
}

TEST(OpenUrl, LogsNeitherQueriesNorRefusedAddresses) {
  testing::LogCapture log;
  DesktopUrlOpener opener(UrlOpenMode::Record);
  opener.openUrl("https://example.com/rd?token=SECRET123#frag");
  opener.openUrl("file:///home/someone/SECRETFILE");
  // Without any log line the loop below would pass without checking anything.
  ASSERT_FALSE(log.lines.empty());
  for (const auto& line : log.lines) {
    EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
  }
  // Everything from the question mark on is cut; scheme, host and path stay readable.
  EXPECT_EQ(redactUrl("https://example.com/rd?token=x"), "https://example.com/rd");
}

TEST(OpenUrl, TheAppStoreIsNotAvailableOnTheDesktop) {
  DesktopUrlOpener opener(UrlOpenMode::Record);
  EXPECT_EQ(opener.openAppStore(AppStorePage{"123456789", "com.example.game"}), OpenUrlStatus::NotAvailable);
  // A store page leaves no entry even in record mode, because the call ends as not available.
  EXPECT_TRUE(opener.recorded().empty());
}

}  // namespace
}  // namespace platform::device
