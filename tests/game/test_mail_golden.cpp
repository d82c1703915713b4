// The mail screens as drawn at scale 1 over the half-dark probe scene, with flat stand-ins for
// their icons, on UTC dates: the Mail Box with an alliance request, a gift, a read and an
// unread message; an alliance request read; the editor with a text and its counter.
#include <gtest/gtest.h>

#include <string>

#include "flat_picture.hpp"
#include "mail_fixture.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "support/golden.hpp"
#include "support/time_zone.hpp"

namespace vostrel::testing {
namespace {

// 2026-03-07 and 2026-11-23, 12:00 UTC.
constexpr std::int64_t kMarch = 1772884800000;
constexpr std::int64_t kNovember = 1795435200000;

class MailGolden : public MailFixture {
 protected:
  MailGolden() {
    const auto resources = tree.folders().base(platform::Folder::Resource);
    struct Flat {
      const char* id;
      std::uint32_t rgb;
      double alpha;
    } flats[] = {{"mail", 0x40c0ff, 1},      {"mail-open", 0x80ff80, 1}, {"allies", 0xffa040, 1},
                 {"shed", 0xff60c0, 1},      {"twitter", 0x60a0ff, 1}};
    for (const Flat& f : flats) {
      putFlatPicture(resources, assets, assets::AssetClass::Icons, f.id, f.rgb, f.alpha);
    }
    answer("user", "getMessages", Json{{"msgs", Json::array()}});
  }
  // Stored with its arrival time fixed.
  void storeAt(Json message, std::int64_t time) {
    mail.appendMessages(Json::array({message}));
    const Json stored = mail.getMessages().back();
    Json dated = stored;
    dated["time"] = time;
    mail.updateMessage(stored, dated);
  }
  ::testing::AssertionResult drawnAs(const std::string& golden) {
    rt.renderer().render(rt.stage(), rt.canvas());
    return platform::testing::matchesGolden(rt.canvas(), golden);
  }

  TimeZone utc{"UTC0"};
};

TEST_F(MailGolden, MailBoxWithAMixedList) {
  Json read = letter(1, "The shipment arrived safely, thanks for the tip about the harbour.");
  read["checked"] = true;
  storeAt(read, kMarch);
  storeAt(letter(2, "Are you free for a joint operation?", 12, "Night Owls"), kMarch);
  Json gift = letter(3, "", 0, "V-Ostrel");
  gift["msg"]["reward"] = {{"cash", 500}};
  storeAt(gift, kNovember);
  storeAt(Json{{"id", 4}, {"msg", {{"ally", true}}}, {"senderName", "Vipers"}, {"senderId", 9},
               {"checked", false}},
          kNovember);
  openBoxLaidOut();
  run(kSettledMs);
  ASSERT_EQ(mailBox()->rows().size(), 4u);
  EXPECT_TRUE(drawnAs("screens/mailTop.png"));
}

TEST_F(MailGolden, ReadMessageOfAnAllianceRequest) {
  open(overlays::kMailViewName,
       Json{{"message", {{"id", 4},
                         {"msg", {{"ally", true}}},
                         {"senderName", "Vipers"},
                         {"senderId", 9},
                         {"checked", true},
                         {"time", kNovember}}}});
  EXPECT_TRUE(drawnAs("screens/mailView-ally.png"));
}

TEST_F(MailGolden, SendMessageWithItsCounter) {
  open(overlays::kMailSendName, Json{{"other", {{"id", 9}, {"name", "Vipers"}}}});
  sendMessage()->entry()->focus();
  type("Meet me at the old radio tower.");
  run(kSettledMs);
  EXPECT_TRUE(drawnAs("screens/mailSend.png"));
}

}  // namespace
}  // namespace vostrel::testing
