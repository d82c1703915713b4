#pragma once
// The links that leave the game besides the events page and the store: the maker's pages
// through the server's redirect, an encyclopedia article, any address, and the game's pages
// on the social networks (their own apps first, the browser when the system cannot open
// those). Every opener but the banner's asks "Go to external site?" first, and logs its
// "click", then "open" or "cancel" flows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings.hpp"
#include "model/outside_links.hpp"

namespace vostrel {

// The web hosts the links open, deployment settings; empty: that link opens nothing.
struct LinkHosts {
  std::string wiki;      // the encyclopedia's English site
  std::string facebook;  // the social network's web pages
  std::string twitter;
};

inline constexpr std::string_view kWikiHostSetting = "links.wikiHost";
inline constexpr std::string_view kFacebookHostSetting = "links.facebookHost";
inline constexpr std::string_view kTwitterHostSetting = "links.twitterHost";

LinkHosts linkHostsOf(const Settings& settings);

inline constexpr const char* kSocialOffNote =
    "NOTE: Social features are disabled to avoid mistakes and leaks";

// The redirect "bannerJump" with the time, at once.
void openTopBanner(const OutsideLinkUses& uses, std::int64_t now);
void openDorvexTop(const OutsideLinkUses& uses, const std::optional<std::string>& section);
void openSupport(const OutsideLinkUses& uses, const std::optional<std::string>& section);
// The article of the search term; the flows carry the tag.
void openWiki(const OutsideLinkUses& uses, const LinkHosts& hosts, const std::string& search,
              const std::string& tag);
void openWebSite(const OutsideLinkUses& uses, const std::string& address, const std::string& tag);
// The page id's profile (none: the game's own page), the handle's feed (none: the game's).
void openFacebook(const OutsideLinkUses& uses, const LinkHosts& hosts,
                  const std::optional<std::string>& pageId);
void openTwitterUser(const OutsideLinkUses& uses, const LinkHosts& hosts,
                     const std::optional<std::string>& handle);

}  // namespace vostrel
