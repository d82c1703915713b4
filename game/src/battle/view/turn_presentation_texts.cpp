/*
 * Builds two display strings: a text repeated to fill a band, and a translated line for a unit
 * that leaves.
 */
#include "battle/view/turn_presentation_texts.hpp"

#include "core/i18n.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {
std::string scrollBandLine(std::string_view text) {
  // Ten characters give 45 / 10 = 4 copies; an empty text takes the single-copy branch, which
  // avoids dividing by zero.
  const std::size_t copies =
      text.empty() || text.size() >= kScrollBandChars ? 1 : kScrollBandChars / text.size();
  std::string line;
  line.reserve(copies * (text.size() + 3));
  for (std::size_t k = 0; k < copies; ++k) {
    line += text;
    line += kScrollGap;
  }
  return line;
}

std::string retireText(bool illusion, const std::string& name, const std::string& escapeMessage) {
  if (illusion) return {};
  const platform::Json values{{"name", name}};
  return L(escapeMessage.empty() ? std::string_view(kLeftAreaKey) : std::string_view(escapeMessage),
           values);
}

}  // namespace vostrel::battle
