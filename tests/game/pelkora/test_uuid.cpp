// The client's identifiers: their text format and where their randomness comes from.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "services/server_client/uuid.hpp"
#include "platform/log.hpp"
#include "core/random.hpp"

namespace vostrel::pelkora {
namespace {

const std::regex kShape("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{3}4-[0-9A-F]{4}-[0-9A-F]{12}");

unsigned hexByte(const std::string& text, std::size_t at) {
  return static_cast<unsigned>(std::stoul(text.substr(at, 2), nullptr, 16));
}

TEST(PelkoraUuid, FixedDrawsGiveTheDocumentedGroups) {
  struct Case {
    const char* what;
    RangeDraw draw;
    std::int64_t seconds;
    const char* uuid;
  } cases[] = {
      {"lowest", [](long lo, long) { return lo; }, 0, "00000000-0000-0004-0100-800000000000"},
      {"highest", [](long, long hi) { return hi; }, 0xFFFFFFFF,
       "FFFFFFFF-FFFF-FFF4-FDFF-FFFFFFFFFFFF"},
      // The marker bits replace the drawn low bits: 0x1235 gives 1234, 0x02 gives 01, and
      // the first byte of group 5 is 128 plus the draw.
      {"replaced bits", [](long lo, long hi) { return hi == 0xFFFF ? 0x1235 : lo + 2; }, 1,
       "00000001-1235-1234-0102-820202020202"},
      {"time", [](long lo, long) { return lo; }, 1766258616,
       "6946F7B8-0000-0004-0100-800000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(getUUID(c.draw, c.seconds), c.uuid) << c.what;
}

TEST(PelkoraUuid, DrawsAskTheDocumentedRangesInOrder) {
  std::vector<std::pair<long, long>> asked;
  getUUID(
      [&](long lo, long hi) {
        asked.emplace_back(lo, hi);
        return lo;
      },
      0);
  const std::vector<std::pair<long, long>> expected = {
      {0, 0xFFFF}, {0, 0xFFFF}, {0, 0xFF}, {0, 0xFF}, {0, 127},
      {0, 255},    {0, 255},    {0, 255},  {0, 255},  {0, 255}};
  EXPECT_EQ(asked, expected);
}

TEST(PelkoraUuid, ATimeBeyond32BitsIsWrittenWholeAndLogged) {
  std::vector<std::string> logged;
  const auto previous = platform::setLogSink(
      [&](std::string_view, std::string_view line) { logged.emplace_back(line); });
  const std::string uuid = getUUID([](long lo, long) { return lo; }, 0x123456789);
  platform::setLogSink(previous);
  EXPECT_EQ(uuid, "123456789-0000-0004-0100-800000000000");
  EXPECT_EQ(logged, std::vector<std::string>{"too many bits"});
}

TEST(PelkoraUuid, EveryUuidHasTheShapeAndMarkerBits) {
  Random seeded(7);
  const RangeDraw fromSeeded = [&](long lo, long hi) { return seeded.integer(lo, hi); };
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    for (const std::string& uuid : {getUUID(secureDraw, 1766258616), getUUID(fromSeeded, 1766258616)}) {
      ASSERT_EQ(uuid.size(), 36u);
      EXPECT_TRUE(std::regex_match(uuid, kShape)) << uuid;
      EXPECT_EQ(hexByte(uuid, 19) & 0x3u, 0x1u) << uuid;  // first byte of group 4 ends in 01
      EXPECT_GE(hexByte(uuid, 24), 128u) << uuid;         // first byte of group 5
      seen.insert(uuid);
    }
  }
  EXPECT_EQ(seen.size(), 400u);  // secure draws and a seeded generator both vary
}

TEST(PelkoraUuid, SecureDrawsStayInTheirRange) {
  struct Case {
    long lo, hi;
  } cases[] = {{0, 0}, {0, 1}, {128, 255}, {-5, 5}, {0, 0xFFFF}};
  for (const Case& c : cases) {
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 2000; ++i) {
      const long value = secureDraw(c.lo, c.hi);
      ASSERT_GE(value, c.lo);
      ASSERT_LE(value, c.hi);
      sawLo = sawLo || value == c.lo;
      sawHi = sawHi || value == c.hi;
    }
    if (c.hi - c.lo < 20) {
      EXPECT_TRUE(sawLo && sawHi) << c.lo << ".." << c.hi;
    }
  }
  EXPECT_THROW(secureDraw(2, 1), std::invalid_argument);
}

}  // namespace
}  // namespace vostrel::pelkora
