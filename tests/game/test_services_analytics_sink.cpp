// The desktop's stand-in for the outside analytics service: one JSON line per call in the
// documents folder, the keys never among them; and the flat records it is given.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/json.hpp"
#include "services/analytics_sink.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::dorvex {
namespace {

using platform::Json;

// Decodes one record per line. A line that is not valid JSON makes std::get throw, which fails the
// test rather than skipping the line. A newline at the end of the text adds no empty record.
std::vector<Json> linesOf(const std::string& text) {
  std::vector<Json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(std::get<Json>(platform::decodeJson(line)));
  }
  return lines;
}

// Four calls give four lines in call order. The start line reports the build and the batching
// settings but neither key.
TEST(AnalyticsSink, TheDesktopWritesALinePerCallAndNeverTheKeys) {
  assets::testing::AssetTree tree;
  DesktopAnalyticsSink sink(tree.folders());
  sink.start({.gameKey = Secret("GAME-KEY-1234"), .secretKey = Secret("SECRET-5678"),
              .build = "D.3.7"});
  sink.send(AnalyticsCategory::Design, "flow:start:scene:top", {{"area", "none:none"}});
  sink.setUserId("42");
  sink.send(AnalyticsCategory::Quality, "error", {{"message", " boom"}});

  const auto text = tree.folders().read(DesktopAnalyticsSink::kFileName,
                                        platform::Folder::Documents);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->find("GAME-KEY-1234"), std::string::npos);
  EXPECT_EQ(text->find("SECRET-5678"), std::string::npos);
  const std::vector<Json> lines = linesOf(*text);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["type"], "start");
  EXPECT_EQ(lines[0]["build"], "D.3.7");
  EXPECT_EQ(lines[0]["holdUntilUserId"], true);
  EXPECT_EQ(lines[0]["batchIntervalS"], 180);
  // Compared as a whole, so an event sent before setUserId is shown to carry no userId field.
  EXPECT_EQ(lines[1],
            (Json{{"type", "event"},
                  {"category", "design"},
                  {"event", "flow:start:scene:top"},
                  {"params", {{"area", "none:none"}}}}));
  EXPECT_EQ(lines[2], (Json{{"type", "userId"}, {"userId", "42"}}));
  // From setUserId on, events carry the id, as the text it was given.
  EXPECT_EQ(lines[3]["userId"], "42");
  EXPECT_EQ(lines[3]["category"], "quality");
}

// Only nested values change: {1, 2} becomes the string "[1,2]", while numbers, strings, booleans
// and null keep their type. Input that is not a record at all gives an empty record.
TEST(AnalyticsSink, AFlatRecordWritesListsAndRecordsAsTheirText) {
  struct Case {
    const char* name;
    Json in;
    Json out;
  };
  const Case cases[] = {
      {"plain values stay", {{"a", 1}, {"b", "x"}, {"c", true}, {"d", nullptr}},
       {{"a", 1}, {"b", "x"}, {"c", true}, {"d", nullptr}}},
      {"a list", {{"power", {1, 2}}}, {{"power", "[1,2]"}}},
      {"a record", {{"r", {{"k", 1}}}}, {{"r", "{\"k\":1}"}}},
      {"not a record", Json::array({1}), Json::object()},
  };
  for (const Case& c : cases) EXPECT_EQ(flatRecord(c.in), c.out) << c.name;
}

}  // namespace
}  // namespace vostrel::dorvex
