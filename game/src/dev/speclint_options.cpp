#include "dev/speclint_options.hpp"

#include "services/audio_cues.hpp"

namespace vostrel::dev {
namespace {

// The music id that plays nothing; it has no files, so no row.
constexpr std::string_view kSilence = "none";

}  // namespace

data::lint::LintOptions speclintOptions(bool complete) {
  data::lint::LintOptions options;
  options.complete = complete;
  for (const dorvex::MusicRow& row : dorvex::musicRows()) options.musicIds.emplace_back(row.id);
  options.musicIds.emplace_back(kSilence);
  return options;
}

}  // namespace vostrel::dev
