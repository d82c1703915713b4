// A reply whose record goes in as text reads byte for byte as the same reply encoded with the
// record in place, wherever "player" sorts among the result's other members.
#include <gtest/gtest.h>

#include <string>

#include "platform/json.hpp"
#include "reply_text.hpp"

namespace vostrel::server {
namespace {

using platform::Json;

struct Case {
  const char* what;
  Json reply;  // its "result" without "player"
};

TEST(ReplyText, TheRecordPutInAsTextReadsAsTheRecordEncodedInPlace) {
  const Json player{{"account", {{"id", 7}, {"uuid", "A-B"}, {"name", "Åsa \"quoted\"\n"}}},
                    {"progress", {{"m", {{"m.1", {{"c", 3}, {"l", 1766951234000}}}}}}},
                    {"stats", {{"tutorial", Json::object()}, {"list", {1, 2.5, true, nullptr}}}},
                    {"cash", -12}};
  const Case cases[] = {
      {"every other member before it",
       {{"r", "100001.100002"},
        {"time", 5},
        {"result", {{"ab", {{"hash", ""}}}, {"msgs", Json::array()}, {"news", "n"}}}}},
      {"members after it", {{"r", "x"}, {"result", {{"spec", {{"spec", {1}}}}, {"zone", 1}}}}},
      {"names close to its own",
       {{"r", "x"},
        {"result", {{"play", 1}, {"player.", 2}, {"playerX", 3}, {"players", 4}, {"playe", 5}}}}},
      {"an empty result", {{"r", "x"}, {"time", 1}, {"result", Json::object()}}},
      {"a token besides",
       {{"auth", {{"token", "t"}, {"expires", 9}}}, {"r", "x"}, {"result", {{"news", ""}}}}},
      {"texts to escape and not UTF-8",
       {{"r", "x"},
        {"result", {{"news", "tab\t \\ \x01 \xff end"}, {"\xc3\xa9t\xc3\xa9", "\xe2\x82\xac"}}}}},
  };
  const std::string playerText = platform::encodeJson(player);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json whole = c.reply;
    whole["result"]["player"] = player;
    EXPECT_EQ(replyTextWithPlayer(c.reply, playerText), platform::encodeJson(whole));
  }
}

}  // namespace
}  // namespace vostrel::server
