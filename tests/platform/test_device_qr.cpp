// QR codes: the encoded symbol and its texture, and the scanner's desktop prompt.
#include <gtest/gtest.h>

#include "platform/device/alerts.hpp"
#include "platform/device/qr_code.hpp"
#include "platform/device/qr_scanner.hpp"
#include "platform/runtime.hpp"

namespace platform::device {
namespace {

// The 7x7 finder pattern: a dark ring, a light ring, a dark 3x3 core.
bool finderAt(const QrSymbol& s, int ox, int oy) {
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 7; ++x) {
      const bool ring = x == 0 || y == 0 || x == 6 || y == 6;
      const bool core = x >= 2 && x <= 4 && y >= 2 && y <= 4;
      // The light modules count too: at 1,1 neither ring nor core holds, so a dark module there
      // fails and a solid block is not taken for a finder.
      if (s.at(ox + x, oy + y) != (ring || core)) return false;
    }
  }
  return true;
}

TEST(QrCode, SymbolHasFinderPatternsInThreeCorners) {
  const std::string profile = "https://example.com/profile.html?id=12345";
  // The finders must be in place at each correction level, although the level can change the size
  // of the symbol.
  for (QrLevel level : {QrLevel::L, QrLevel::M, QrLevel::Q, QrLevel::H}) {
    const auto s = encodeQr(profile, level);
    ASSERT_TRUE(s);
    EXPECT_EQ((s->size - 17) % 4, 0) << "a QR side is 17 + 4 * version";
    EXPECT_EQ(s->dark.size(), static_cast<std::size_t>(s->size * s->size));
    EXPECT_TRUE(finderAt(*s, 0, 0));
    EXPECT_TRUE(finderAt(*s, s->size - 7, 0));
    EXPECT_TRUE(finderAt(*s, 0, s->size - 7));
    // A QR symbol has no finder in the fourth corner, which lets a reader tell which way up it is.
    EXPECT_FALSE(finderAt(*s, s->size - 7, s->size - 7));
  }
  // More correction or more text takes a larger symbol.
  EXPECT_LT(encodeQr("id=1", QrLevel::L)->size, encodeQr(std::string(200, 'x'), QrLevel::L)->size);
  // Five digits fit the smallest version: 17 + 4 * 1 = 21.
  EXPECT_EQ(encodeQr("12345", QrLevel::M)->size, 21);
  EXPECT_FALSE(encodeQr(""));
  // Even the largest symbol holds only 1273 bytes at level H. Empty text and text that is too long
  // both give an empty result.
  EXPECT_FALSE(encodeQr(std::string(4000, 'x'), QrLevel::H));
}

TEST(QrCode, TextureIsSquareBlackOnWhiteWithAQuietZone) {
  const auto symbol = encodeQr("12345");
  ASSERT_TRUE(symbol);
  // Four light modules on each side and three texels per module. The symbol above was encoded with
  // the default level and is compared module by module, so that default must agree with the M
  // given here.
  const QrImageOptions options{QrLevel::M, 4, 3};
  const auto tex = qrTexture("12345", options);
  ASSERT_TRUE(tex);
  // For 21 modules this is (21 + 8) * 3 = 87 texels.
  const int side = (symbol->size + 8) * 3;
  EXPECT_EQ(tex->pixelWidth(), side);
  EXPECT_EQ(tex->pixelHeight(), side);
  const Color white = Color::white(), black = Color::black();
  EXPECT_EQ(tex->pixel(0, 0), white);
  EXPECT_EQ(tex->pixel(side - 1, side - 1), white);
  // Texel 11; the first module of the symbol starts at 4 * 3 = 12.
  EXPECT_EQ(tex->pixel(4 * 3 - 1, 4 * 3 - 1), white);  // the last quiet-zone texel
  // The corner module of each finder is dark, all three texels of it.
  for (auto [mx, my] : {std::pair{0, 0}, std::pair{symbol->size - 1, 0}, std::pair{0, symbol->size - 1}}) {
    for (int t = 0; t < 3; ++t) {
      EXPECT_EQ(tex->pixel((mx + 4) * 3 + t, (my + 4) * 3 + t), black) << mx << "," << my;
    }
  }
  // Every module as encoded.
  for (int my = 0; my < symbol->size; ++my) {
    for (int mx = 0; mx < symbol->size; ++mx) {
      // The + 1 picks the middle of the three texels. The check is fatal, so a wrong texture stops
      // at its first bad module instead of reporting hundreds.
      ASSERT_EQ(tex->pixel((mx + 4) * 3 + 1, (my + 4) * 3 + 1), symbol->at(mx, my) ? black : white);
    }
  }
  const auto bare = qrTexture("12345", QrImageOptions{QrLevel::M, 0, 1});
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->pixelWidth(), symbol->size);
  // With no quiet zone the first texel is already the dark corner of a finder.
  EXPECT_EQ(bare->pixel(0, 0), black);
  // Zero texels per module would leave no picture, so no texture is returned.
  EXPECT_FALSE(qrTexture("12345", QrImageOptions{QrLevel::M, 4, 0}));
}

class ScannerTest : public ::testing::Test {
 protected:
  static RuntimeOptions options() {
    RuntimeOptions o;
    o.render = false;
    return o;
  }
  void scan() {
    scanner.scan([this](const std::optional<std::string>& text) { answers.push_back(text); });
  }
  void press(int index) {
    const auto p = alerts.buttonCentre(scanner.prompt(), index);
    // A fatal check leaves press() only, which guards the dereference below; the calling test
    // carries on and fails on its answers.
    ASSERT_TRUE(p);
    rt.injectTouch(1, TouchPhase::Began, p->x, p->y);
    rt.injectTouch(1, TouchPhase::Ended, p->x, p->y);
  }
  Runtime rt{options()};
  DesktopAlerts alerts{rt};
  // Uses both members above it, so the three must stay in this order.
  DesktopQrScanner scanner{rt, alerts};
  std::vector<std::optional<std::string>> answers;
};

TEST_F(ScannerTest, ThePromptAnswersTheTypedText) {
  scan();
  // The prompt is an ordinary alert and is open as soon as scan() returns, without a frame in
  // between.
  ASSERT_TRUE(alerts.isOpen(scanner.prompt()));
  rt.events().textInput.emit(TextInputEvent{"https://example.com/profile.html?id=12345"});
  press(2);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], "https://example.com/profile.html?id=12345");
}

TEST_F(ScannerTest, CancelOrAnEmptyFieldAnswersNothing) {
  scan();
  // Button 1 discards the typed text. The second scan starts with an empty field, so "123" does
  // not carry over, and accepting an empty field answers the same as cancelling.
  rt.events().textInput.emit(TextInputEvent{"123"});
  press(1);
  scan();
  press(2);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], std::nullopt);
  EXPECT_EQ(answers[1], std::nullopt);
}

TEST_F(ScannerTest, ScriptedAnswersComeFromTheLoopWithoutAPrompt) {
  // Scripted answers queue up, and each scan takes the next one in order; nullopt scripts a
  // cancelled scan. The tests above queue none and therefore get the prompt.
  scanner.scriptAnswer("id=54321");
  scanner.scriptAnswer(std::nullopt);
  scan();
  scan();
  EXPECT_EQ(alerts.openCount(), 0u);
  EXPECT_TRUE(answers.empty());
  // The scripted answers wait for the loop, so a caller sees no callback from inside scan().
  rt.stepFrames(1);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], "id=54321");
  EXPECT_EQ(answers[1], std::nullopt);
}

}  // namespace
}  // namespace platform::device
