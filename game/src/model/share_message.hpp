#pragma once
// Sharing a message with a link on the social networks. Without a service named the player
// picks one; Android opens the networks' web share pages in the browser; a platform with no
// share sheet for the service (this desktop among them) says "Share Service ... not
// available". Each step logs its "link:share:" flow.
#include <functional>
#include <optional>
#include <string>

#include "model/outside_links.hpp"
#include "model/social_links.hpp"

namespace vostrel {

struct ShareOptions {
  std::string message;
  std::optional<std::string> url{};  // none: the game's home page
  std::optional<std::string> image{};
  std::string tag;                       // the analytics tag
  std::optional<std::string> service{};  // "facebook", "twitter" or "share"; none: asked
  // Whether it was sent, and why not when that has a reason.
  std::function<void(bool sent, const std::string& reason)> onComplete{};
};

// The player's pick from 1 of the options shown as they are.
using ShareSelect = std::function<void(const std::string& text,
                                       const std::vector<std::string>& options,
                                       std::function<void(int picked)> answer)>;

void shareMessage(const OutsideLinkUses& uses, const LinkHosts& hosts, const ShareSelect& select,
                  ShareOptions options);

}  // namespace vostrel
