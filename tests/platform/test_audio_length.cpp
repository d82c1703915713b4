/*
 * Checks that the length of a WAV, Ogg or MP3 sound is found from its bytes in memory. Fixture
 * files are read whole by bytesOf, and the edge cases are largely made by editing that string
 * before it is measured. soundLengthMs has to tell the format by itself, while the functions for
 * one format get bytes of their own kind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "audio/sound_length.hpp"

namespace platform::audio_detail {
namespace {

namespace fs = std::filesystem;

const fs::path kSounds = fs::path(VOSTREL_TEST_DATA_DIR) / "sounds";

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that does not open gives an empty string, not an error.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Fixture {
  const char* file;
  double ms;  // as SDL_mixer's decoders give it
};

class FixtureLength : public ::testing::TestWithParam<Fixture> {};

TEST_P(FixtureLength, MatchesTheDecodedLength) {
  const auto length = soundLengthMs(bytesOf(kSounds / GetParam().file));
  ASSERT_TRUE(length.has_value());
  EXPECT_NEAR(*length, GetParam().ms, 0.1);
}

// The MP3 holds 13 frames of 1152 samples; its LAME tag trims the encoder's delay and padding.
INSTANTIATE_TEST_SUITE_P(Files, FixtureLength,
                         ::testing::Values(Fixture{"tone_250ms.wav", 250},
                                           Fixture{"tone_400ms.ogg", 400},
                                           Fixture{"tone_300ms.mp3", 300}));

TEST(SoundLength, NoLengthForWhatIsNotASound) {
  // The explicit length keeps the zero bytes after OggS, where a plain literal would end. The run
  // of 0xff has the MP3 sync bits everywhere but no valid header.
  for (const std::string& bytes : {bytesOf(kSounds / "not_a_sound.wav"), std::string(),
                                   std::string("RIFF"), std::string("OggS\0\0", 6),
                                   std::string(4000, '\xff')}) {
    EXPECT_FALSE(soundLengthMs(bytes).has_value()) << bytes.size();
  }
}

TEST(SoundLength, AWavWithAnOpenDataSizeCountsTheRestOfTheFile) {
  std::string wav = bytesOf(kSounds / "tone_250ms.wav");
  const std::size_t data = wav.find("data");
  ASSERT_NE(data, std::string::npos);
  wav.replace(data + 4, 4, "\xff\xff\xff\xff");
  EXPECT_NEAR(wavLengthMs(wav).value_or(0), 250, 1e-9);
  // The zeros need a sized string: a literal would end at its first zero and delete the field
  // instead of clearing it.
  wav.replace(data + 4, 4, std::string(4, '\0'));
  EXPECT_NEAR(wavLengthMs(wav).value_or(0), 250, 1e-9);
  // The 250 ms take 4000 bytes, 16 per ms, so 2000 fewer leave 125 ms.
  wav.resize(wav.size() - 2000);  // cut short: half the samples arrived
  EXPECT_NEAR(wavLengthMs(wav).value_or(0), 125, 1e-9);
}

TEST(SoundLength, AWavChunkBeforeTheFormatIsSkipped) {
  std::string wav = bytesOf(kSounds / "tone_250ms.wav");
  // Offset 12 is just past RIFF, its size and WAVE. Stepping by the stated 3 bytes without the
  // padding would miss the next chunk's header by one.
  wav.insert(12, std::string("LIST\x03\0\0\0abc\0", 12));  // odd size, padded to even
  EXPECT_NEAR(wavLengthMs(wav).value_or(0), 250, 1e-9);
}

TEST(SoundLength, Mp3TagsAtEitherEndAreSkipped) {
  std::string mp3 = bytesOf(kSounds / "tone_300ms.mp3");
  // An ID3v2 tag of 20 bytes whose body would pass for frame headers.
  const std::string id3 = std::string("ID3\x03\0\0\0\0\0\x14", 10) + std::string(20, '\xff');
  const std::string id3v1 = "TAG" + std::string(125, '\xff');
  const auto tagged = mp3LengthMs(id3 + mp3 + id3v1);
  ASSERT_TRUE(tagged.has_value());
  EXPECT_NEAR(*tagged, 300, 0.1);
}

TEST(SoundLength, Mp3JunkBeforeTheFirstFrameIsSkipped) {
  const std::string mp3 = bytesOf(kSounds / "tone_300ms.mp3");
  EXPECT_NEAR(mp3LengthMs(std::string(37, 'x') + mp3).value_or(0), 300, 0.1);
}

TEST(SoundLength, OggCutShortTimesOnlyThePagesThatArrived) {
  std::string ogg = bytesOf(kSounds / "tone_400ms.ogg");
  const auto whole = oggLengthMs(ogg);
  ogg.resize(ogg.size() - 100);
  const auto cut = oggLengthMs(ogg);
  ASSERT_TRUE(whole && cut);
  EXPECT_NEAR(*whole, 400, 0.1);
  EXPECT_LT(*cut, *whole);  // the last page, all the audio of this tiny file, is gone
}

}  // namespace
}  // namespace platform::audio_detail
