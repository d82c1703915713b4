#pragma once
// What a unit says over the board: the tooltip of a unit out of reach (its icon, its wound
// bars, its hit points for the player's side and the reason under it), kept until the player's
// next touch ends anywhere, and the talk bubble of short reasons and story lines.
#include <functional>
#include <string>

#include "battle/view/unit_pictures.hpp"
#include "battle/view/unit_token.hpp"
#include "platform/display/group.hpp"
#include "platform/geometry.hpp"
#include "ui/services.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

inline constexpr const char* kTooltipCue = "playButtonPressClick";
inline constexpr double kTalkBubbleMs = 500 + 500 + 500;  // in, held, out

// What the tooltip shows of the unit.
struct TooltipFacts {
  PictureFacts picture;
  bool faded = false;  // the controller has faded the tokens: nothing is shown
  double redRatio = 1, hpRatio = 1;
  bool weak = false;
  int hp = 0, hpMax = 0;
};

struct CalloutContext {
  const ui::Services& ui;
  Random& cosmetic;
  platform::Group& layer;  // over the board, in screen coordinates
  platform::Bounds screen;
  std::function<void(const std::string& cue)> playCue{};
};

// The tooltip's place: the unit's screen point held inside the screen's margins, then raised.
platform::Point tooltipPlace(platform::Point unit, const platform::Bounds& screen);

// Shows the tooltip with `reason` under it; done when the player closes it (at once when the
// tokens are faded). Returns the tooltip's group, or nothing.
platform::Group* renderTooltip(const CalloutContext& context, UnitToken& unit,
                               const TooltipFacts& facts, const std::string& reason,
                               Completion done);

// The toolkit's bubble pop-up at the screen's centre: in 500 ms, held 500 ms, out 500 ms.
void renderTalkBubble(const CalloutContext& context, const std::string& message, Completion done);

}  // namespace vostrel::battle
