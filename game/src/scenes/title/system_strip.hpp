#pragma once
// The title's system strip, flickering as a whole: the maker's logo at the top left (its tap
// opens the maker's page), the support link with the version and the agent id at the top
// right, the note that the game needs the internet and the disclaimer at the bottom.
#include <cstdint>
#include <functional>
#include <string>

#include "core/random.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/geometry.hpp"
#include "ui/ui.hpp"

namespace vostrel::scenes::title {

inline constexpr const char* kInternetNote = "※This game requires internet access";
inline constexpr const char* kDisclaimer =
    "This is a work of fiction. Names, characters, places and incidents either are products of "
    "the developer's imagination or are used fictitiously. Any resemblance to actual events or "
    "locales or persons, dead or alive, is entirely confidential";

struct SystemStripTaps {
  std::function<void()> maker{};    // the maker's logo
  std::function<void()> support{};  // the support link
};

class SystemStrip {
 public:
  static constexpr double kMakerLogoSize = 45;
  static constexpr double kMargin = 6;
  static constexpr double kSupportSize = 20;
  static constexpr double kLabelSize = 12;
  static constexpr double kNoteSize = 10;
  static constexpr double kDisclaimerSize = 10;
  static constexpr double kDisclaimerWidth = 480;
  static constexpr double kDisclaimerAboveBottom = 18;
  static constexpr double kNoteAboveDisclaimer = 10;

  // `version`: the build's, as texts show it ("3.7").
  SystemStrip(ui::Ui& ui, platform::Group& parent, const platform::Bounds& screen,
              const std::string& version, std::int64_t playerId, SystemStripTaps taps);

  void setPlayerId(std::int64_t playerId);

  platform::Group& group() const { return *group_; }
  platform::Image& makerLogo() const { return *makerLogo_; }
  platform::Text& supportLink() const { return *support_; }
  platform::Text& versionLabel() const { return *version_; }
  platform::Text& playerIdLabel() const { return *playerId_; }
  platform::Text& internetNote() const { return *note_; }
  platform::Text& disclaimer() const { return *disclaimer_; }

 private:
  platform::Group* group_ = nullptr;
  platform::Image* makerLogo_ = nullptr;
  platform::Text* support_ = nullptr;
  platform::Text* version_ = nullptr;
  platform::Text* playerId_ = nullptr;
  platform::Text* note_ = nullptr;
  platform::Text* disclaimer_ = nullptr;
};

// The agent-id label's text: "Agent Id: 12".
std::string playerIdText(std::int64_t playerId);

// Where the internet note's centre goes: just above the disclaimer's top edge, so that it shows
// on every screen whatever its height.
double internetNoteY(const platform::Bounds& disclaimer);

}  // namespace vostrel::scenes::title
