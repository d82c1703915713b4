// sndgen: writes a placeholder for every sound file the game's tables name into a folder:
//   <out>/assets/sound/<stem>.mp3   the effects ("fieldTouch.wav" as a wave file)
//   <out>/assets/music/<stem>.mp3   the music pieces' intros and loops
// The game's own sounds are not part of the source; these stand in, a pitch for each file.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "encode.hpp"
#include "plan.hpp"
#include "services/audio_cues.hpp"
#include "synth.hpp"

namespace {

bool writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) == "--out") out = argv[i + 1];
  }
  if (out.empty()) {
    std::cerr << "usage: sndgen --out FOLDER\n";
    return 2;
  }
  int failures = 0;
  for (const sndgen::SoundPlan& plan :
       sndgen::soundPlans(vostrel::dorvex::effectRows(), vostrel::dorvex::musicRows())) {
    const auto samples = sndgen::synthesize(plan, sndgen::kSampleRate);
    const auto bytes = plan.wav ? std::optional(sndgen::encodeWav(samples, sndgen::kSampleRate))
                                : sndgen::encodeMp3(samples, sndgen::kSampleRate);
    if (!bytes || !writeBytes(out / plan.path, *bytes)) {
      std::cerr << "sndgen: cannot write " << (out / plan.path).string() << "\n";
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
