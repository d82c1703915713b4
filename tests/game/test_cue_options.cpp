// A cue's options as the device gets them: the source's x as the pan (y and z change nothing),
// the pitch as asked, and the play timed at that pitch. The recording audio writes down what
// the desktop would play.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "services/recording_audio.hpp"
#include "test_services_audio_fixture.hpp"

namespace vostrel::dorvex {
namespace {

struct PanCase {
  std::array<double, 3> position;
  double pan;
};

const std::vector<PanCase> kPans{
    {{-0.5, 0, 0}, -0.5}, {{1.7, 0, 0}, 1}, {{-3, 0, 0}, -1}, {{0.25, 9, -9}, 0.25}, {{0, 0, 0}, 0}};

class CueOptionsDesktop : public testing::DesktopAudioTest {
 protected:
  CueOptionsDesktop() {
    putEffect("click1");
    audio.init();
  }
  double clickLengthMs() {
    return device.loadSound(tree.folders().base(platform::Folder::Resource) / effectPath("click1"))
        .lengthMs();
  }
};

TEST_F(CueOptionsDesktop, ThePositionsXIsThePanClampedToOneEitherWay) {
  for (const PanCase& c : kPans) {
    const platform::Channel channel = audio.playClick({.position = c.position});
    ASSERT_TRUE(channel);
    EXPECT_DOUBLE_EQ(device.voicing(channel).pan, c.pan) << c.position[0];
  }
}

TEST_F(CueOptionsDesktop, APitchedCuePlaysAtItsPitchAndCompletesSoonerForIt) {
  runTo(34);  // a frame, so the plays count from it
  std::vector<bool> ended;
  const auto record = [&](platform::Channel, bool completed) { ended.push_back(completed); };
  const platform::Channel channel = audio.playClick({.pitch = 1.1875, .onComplete = record});
  const platform::Voicing voicing = device.voicing(channel);
  EXPECT_DOUBLE_EQ(voicing.pitch, 1.1875);
  EXPECT_DOUBLE_EQ(voicing.passMs, clickLengthMs() / 1.1875);
  audio.playClick({.pitch = 2, .onComplete = record});
  runTo(34 + clickLengthMs() / 2 - 10);
  EXPECT_TRUE(ended.empty());
  runTo(34 + clickLengthMs() / 2 + 34);
  EXPECT_EQ(ended, std::vector<bool>{true}) << "the octave higher in half the time";
  runTo(34 + clickLengthMs() / 1.1875 + 34);
  EXPECT_EQ(ended, (std::vector<bool>{true, true}));
}

TEST(CueOptionsRecording, ItWritesDownThePitchAskedAndThePanTheDesktopWouldPlay) {
  RecordingAudio audio;
  audio.init();
  for (const PanCase& c : kPans) audio.playBoostTouch({.pitch = 1.1875, .position = c.position});
  ASSERT_EQ(audio.played().size(), kPans.size());
  for (std::size_t i = 0; i < kPans.size(); ++i) {
    EXPECT_DOUBLE_EQ(audio.played()[i].pan, kPans[i].pan) << kPans[i].position[0];
    EXPECT_DOUBLE_EQ(audio.played()[i].pitch, 1.1875);
  }
}

}  // namespace
}  // namespace vostrel::dorvex
